#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace qv {

// Told about a running transfer; may ask for it to end.
class TransferObserver {
public:
    virtual ~TransferObserver() = default;
    // total is -1 when the server did not say how long the body is.
    virtual void Progress(std::int64_t received, std::int64_t total) = 0;
    virtual bool CancelRequested() = 0;
};

// Can be asked whether the user wants the running work to end (the wait window's Cancel).
class CancelSource {
public:
    virtual ~CancelSource() = default;
    virtual bool CancelRequested() = 0;
};

// The client's own failure numbers (HttpResult::code below 100).
namespace httpfail {
inline constexpr int Refused = 1, Cut = 2, NotResolved = 3, TimedOut = 4, Cancelled = 5,
                     Tls = 6, Protocol = 7, Redirect = 8, Write = 9, TooSlow = 10, Busy = 11,
                     BadAddress = 12, Network = 13, Unavailable = 14;
}

// How one GET ended.
struct HttpResult {
    int code = 0;          // 0: a whole answer with a 2xx status; 100-599: the HTTP status of
                           // any other answer; below 100: the client's failure (httpfail)
    std::string text;      // the status's reason or what went wrong; "Name not resolved"
    bool complete = false; // the whole body arrived as the server framed it (any status)
    int status = 0;        // HTTP status of the last answer, 0 when there was none
    std::string contentType;  // of the last answer
    std::int64_t bytes = 0;   // body bytes of the last answer
    int requests = 0;         // one per redirect hop
};

inline constexpr const char* kNameNotResolved = "Name not resolved";
// Begins the text of an Unavailable result: this program's HTTP module is missing or broken.
inline constexpr const char* kHttpModuleUnavailable = "the download module cannot be loaded";

// One synchronous GET that streams the body into a file. It returns when the transfer ends,
// keeping the windows painted meanwhile. http:// and https://, Basic authentication from
// "user:password@" in the address, sent only to the origin it was given for (same scheme,
// host and port), at most 5 redirects and never from https to http. Ended after 60 s without
// data, or when under 1 KB/s arrived over the last 60 s.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpResult Get(const std::string& url, const std::filesystem::path& bodyFile,
                           TransferObserver* observer) = 0;
};

}  // namespace qv
