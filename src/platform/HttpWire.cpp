/*
 * Reads one HTTP/1.x answer from bytes as they arrive. Feed gathers the head up to a blank line,
 * ParseHead takes the status and headers and picks the body framing (chunked, Content-Length, or
 * until the connection closes), and FeedBody passes body bytes through Deliver to the sink. End is
 * called when the connection closes and decides between Done and a failure; an interim 1xx answer
 * is dropped and the next head is read.
 */
#include "platform/HttpWire.h"

#include <algorithm>
#include <vector>

namespace qv {
namespace {

// The head may reach 64 KiB before it fails; chunk-size and trailer lines are capped at 4096
// bytes.
constexpr std::size_t kMaxHead = 64 * 1024;
constexpr std::size_t kMaxLine = 4096;

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool AllDigits(std::string_view text, bool hex) {
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [hex](char c) {
        return (c >= '0' && c <= '9') ||
               (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    });
}

// Up to and including the first line feed of data goes into line; true when it ended there.
bool CollectLine(std::string_view& data, std::string& line) {
    const std::size_t feed = data.find('\n');
    const std::size_t take = feed == std::string_view::npos ? data.size() : feed + 1;
    line.append(data.substr(0, take));
    data.remove_prefix(take);
    return feed != std::string_view::npos;
}

}  // namespace

std::optional<std::string> HttpResponseReader::Header(const std::string& lowerName) const {
    const auto [first, last] = headers_.equal_range(lowerName);
    if (first == last) return std::nullopt;
    // When the name is repeated, the last value stored wins.
    return std::prev(last)->second;
}

void HttpResponseReader::Fail(std::string why) {
    // The first failure's reason is kept, and an answer already complete is never marked failed.
    if (state_ == State::Failed || state_ == State::Done) return;
    state_ = State::Failed;
    error_ = std::move(why);
}

bool HttpResponseReader::Deliver(std::string_view piece, const BodySink& sink) {
    if (piece.empty()) return true;
    // Bytes are counted before the sink is called; with no sink they are counted and dropped.
    bodyBytes_ += static_cast<std::int64_t>(piece.size());
    if (sink && !sink(piece)) {
        Fail("the body could not be stored");
        return false;
    }
    return true;
}

void HttpResponseReader::ParseHead() {
    std::string_view text(head_);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t feed = text.find('\n');
        // Trim strips the CR, so heads with CR LF and with bare line feeds both parse.
        lines.push_back(Trim(text.substr(0, feed)));
        text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    }
    const std::string_view statusLine = lines.empty() ? std::string_view() : lines.front();
    // "HTTP/1.1 200 OK" passes with a space at 8, three digits at 9 to 11 and a space at 12;
    // "HTTP/1.1 200" with no reason also passes.
    if (statusLine.substr(0, 7) != "HTTP/1." || statusLine.size() < 12 || statusLine[8] != ' ' ||
        !AllDigits(statusLine.substr(9, 3), false) ||
        (statusLine.size() > 12 && statusLine[12] != ' ')) {
        Fail("not an HTTP answer: \"" + std::string(statusLine.substr(0, 40)) + "\"");
        return;
    }
    status_ = std::stoi(std::string(statusLine.substr(9, 3)));
    reason_ = std::string(Trim(statusLine.substr(std::min<std::size_t>(12, statusLine.size()))));
    headers_.clear();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::size_t colon = lines[i].find(':');
        if (colon == std::string_view::npos || colon == 0) {
            Fail("malformed header line \"" + std::string(lines[i].substr(0, 40)) + "\"");
            return;
        }
        headers_.emplace(Lower(std::string(Trim(lines[i].substr(0, colon)))),
                         std::string(Trim(lines[i].substr(colon + 1))));
    }
    // The state stays Head, so the bytes after this head are read as a new head.
    if (status_ < 200) {  // an interim answer: the real one follows
        head_.clear();
        return;
    }
    chunked_ = false;
    if (const auto coding = Header("transfer-encoding")) {
        std::string last = Lower(*coding);
        // Only the last listed coding is checked: "gzip, chunked" is taken as chunked, while
        // "chunked, gzip" fails.
        last = std::string(Trim(last.substr(last.rfind(',') == std::string::npos
                                                ? 0
                                                : last.rfind(',') + 1)));
        if (last != "chunked" && last != "identity") {
            Fail("unsupported transfer coding \"" + *coding + "\"");
            return;
        }
        chunked_ = last == "chunked";
    }
    length_ = -1;
    const auto [first, end] = headers_.equal_range("content-length");
    // Content-Length is ignored for a chunked body; repeated equal values are accepted, differing
    // ones fail, and the 18-digit cap keeps stoll within 64 bits.
    for (auto it = first; it != end && !chunked_; ++it) {
        const std::string_view value = Trim(it->second);
        if (!AllDigits(value, false) || value.size() > 18 ||
            (length_ >= 0 && length_ != std::stoll(std::string(value)))) {
            Fail("bad Content-Length \"" + it->second + "\"");
            return;
        }
        length_ = std::stoll(std::string(value));
    }
    state_ = State::Body;
    untilClose_ = !chunked_ && length_ < 0;
    // These answers carry no body, so the reader is done at once.
    if (status_ == 204 || status_ == 304 || length_ == 0) {
        length_ = 0;
        untilClose_ = false;
        state_ = State::Done;
    }
}

void HttpResponseReader::Feed(std::string_view data, const BodySink& sink) {
    // Copying into rest before the swap keeps the view valid when data already points into carry
    // after an interim answer.
    std::string carry;  // bytes that came after a head in the same piece
    while (!data.empty() && state_ == State::Head) {
        const std::size_t before = head_.size();
        // The cap lets head_ grow at most four bytes past kMaxHead, room for a terminator that
        // ends just past the limit.
        head_.append(data.substr(0, std::min(data.size(), kMaxHead + 4 - before)));
        std::size_t end = head_.find("\r\n\r\n");
        std::size_t gap = 4;
        // A bare "\n\n" earlier than CR LF CR LF ends the head instead.
        if (const std::size_t bare = head_.find("\n\n"); bare < end) {
            end = bare;
            gap = 2;
        }
        if (end == std::string::npos) {
            if (head_.size() > kMaxHead) Fail("the answer's header is too long");
            return;
        }
        // used counts this piece's bytes that belong to the head: with 10 bytes held and the
        // terminator found at 14 (gap 4), used is 8 and the rest of the piece goes on as body.
        const std::size_t used = end + gap - before;
        std::string rest(data.substr(used));
        carry.swap(rest);
        data = carry;
        head_.resize(end);
        ParseHead();
        head_.clear();
    }
    if (state_ == State::Body && !data.empty()) FeedBody(data, sink);
}

void HttpResponseReader::FeedBody(std::string_view data, const BodySink& sink) {
    if (!chunked_) {
        if (untilClose_) {
            Deliver(data, sink);
            return;
        }
        // left is what the announced length still allows.
        const auto left = static_cast<std::size_t>(length_ - bodyBytes_);
        if (Deliver(data.substr(0, std::min(left, data.size())), sink) && bodyBytes_ == length_)
            state_ = State::Done;
        return;  // bytes past the announced length belong to no one: the connection closes
    }
    while (!data.empty() && state_ == State::Body) {
        if (chunk_ == Chunk::Data) {
            const auto take = std::min(static_cast<std::size_t>(chunkLeft_), data.size());
            if (!Deliver(data.substr(0, take), sink)) return;
            data.remove_prefix(take);
            chunkLeft_ -= static_cast<std::int64_t>(take);
            if (chunkLeft_ == 0) chunk_ = Chunk::DataEnd;
            continue;
        }
        // Size, chunk-end and trailer lines may span pieces, so line_ collects them until a line
        // feed arrives.
        const bool ended = CollectLine(data, line_);
        if (line_.size() > kMaxLine) {
            Fail("a chunk line is too long");
            return;
        }
        if (!ended) return;
        std::string_view line = Trim(std::string_view(line_).substr(0, line_.size() - 1));
        switch (chunk_) {
            case Chunk::Size: {
                // Extensions after ';' are ignored and at most 15 hex digits fit stoll: "1a;x=y"
                // gives a 26-byte chunk.
                const std::string_view size = Trim(line.substr(0, line.find(';')));
                if (!AllDigits(size, true) || size.size() > 15) {
                    Fail("bad chunk size \"" + std::string(size.substr(0, 40)) + "\" after " +
                         std::to_string(bodyBytes_) + " bytes");
                    return;
                }
                chunkLeft_ = std::stoll(std::string(size), nullptr, 16);
                // A zero size starts the trailer, whose lines are skipped until an empty one.
                chunk_ = chunkLeft_ == 0 ? Chunk::Trailer : Chunk::Data;
                break;
            }
            case Chunk::DataEnd:
                // The line right after a chunk's data must be empty.
                if (!line.empty()) {
                    Fail("a chunk is longer than its size after " + std::to_string(bodyBytes_) +
                         " bytes");
                    return;
                }
                chunk_ = Chunk::Size;
                break;
            case Chunk::Trailer:
                if (line.empty()) state_ = State::Done;
                break;
            case Chunk::Data: break;
        }
        line_.clear();
    }
}

void HttpResponseReader::End() {
    if (state_ == State::Head) {
        Fail(head_.empty() ? "the server closed the connection without an answer"
                           : "the server closed the connection inside the answer's header");
    } else if (state_ == State::Body) {
        // Only a body framed by the connection's close ends well here; Done and Failed are left as
        // they are.
        if (untilClose_) state_ = State::Done;
        else if (chunked_) Fail("the connection closed inside the chunked body after " +
                                std::to_string(bodyBytes_) + " bytes");
        else Fail("the connection closed after " + std::to_string(bodyBytes_) + " of " +
                  std::to_string(length_) + " bytes");
    }
}

}  // namespace qv
