#pragma once
#include <QObject>
#include <optional>
#include <string>

#include "net/DownloadEngine.h"
#include "net/ImageDownload.h"
#include "net/RomServer.h"
#include "platform/ProcessLauncher.h"
#include "ui/ReferenceView.h"

namespace qv {

class GameRoadController;
class PlayForm;
class ReferenceController;
class WaitWindow;
struct Program;

// The internet commands of the main window: picture downloads from the panel's icons,
// "Download Screenshots", the ROM server browser with its "ROM" download, and the live update.
// The work is done by the core (src/net); this connects it to the windows.
class NetController final : public QObject {
    Q_OBJECT
public:
    // wait may be null (no wait window). The client and the launcher (for the emulator's
    // check of a downloaded set) outlive the window.
    NetController(PlayForm& form, Program& program, GameRoadController& road,
                  ReferenceController& reference, WaitWindow* wait, HttpClient& http,
                  ProcessLauncher& launcher);

    Downloader& Engine() { return engine_; }
    // Base address of "Download Screenshots" (the emulator project's screenshot location).
    void SetEmulatorScreenshotsUrl(std::string url) { emulatorScreenshots_ = std::move(url); }

    void DownloadPicture(PictureDownload kind);
    void DownloadScreenshots();
    // "Download ROMs ...": the ROM URL dialog, then the server's index as a tree branch.
    void BrowseRomServer();
    // getROM for the selected server game ("ROM" label or its button image).
    void DownloadSelectedRom();
    // "Internet Update ...": the Update window, modal.
    void OpenLiveUpdate();

private:
    void ShowWait(const std::string& status, bool cancellable);
    void CloseWait();
    void RefreshNode(long node);
    // The emulator's verdict on a downloaded set; nothing when no emulator here could check it.
    std::optional<RomCheck> CheckDownloadedSet(const std::string& fileName);

    PlayForm& form_;
    Program& program_;
    GameRoadController& road_;
    ReferenceController& reference_;
    WaitWindow* wait_;
    HttpClient& http_;
    ProcessLauncher& launcher_;
    Downloader engine_;
    std::string emulatorScreenshots_ = kEmulatorScreenshotsUrl;
};

}  // namespace qv
