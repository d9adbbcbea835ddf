#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/HttpClient.h"

// The module's one exported function: makes the client (owned by the caller). Its name carries
// the interface's revision, so a module built against another HttpClient is never called.
#define QV_HTTP_MODULE_ENTRY quorvane_http_client_1
#define QV_HTTP_MODULE_STRING2(name) #name
#define QV_HTTP_MODULE_STRING(name) QV_HTTP_MODULE_STRING2(name)

namespace qv {

inline constexpr const char* kHttpModuleFile = "quorvane-http.so";

// Where the program looks for its HTTP module: beside the executable (the build tree), then
// at the installed place relative to it. Found through /proc/self/exe, never through the
// working folder or the environment.
std::vector<std::filesystem::path> HttpModulePaths();

// The HttpClient of the module quorvane-http.so, loaded on the first Get: Qt's network
// library and the Kerberos libraries it needs cost every start about 1 MB and their loading
// time, and most runs download nothing. When no candidate loads, a Get fails with
// httpfail::Unavailable and says why; the next Get tries again.
class HttpModuleClient final : public HttpClient {
public:
    explicit HttpModuleClient(std::vector<std::filesystem::path> candidates = HttpModulePaths());
    ~HttpModuleClient() override;

    HttpResult Get(const std::string& url, const std::filesystem::path& bodyFile,
                   TransferObserver* observer) override;

private:
    // The module's client, loaded when missing; nullptr (and why) when it cannot be had.
    HttpClient* Client(std::string& problem);

    std::vector<std::filesystem::path> candidates_;
    std::unique_ptr<HttpClient> client_;
};

}  // namespace qv
