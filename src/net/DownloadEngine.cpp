/*
 * Downloads one file over HTTP into a folder. The body first goes to a temporary file and is
 * checked for a 2xx status and for not being an HTML page or empty. Only then does it replace the
 * target, whose earlier copy is renamed to a time-stamped backup. Downloader keeps a busy flag
 * during a transfer, so a second Fetch or a leftover sweep leaves the running temporary alone.
 * Helpers mask passwords in logged addresses, add a default http scheme or credentials, and name
 * backups. ProgressText relays progress and cancel requests between the transfer and the status
 * window.
 */
#include "net/DownloadEngine.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "net/DownloadTemp.h"
#include "net/IndexPage.h"

namespace qv {
namespace fs = std::filesystem;
namespace {

// Only the letters of text are raised, so the prefix must already be upper case.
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
    // Only unreserved characters pass through. Every other byte, including each byte of a UTF-8
    // sequence, becomes %XX, so "a b@" becomes "a%20b%40".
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
    char buffer[1024];
    // At most 1024 bytes are read. A missing or short file yields fewer, down to none, and
    // ClassifyBody treats none as an empty body.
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
        // When the total is known, a percentage is shown: 512 of 2048 gives "25%". Otherwise the
        // byte count is shown. last_ keeps an unchanged text from being set again.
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

std::string BodyKindText(BodyKind kind) {
    switch (kind) {
        case BodyKind::Binary: return "Binary";
        case BodyKind::Html: return "HTML";
        case BodyKind::Empty: return "Empty";
        case BodyKind::None: break;
    }
    return "";
}

BodyKind ClassifyBody(std::string_view first, std::string_view contentType) {
    if (first.empty()) return BodyKind::Empty;
    // The media type is cut at its parameters and trimmed of spaces and tabs, so "text/html;
    // charset=utf-8" is compared as "text/html".
    std::string_view type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.remove_suffix(1);
    while (!type.empty() && (type.front() == ' ' || type.front() == '\t')) type.remove_prefix(1);
    // The size check requires exactly text/html, so a longer type such as "text/htmlx" does not
    // match.
    if (StartsWithNoCase(type, "TEXT/HTML") && type.size() == 9) return BodyKind::Html;
    std::string_view text = first;
    // A UTF-8 byte order mark and leading whitespace are skipped before the HTML markers are
    // looked for.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r')))
        text.remove_prefix(1);
    if (StartsWithNoCase(text, "<!DOCTYPE")) return BodyKind::Html;
    // "<html" must be followed by '>' or whitespace. So "<htmlx" stays binary, and a body that
    // ends right after "<html" is not taken as HTML.
    if (StartsWithNoCase(text, "<HTML") && text.size() > 5) {
        const char next = text[5];
        if (next == '>' || next == ' ' || (next >= '\t' && next <= '\r')) return BodyKind::Html;
    }
    return BodyKind::Binary;
}

fs::path BackupName(const fs::path& target, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    // The stamp is minute-precise and is appended after the whole file name, extension included,
    // as _YYYYMMDDhhmm.
    std::snprintf(stamp, sizeof stamp, "_%04d%02d%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    const std::string name = target.filename().string();
    auto candidate = [&](const std::string& suffix) {
        std::string kept = name;
        // When the name and the suffix together exceed kMaxFileName, the name is shortened so that
        // the suffix always fits.
        if (kept.size() + suffix.size() > kMaxFileName) {
            kept.resize(kMaxFileName - suffix.size());
            // Never cut a UTF-8 sequence in two.
            while (!kept.empty() && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0x80)
                kept.pop_back();
            // Once continuation bytes are gone, a trailing lead byte (11xxxxxx) would begin a
            // sequence with nothing after it, so it is dropped too.
            if (!kept.empty() && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0xC0)
                kept.pop_back();
        }
        return target.parent_path() / (kept + suffix);
    };
    fs::path backup = candidate(stamp);
    std::error_code error;
    // If the stamped name exists, _2, _3 and so on are tried until a free name is found. An error
    // from exists reads as false and ends the search.
    for (int counter = 2; fs::exists(backup, error); ++counter)
        backup = candidate(std::string(stamp) + "_" + std::to_string(counter));
    return backup;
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

namespace {

void LogRemoved(ActivityLog& log, const fs::path& folder, const std::vector<StaleDownload>& removed) {
    for (const StaleDownload& stale : removed)
        log.WriteLog("Removed the unfinished download " + stale.name + " (" +
                     FormatBytes(static_cast<std::int64_t>(stale.bytes)) + ") from " +
                     folder.string());
}

}  // namespace

void Downloader::RemoveLeftovers(const fs::path& folder) {
    if (busy_ || folder.empty()) return;  // the running transfer's temporary is no leftover
    LogRemoved(log_, folder, RemoveStaleDownloads(folder));
}

void Downloader::RemoveLeftovers(const fs::path& folder, const std::vector<std::string>& hiddenNames) {
    if (busy_ || folder.empty()) return;
    LogRemoved(log_, folder, RemoveStaleDownloadsAmong(folder, hiddenNames));
}

DownloadOutcome Downloader::Fetch(std::string url, const std::string& file,
                                  const std::string& destDir, bool addFileToUrl,
                                  FailedBody failed) {
    if (url.empty() || (url.back() != '/' && url.back() != '\\')) url += '/';
    if (addFileToUrl) url += file;
    log_.WriteLog("Downloading: " + MaskPassword(url));
    DownloadOutcome out;
    // Every failure records the kind and the masked problem, logs it, and returns out with
    // whatever status has already been set.
    auto fail = [&](BodyKind kind, const std::string& problem) {
        out.kind = kind;
        out.problem = MaskPassword(problem);
        log_.LogErrorBecause("PlayForm", "Download_File", out.problem);
        return out;
    };
    if (!IsPlainFileName(file)) return fail(BodyKind::None, "refused the file name \"" + file + "\": not a plain file name");
    // The refusal message quotes only the first 40 bytes of an overlong name.
    if (file.size() > kMaxFileName)
        return fail(BodyKind::None, "refused the file name \"" + file.substr(0, 40) + "...\": longer than " +
                            std::to_string(kMaxFileName) + " bytes");
    // The wait window keeps the windows alive meanwhile: a second click must not sweep away
    // the temporary of the transfer that is still running.
    if (busy_) return fail(BodyKind::Empty, file + " not downloaded: another download is still running");
    const fs::path folder(destDir);
    std::error_code error;
    // create_directories succeeds without error when the folder already exists.
    fs::create_directories(folder, error);
    if (error) return fail(BodyKind::None, "cannot create the folder " + folder.string() + " for " + file + ": " + error.message());
    // The sweep runs before the new temporary is made and while busy_ is still false, so it cannot
    // take this transfer's file.
    RemoveLeftovers(folder);
    std::string why;
    // An empty path means no temporary could be made, and why holds the reason.
    const fs::path part = MakeDownloadTemp(folder, why);
    if (part.empty()) return fail(BodyKind::None, "cannot create a temporary file in " + folder.string() + " for " + file + ": " + why);

    ProgressText progress(file, status_, cancel_);
    busy_ = true;
    const HttpResult result = http_.Get(WithScheme(url), part, &progress);
    busy_ = false;
    out.status = result.status;
    if (result.code != 0)
        log_.WriteLog("Inet1 RC=" + std::to_string(result.code) + " " + MaskPassword(result.text));
    BodyKind kind = BodyKind::None;
    std::string problem;
    // An incomplete transfer counts as Empty and a non-2xx answer as Html. A 2xx body is
    // classified by its first bytes. With FailedBody other than Discard, an HTML or empty body is
    // stored like any file, and its kind is reported.
    if (!result.complete) {
        kind = BodyKind::Empty;
        problem = file + " not downloaded: " + result.text;
    } else if (result.status < 200 || result.status > 299) {
        kind = BodyKind::Html;
        problem = file + " not stored: the server answered " + std::to_string(result.status) +
                  (result.text.empty() ? "" : " " + result.text);
    } else {
        kind = ClassifyBody(FirstBytes(part), result.contentType);
        if (kind != BodyKind::Binary && failed == FailedBody::Discard)
            problem = file + " not stored: the server sent " +
                      (kind == BodyKind::Html ? "an HTML page" : "an empty body");
    }
    if (!problem.empty()) {
        fs::remove(part, error);
        // When the name did not resolve, the user is also told to go online, and the kind becomes
        // None.
        if (result.code == httpfail::NotResolved) {
            prompt_.Inform("Error, could not download file.\r\nMust be online.", PromptIcon::Exclamation);
            kind = BodyKind::None;
        }
        return fail(kind, problem);
    }
    const fs::path target = folder / file;
    fs::path backup;
    // An existing target is moved to its backup name first. If that rename fails, the temporary is
    // removed and the target stays untouched.
    if (fs::exists(target, error)) {
        backup = BackupName(target, clock_.Now());
        fs::rename(target, backup, error);
        if (error) {
            const std::string reason = error.message();
            fs::remove(part, error);
            return fail(BodyKind::None, "cannot rename " + target.string() + " to " + backup.filename().string() +
                                ": " + reason + "; " + file + " not stored");
        }
    }
    fs::rename(part, target, error);
    if (error) {
        const std::string reason = error.message();
        if (!backup.empty()) fs::rename(backup, target, error);  // the earlier file stays in place
        fs::remove(part, error);
        return fail(BodyKind::None, "cannot rename " + part.filename().string() + " to " + target.string() + ": " + reason);
    }
    // On success, problem stays empty, and backup is empty when there was no earlier file.
    out.kind = kind;
    out.stored = target;
    out.backup = backup;
    return out;
}

}  // namespace qv
