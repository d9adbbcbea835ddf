/*
 * Decides where a game's picture comes from and where it is stored, derives the picture's file
 * name from the game's archive name, and fetches it through the Downloader. Any result other than
 * Binary becomes a message and a log line. The batch form repeats that quietly for each library
 * entry and keeps counts.
 */
#include "net/ImageDownload.h"

#include "app/TextFile.h"

namespace qv {
ImageSource ChooseImageSource(PictureKind kind, const Options& options,
                              const std::string& emulatorScreenshotsUrl) {
    switch (kind) {
        case PictureKind::Screenshot: return {options.SnapDir, options.ScreenshotsURL};
        case PictureKind::EmulatorScreenshot: return {options.SnapDir, emulatorScreenshotsUrl};
        case PictureKind::Marquee: break;
    }
    // Marquee, and any value the switch does not return for, use the marquee folder and address.
    return {options.MarqueeDir, options.MarqueeURL};
}

std::string ImageFileName(const std::string& gameFile) {
    // For example "PacMan.ZIP" becomes "pacman.png"; the search resumes after each replacement, so
    // "a.zip.zip" gives "a.png.png".
    std::string name = LowerAscii(gameFile);
    for (std::size_t at = name.find(".zip"); at != std::string::npos;
         at = name.find(".zip", at + 4))
        name.replace(at, 4, ".png");
    return name;
}

bool DownloadImage(Downloader& downloader, Prompt& prompt, ActivityLog& log,
                   const ImageSource& source, const std::string& gameFile, bool quiet) {
    // True adds the file name to the address; the default Discard keeps an error page off disk, so
    // only Binary means a picture was stored.
    const DownloadOutcome got =
        downloader.Fetch(source.baseUrl, ImageFileName(gameFile), source.folder, true);
    if (got.kind == BodyKind::Binary) return true;
    if (!quiet)
        prompt.Inform("Error: Bad filename or location" +
                          (got.problem.empty() ? std::string() : "\r\n" + got.problem),
                      PromptIcon::Information);
    log.LogError("Download_Image", "Bad Result Code = " + BodyKindText(got.kind));
    return false;
}

BatchResult DownloadAllScreenshots(Downloader& downloader, Prompt& prompt, ActivityLog& log,
                                   const LibraryEntries& library, const ImageSource& source,
                                   StatusDisplay& status, CancelSource* cancel,
                                   EventYield& yield) {
    BatchResult result;
    status.ShowStatusIfVisible("ROM: ");
    for (const LibraryEntry& entry : library) {
        // Pending events are handled before the cancel test, so a cancel request made during the
        // previous download is seen here.
        yield.Yield();
        if (cancel && cancel->CancelRequested()) {
            result.cancelled = true;
            break;
        }
        status.ShowStatusIfVisible("ROM: " + entry.Title);
        if (DownloadImage(downloader, prompt, log, source, entry.RomFile, true)) ++result.fetched;
        else ++result.failed;
    }
    log.WriteLog("Download Screenshots: " + std::to_string(result.fetched) + " fetched, " +
                 std::to_string(result.failed) + " failed" +
                 (result.cancelled ? " (cancelled)" : ""));
    return result;
}

}  // namespace qv
