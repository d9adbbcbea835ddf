#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Reads one HTTP/1.1 answer as its bytes arrive: the status line and header fields, then the
// body framed by Content-Length, by the chunked coding, or by the end of the connection.
// Every framing fault ends in Failed with a reason, so a cut or garbled body is never taken
// for a whole one.
class HttpResponseReader {
public:
    enum class State { Head, Body, Done, Failed };
    // Receives the body's bytes in order; returns false to stop (the write failed).
    using BodySink = std::function<bool(std::string_view)>;

    // The body of a 1xx, 204 or 304 answer is empty whatever the headers say.
    void Feed(std::string_view data, const BodySink& sink);
    // The connection ended: a body that runs to the end is now whole, any other is cut.
    void End();

    State state() const { return state_; }
    const std::string& error() const { return error_; }
    int status() const { return status_; }
    const std::string& reason() const { return reason_; }
    // A header field by lower-case name (the last one when repeated), or nothing.
    std::optional<std::string> Header(const std::string& lowerName) const;
    std::int64_t bodyBytes() const { return bodyBytes_; }
    // The announced length, -1 when the answer did not give one.
    std::int64_t length() const { return length_; }

private:
    enum class Chunk { Size, Data, DataEnd, Trailer };
    void Fail(std::string why);
    void ParseHead();
    void FeedBody(std::string_view data, const BodySink& sink);
    bool Deliver(std::string_view piece, const BodySink& sink);

    State state_ = State::Head;
    std::string error_;
    std::string head_;  // bytes of the head not yet parsed
    int status_ = 0;
    std::string reason_;
    std::multimap<std::string, std::string> headers_;
    bool chunked_ = false;
    bool untilClose_ = false;
    std::int64_t length_ = -1;
    std::int64_t bodyBytes_ = 0;
    Chunk chunk_ = Chunk::Size;
    std::string line_;  // a chunk-size or trailer line being collected
    std::int64_t chunkLeft_ = 0;
};

}  // namespace qv
