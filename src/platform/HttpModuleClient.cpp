/*
 * Wraps an HTTP client that lives in a loadable module: the first Get loads it from the candidate
 * paths and keeps it, and each Get is passed on to it.
 */
#include "platform/HttpModuleClient.h"

namespace qv {
namespace fs = std::filesystem;

HttpModuleClient::HttpModuleClient(std::vector<fs::path> candidates)
    : candidates_(std::move(candidates)) {}

// The module stays loaded: the client's code lives there until the program ends.
HttpModuleClient::~HttpModuleClient() = default;

HttpClient* HttpModuleClient::Client(std::string& problem) {
    // Once a client is held, the module is not looked up again.
    if (client_) return client_.get();
    using Entry = HttpClient* (*)();
    const auto entry = reinterpret_cast<Entry>(LoadModuleEntry(
        candidates_, kHttpModuleFile, QV_MODULE_STRING(QV_HTTP_MODULE_ENTRY), problem));
    // The client the entry makes is owned here; a failed load leaves client_ empty, so the next
    // Get tries again.
    if (entry) client_.reset(entry());
    return client_.get();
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
