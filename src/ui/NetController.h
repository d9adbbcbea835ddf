#pragma once
#include <QObject>
#include <optional>
#include <string>

#include "net/DownloadEngine.h"
#include "net/ImageDownload.h"
#include "net/RomServer.h"
#include "platform/ProcessLauncher.h"
#include "catalogue/GameTree.h"
#include "ui/ReferenceView.h"
#include "ui/WaitWindow.h"

namespace qv {

class PlayForm;
class WaitWindow;
struct DetailsState;
struct Program;

// The internet commands of the main window: picture downloads from the panel's icons,
// "Download Screenshots", the ROM server browser with its "ROM" download, and the live update.
// The work is done by the core (src/net); this connects it to the windows.
class NetController final : public QObject {
    Q_OBJECT
public:
    // details: the panel's state (the selected game, whether a ROM server offers it); view:
    // where its "ROM" download shows. wait may be null (no wait window). The client and the
    // launcher (for the emulator's check of a downloaded set) outlive the window.
    NetController(PlayForm& form, ReferenceView& view, Program& program,
                  const DetailsState& details, WaitWindow* wait, HttpClient& http,
                  ProcessLauncher& launcher);

    Downloader& Engine() { return engine_; }
    // Base address of "Download Screenshots" (the emulator project's screenshot location).
    void SetEmulatorScreenshotsUrl(std::string url) { emulatorScreenshots_ = std::move(url); }

    // The panel showed a game: its "ROM" download shows when a ROM server offers it.
    void GameShown();
    // A download icon of the reference view.
    void Download(PictureDownload what);
    void DownloadPicture(PictureDownload kind);
    void DownloadScreenshots();
    // "Download ROMs ...": the ROM URL dialog, then the server's index as a tree branch.
    void BrowseRomServer();
    // getROM for the selected server game ("ROM" label or its button image).
    void DownloadSelectedRom();
    // "Internet Update ...": the Update window, modal.
    void OpenLiveUpdate();
    // What a killed transfer left in the ROM folder goes (the load knows that folder now).
    void RemoveLeftovers();

signals:
    // A picture of the node's game was downloaded.
    void picturesChanged(qv::NodeId node);

private:
    // The emulator's verdict on a downloaded set; nothing when no emulator here could check it.
    std::optional<RomCheck> CheckDownloadedSet(const std::string& fileName);

    PlayForm& form_;
    ReferenceView& view_;
    Program& program_;
    const DetailsState& details_;
    Waiting wait_;
    HttpClient& http_;
    ProcessLauncher& launcher_;
    Downloader engine_;
    std::string emulatorScreenshots_ = kEmulatorScreenshotsUrl;
};

}  // namespace qv
