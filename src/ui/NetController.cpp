#include "ui/NetController.h"

#include <QAction>
#include <QTreeView>

#include "catalogue/GameTree.h"
#include "net/ImageDownload.h"
#include "ui/BusyCursor.h"
#include "ui/GameRoadController.h"
#include "ui/GameTreeModel.h"
#include "ui/PlayForm.h"
#include "ui/Program.h"
#include "ui/ReferenceController.h"
#include "ui/TreePane.h"
#include "ui/WaitWindow.h"

namespace qv {

NetController::NetController(PlayForm& form, Program& program, GameRoadController& road,
                             ReferenceController& reference, WaitWindow* wait, HttpClient& http)
    : QObject(&form),
      form_(form),
      program_(program),
      road_(road),
      reference_(reference),
      wait_(wait),
      http_(http),
      engine_(http, *program.log, *program.prompt, *program.clock) {
    if (wait_) engine_.SetProgress(wait_, wait_);
    ReferenceView& view = reference.View();
    connect(&view, &ReferenceView::downloadClicked, this, [this](PictureDownload what) {
        if (what != PictureDownload::Rom) DownloadPicture(what);
    });
    // The panel decides whether the selected game is offered by a ROM server.
    connect(&form.Pane(), &TreePane::nodeSelected, this, [this] {
        reference_.View().ShowRomDownload(road_.State().downloadShown);
    });
    const MainMenus& menus = form.Menus();
    menus.mDownloadSnaps->setEnabled(true);
    connect(menus.mDownloadSnaps, &QAction::triggered, this, &NetController::DownloadScreenshots);
}

void NetController::ShowWait(const std::string& status, bool cancellable) {
    if (!wait_) return;
    wait_->AllowCancel(cancellable);
    wait_->show();
    wait_->raise();
    wait_->SetStatus(status);
}

void NetController::CloseWait() {
    if (!wait_) return;
    wait_->AllowCancel(false);
    if (wait_->isVisible()) wait_->hide();
}

void NetController::RefreshNode(long node) {
    GameTreeModel& model = form_.Pane().Model();
    const QModelIndex index = model.IndexOf(static_cast<NodeId>(node));
    if (index.isValid()) emit model.dataChanged(index, index);
}

void NetController::DownloadPicture(PictureDownload kind) {
    const std::string key = road_.State().selectedGameKey;
    if (key.empty()) return;
    BusyCursor busy;
    const ImageSource source = ChooseImageSource(
        kind == PictureDownload::Marquee ? "Marquee" : "Snap", program_.options);
    if (!DownloadImage(engine_, *program_.prompt, *program_.log, source, key)) return;
    TreePane& pane = form_.Pane();
    const NodeId node = pane.Model().NodeOf(pane.View()->currentIndex());
    if (node != NoNode) {
        // With a picture on disk the node takes the colour the tree gives such games.
        const MyClass* record = program_.gameRecords.Item(key);
        form_.Tree().SetColour(node, record && record->Present ? colours::Black : colours::Blue);
        RefreshNode(node);
    }
    reference_.GameShown(node, false, false, true);
}

void NetController::DownloadScreenshots() {
    ShowWait("ROM: ", true);
    NoStatusDisplay none;
    StatusDisplay& status = wait_ ? static_cast<StatusDisplay&>(*wait_) : none;
    const BatchResult result = DownloadAllScreenshots(
        engine_, *program_.prompt, *program_.log, program_.romLibrary,
        ChooseImageSource("MAME", program_.options, emulatorScreenshots_), status, wait_,
        *program_.yield);
    CloseWait();
    if (result.failed > 0)
        program_.prompt->Inform(std::to_string(result.fetched) + " screenshots downloaded, " +
                                    std::to_string(result.failed) +
                                    " could not be downloaded (see the activity log).",
                                PromptIcon::Information);
}


}  // namespace qv
