#pragma once
#include <string>

#include "app/Options.h"
#include "catalogue/KeyedCollection.h"
#include "net/DownloadEngine.h"
#include "platform/EventYield.h"

namespace qv {

// The emulator project's screenshot location (no scheme), used by "Download Screenshots".
inline constexpr const char* kEmulatorScreenshotsUrl = "www.mamedev.org/screenshots/";

// Where a picture of one kind comes from and goes to.
struct ImageSource {
    std::string folder;
    std::string baseUrl;
};
// The pictures a game has: its screenshot from the screenshot site, from the emulator
// project's own location ("Download Screenshots"), and its marquee.
enum class PictureKind { Screenshot, EmulatorScreenshot, Marquee };
// Screenshots go to SnapDir, from ScreenshotsURL or the emulator project's location; marquees
// to MarqueeDir from MarqueeURL.
ImageSource ChooseImageSource(PictureKind kind, const Options& options,
                              const std::string& emulatorScreenshotsUrl = kEmulatorScreenshotsUrl);

// The game file name in lower case with every ".zip" replaced by ".png".
std::string ImageFileName(const std::string& gameFile);

// Download_Image without its window part: fetches the picture and, when it was not "Binary",
// shows "Error: Bad filename or location" (unless quiet) and logs "Bad Result Code = " + kind.
// Returns true when a picture was stored.
bool DownloadImage(Downloader& downloader, Prompt& prompt, ActivityLog& log,
                   const ImageSource& source, const std::string& gameFile, bool quiet = false);

// Download Screenshots: one screenshot for every library entry, the wait window showing
// "ROM: " + title. Failures are logged, not boxed one by one; the user may cancel between
// games; the run ends with one summary line in the log.
struct BatchResult {
    int fetched = 0;
    int failed = 0;
    bool cancelled = false;
};
BatchResult DownloadAllScreenshots(Downloader& downloader, Prompt& prompt, ActivityLog& log,
                                   const LibraryEntries& library, const ImageSource& source,
                                   StatusDisplay& status, CancelSource* cancel,
                                   EventYield& yield);

}  // namespace qv
