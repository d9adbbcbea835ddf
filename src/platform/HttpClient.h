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

// How one GET ended.
struct HttpResult {
    int code = 0;          // 0: no error; otherwise the client's own error number
    std::string text;      // what went wrong; "Name not resolved" for an unknown host
    bool complete = false; // the whole body arrived (an HTTP error page counts as complete)
    int status = 0;        // HTTP status, 0 when there was no answer
    std::int64_t bytes = 0;
};

inline constexpr const char* kNameNotResolved = "Name not resolved";

// One synchronous GET that streams the body into a file. It returns when the transfer ends,
// keeping the windows painted meanwhile. http:// and https://, Basic authentication from
// "user:password@" in the address, at most 5 redirects, ended after 60 s without data.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpResult Get(const std::string& url, const std::filesystem::path& bodyFile,
                           TransferObserver* observer) = 0;
};

}  // namespace qv
