#include "platform/HttpModuleClient.h"

#include <dlfcn.h>

#include <system_error>

namespace qv {
namespace fs = std::filesystem;

std::vector<fs::path> HttpModulePaths() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return {};
    const fs::path folder = self.parent_path();
    return {folder / kHttpModuleFile,
            (folder / QUORVANE_HTTP_MODULE_DIR / kHttpModuleFile).lexically_normal()};
}

HttpModuleClient::HttpModuleClient(std::vector<fs::path> candidates)
    : candidates_(std::move(candidates)) {}

// The module stays loaded: the client's code lives there until the program ends.
HttpModuleClient::~HttpModuleClient() = default;

HttpClient* HttpModuleClient::Client(std::string& problem) {
    if (client_) return client_.get();
    if (candidates_.empty()) problem = "no place to look for " + std::string(kHttpModuleFile);
    for (const fs::path& candidate : candidates_) {
        const auto add = [&](const std::string& why) {
            problem += (problem.empty() ? "" : "; ") + why;
        };
        // A relative name would be looked for in the working folder or the library path.
        if (!candidate.is_absolute()) {
            add(candidate.string() + " is not an absolute path");
            continue;
        }
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            add(why ? why : candidate.string() + " does not load");
            continue;
        }
        using Entry = HttpClient* (*)();
        const auto entry = reinterpret_cast<Entry>(
            dlsym(handle, QV_HTTP_MODULE_STRING(QV_HTTP_MODULE_ENTRY)));
        if (!entry) {
            add(candidate.string() + " has no " QV_HTTP_MODULE_STRING(QV_HTTP_MODULE_ENTRY));
            dlclose(handle);
            continue;
        }
        client_.reset(entry());
        problem.clear();
        return client_.get();
    }
    return nullptr;
}

HttpResult HttpModuleClient::Get(const std::string& url, const fs::path& bodyFile,
                                 TransferObserver* observer) {
    std::string problem;
    if (HttpClient* client = Client(problem)) return client->Get(url, bodyFile, observer);
    HttpResult result;
    result.code = httpfail::Unavailable;
    result.text = std::string(kHttpModuleUnavailable) + ": " + problem;
    return result;
}

}  // namespace qv
