#include "net/DownloadEngine.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "net/IndexPage.h"

namespace qv {
namespace fs = std::filesystem;
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view upperPrefix) {
    if (text.size() < upperPrefix.size()) return false;
    for (std::size_t i = 0; i < upperPrefix.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upperPrefix[i]) return false;
    }
    return true;
}

// The position after "scheme://", or 0 when the address has no scheme.
std::size_t AuthorityStart(std::string_view url) {
    const std::size_t sep = url.find("://");
    if (sep == std::string_view::npos) return 0;
    for (std::size_t i = 0; i < sep; ++i) {
        const char c = url[i];
        const bool schemeChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!schemeChar) return 0;
    }
    return sep + 3;
}

std::string PercentEncode(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                           c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string FirstBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char buffer[9];
    in.read(buffer, sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(in.gcount()));
}

std::string FormatBytes(std::int64_t n) { return std::to_string(n) + " bytes"; }

// Turns transfer progress into the wait window's "Downloading name ... 41%".
class ProgressText final : public TransferObserver {
public:
    ProgressText(std::string file, StatusDisplay* status, CancelSource* cancel)
        : file_(std::move(file)), status_(status), cancel_(cancel) {}
    void Progress(std::int64_t received, std::int64_t total) override {
        if (!status_ || !status_->IsVisible()) return;
        std::string shown;
        if (total > 0) shown = std::to_string(received * 100 / total) + "%";
        else shown = FormatBytes(received);
        if (shown == last_) return;
        last_ = shown;
        status_->SetStatus("Downloading " + file_ + " ... " + shown);
    }
    bool CancelRequested() override { return cancel_ && cancel_->CancelRequested(); }

private:
    std::string file_;
    StatusDisplay* status_;
    CancelSource* cancel_;
    std::string last_;
};

}  // namespace

std::string ClassifyBody(std::string_view first) {
    if (first.empty()) return kinds::Empty;
    if (first.substr(0, 9) == "<!DOCTYPE" || StartsWithNoCase(first, "<HTML>")) return kinds::Html;
    return kinds::Binary;
}

fs::path BackupName(const fs::path& target, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    const std::string base = target.string() + "_" + stamp;
    fs::path candidate = base;
    std::error_code error;
    for (int counter = 2; fs::exists(candidate, error); ++counter)
        candidate = base + "_" + std::to_string(counter);
    return candidate;
}

std::string MaskPassword(std::string_view url) {
    const std::size_t start = AuthorityStart(url);
    const std::size_t end = url.find_first_of("/?#", start);
    const std::string_view authority = url.substr(start, end == std::string_view::npos
                                                             ? std::string_view::npos
                                                             : end - start);
    const std::size_t at = authority.rfind('@');
    if (at == std::string_view::npos) return std::string(url);
    const std::size_t colon = authority.substr(0, at).find(':');
    if (colon == std::string_view::npos) return std::string(url);
    std::string masked(url.substr(0, start + colon + 1));
    masked += "***";
    masked += url.substr(start + at);
    return masked;
}

std::string WithScheme(std::string_view url) {
    if (AuthorityStart(url) != 0) return std::string(url);
    return "http://" + std::string(url);
}

std::string WithCredentials(std::string_view url, std::string_view user,
                            std::string_view password) {
    if (StartsWithNoCase(url, "HTTP://")) url.remove_prefix(7);
    else if (const std::size_t start = AuthorityStart(url)) url.remove_prefix(start);
    return "http://" + PercentEncode(user) + ":" + PercentEncode(password) + "@" +
           std::string(url);
}

Downloader::Downloader(HttpClient& http, ActivityLog& log, Prompt& prompt, const Clock& clock)
    : http_(http), log_(log), prompt_(prompt), clock_(clock) {}

std::string Downloader::DownloadFile(std::string url, const std::string& file,
                                     const std::string& destDir, bool addFileToUrl,
                                     FailedBody failed) {
    if (url.empty() || (url.back() != '/' && url.back() != '\\')) url += '/';
    if (addFileToUrl) url += file;
    log_.WriteLog("Downloading: " + MaskPassword(url));
    if (!IsPlainFileName(file)) {
        log_.LogError("PlayForm", "Download_File ", {0, "not a plain file name: " + file});
        return {};
    }
    const fs::path folder(destDir);
    const fs::path target = folder / file;
    const fs::path part = folder / ("." + file + ".part");
    std::error_code error;
    fs::create_directories(folder, error);

    ProgressText progress(file, status_, cancel_);
    const HttpResult result = http_.Get(WithScheme(url), part, &progress);
    if (result.code != 0)
        log_.WriteLog("Inet1 RC=" + std::to_string(result.code) + " " + MaskPassword(result.text));
    if (result.text == kNameNotResolved) {
        fs::remove(part, error);
        prompt_.Inform("Error, could not download file.\r\nMust be online.",
                       PromptIcon::Exclamation);
        log_.LogError("PlayForm", result.text);
        return {};
    }
    const std::string kind = result.complete ? ClassifyBody(FirstBytes(part)) : kinds::Empty;
    try {
        if (kind != kinds::Binary && failed == FailedBody::Discard) {
            fs::remove(part, error);
            return kind;
        }
        if (!fs::exists(part)) std::ofstream(part, std::ios::binary);  // an empty body
        if (fs::exists(target)) fs::rename(target, BackupName(target, clock_.Now()));
        fs::rename(part, target);
    } catch (const std::exception& e) {
        fs::remove(part, error);
        log_.LogError("PlayForm", "Download_File ", {0, e.what()});
        return {};
    }
    return kind;
}

}  // namespace qv
