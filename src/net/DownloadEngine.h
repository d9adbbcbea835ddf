#pragma once
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/ActivityLog.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/Prompt.h"
#include "platform/StatusDisplay.h"

namespace qv {

// Download kinds: what a body looked like. The empty text means the host was not resolved or
// nothing could be stored.
// What a server's answer held. None: nothing came to judge (the address or file name was
// refused, the host unknown, the file could not be placed).
enum class BodyKind { None, Binary, Html, Empty };
// "Binary", "HTML", "Empty", "" as the log writes them.
std::string BodyKindText(BodyKind kind);

// Empty for no bytes; Html when the server calls the body text/html or the body starts,
// after white space and a byte-order mark, with "<!DOCTYPE" or "<html" followed by ">" or
// white space, in any case; otherwise Binary.
BodyKind ClassifyBody(std::string_view firstBytes, std::string_view contentType = {});

// The longest file name the folders here take (NAME_MAX).
inline constexpr std::size_t kMaxFileName = 255;

// target + "_" + yyyymmddhhnn of `now` (local time); when that name is taken (two downloads
// in one minute), "_2", "_3", ... follow so that no older copy is lost. A name that would
// grow past kMaxFileName loses the end of its own part instead.
std::filesystem::path BackupName(const std::filesystem::path& target, std::time_t now);

// The address as it may be logged: a password in "user:password@" becomes "***".
std::string MaskPassword(std::string_view url);
// "http://" in front of an address written without a scheme.
std::string WithScheme(std::string_view url);
// "http://" + user + ":" + password + "@" + address, any scheme of the address dropped first;
// characters that would end the user or password part are percent-encoded.
std::string WithCredentials(std::string_view url, std::string_view user,
                            std::string_view password);

// What becomes of a body that is not Binary. The index page and updates.txt are read back
// whatever they hold; a picture, archive or support file must never be replaced by an error
// page.
enum class FailedBody { Discard, Store };

// What one download did. problem says, for the log and the user's message, why nothing was
// stored ("the server answered 500 Internal Server Error", "bad chunk size ..."); backup is
// where an earlier file of that name went, empty when there was none.
struct DownloadOutcome {
    BodyKind kind = BodyKind::None;
    std::string problem;
    int status = 0;
    std::filesystem::path stored;
    std::filesystem::path backup;
};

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
    // under its backup name. An answer with a status outside 200-299 is Html and is never
    // stored; a cut, garbled, cancelled, too slow or timed-out transfer is Empty. Neither
    // changes anything on disk. Temporaries that earlier transfers left in destDir go first.
    DownloadOutcome Fetch(std::string url, const std::string& file, const std::string& destDir,
                          bool addFileToUrl, FailedBody failed = FailedBody::Discard);
    BodyKind DownloadFile(std::string url, const std::string& file, const std::string& destDir,
                          bool addFileToUrl, FailedBody failed = FailedBody::Discard) {
        return Fetch(std::move(url), file, destDir, addFileToUrl, failed).kind;
    }
    // Removes the temporaries that killed transfers left in folder, one log line each.
    void RemoveLeftovers(const std::filesystem::path& folder);
    // The same with the folder's hidden names from a listing read moments ago (in the
    // folder's order): the folder is not read again.
    void RemoveLeftovers(const std::filesystem::path& folder, const std::vector<std::string>& hiddenNames);

private:
    HttpClient& http_;
    ActivityLog& log_;
    Prompt& prompt_;
    const Clock& clock_;
    StatusDisplay* status_ = nullptr;
    CancelSource* cancel_ = nullptr;
    bool busy_ = false;
};

}  // namespace qv
