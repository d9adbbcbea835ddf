#pragma once
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/ActivityLog.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/Prompt.h"
#include "platform/StatusDisplay.h"

namespace qv {

// Download kinds: what a body looked like. The empty text means the host was not resolved or
// nothing could be stored.
namespace kinds {
inline constexpr const char* Binary = "Binary";
inline constexpr const char* Html = "HTML";
inline constexpr const char* Empty = "Empty";
}  // namespace kinds

// "HTML" when the first bytes are exactly "<!DOCTYPE" or start "<HTML>" in any case, "Empty"
// for no bytes, otherwise "Binary". A body shorter than a marker cannot match it.
std::string ClassifyBody(std::string_view firstBytes);

// target + "_" + yyyymmddhhnn of `now` (local time); when that name is taken (two downloads
// in one minute), "_2", "_3", ... follow so that no older copy is lost.
std::filesystem::path BackupName(const std::filesystem::path& target, std::time_t now);

// The address as it may be logged: a password in "user:password@" becomes "***".
std::string MaskPassword(std::string_view url);
// "http://" in front of an address written without a scheme.
std::string WithScheme(std::string_view url);
// "http://" + user + ":" + password + "@" + address, any scheme of the address dropped first;
// characters that would end the user or password part are percent-encoded.
std::string WithCredentials(std::string_view url, std::string_view user,
                            std::string_view password);

// What becomes of a body that is not "Binary". The index page and updates.txt are read back
// whatever they hold; a picture, archive or support file must never be replaced by an error
// page.
enum class FailedBody { Discard, Store };

// Download_File: the one fetch procedure every download goes through.
class Downloader {
public:
    Downloader(HttpClient& http, ActivityLog& log, Prompt& prompt, const Clock& clock);

    // Progress goes to the wait window while it is visible; cancel may be null.
    void SetProgress(StatusDisplay* status, CancelSource* cancel) {
        status_ = status;
        cancel_ = cancel;
    }

    // Fetches url (a "/" appended when it ends in neither "/" nor "\", then the file name when
    // addFileToUrl) into destDir/file. The body streams into a temporary file in destDir that
    // takes the real name only once it is complete and acceptable; an earlier file is kept
    // under its backup name. A cut, cancelled or timed-out transfer is "Empty" and changes
    // nothing on disk.
    std::string DownloadFile(std::string url, const std::string& file, const std::string& destDir,
                             bool addFileToUrl, FailedBody failed = FailedBody::Discard);

private:
    HttpClient& http_;
    ActivityLog& log_;
    Prompt& prompt_;
    const Clock& clock_;
    StatusDisplay* status_ = nullptr;
    CancelSource* cancel_ = nullptr;
};

}  // namespace qv
