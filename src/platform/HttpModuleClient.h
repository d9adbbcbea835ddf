#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/ModuleLoader.h"

// The module's one exported function: makes the client (owned by the caller). Its name carries
// the interface's revision, so a module built against another HttpClient is never called.
#define QV_HTTP_MODULE_ENTRY quorvane_http_client_1

namespace qv {

inline constexpr const char* kHttpModuleFile = "quorvane-http.so";

// The HttpClient of the module quorvane-http.so, loaded on the first Get: Qt's network
// library and the Kerberos libraries it needs cost every start about 1 MB and their loading
// time, and most runs download nothing. When no candidate loads, a Get fails with
// httpfail::Unavailable and says why; the next Get tries again.
class HttpModuleClient final : public HttpClient {
public:
    explicit HttpModuleClient(
        std::vector<std::filesystem::path> candidates = ModulePaths(kHttpModuleFile));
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
