/*
 * Drives the reference side of the details panel for one window. It owns the text-area state, the
 * image-panel layout, the drag anchor and the picture reader, hands them to core functions
 * (GameNotes, ReferenceViews, ShowPictures, the catalogue edits) and pushes the results to the
 * ReferenceView through RenderText and RenderPictures. Each command reads the current node from
 * the form and the selected game key from the details state. Spoken text and edited titles leave
 * through the speakRequested and titleEdited signals.
 */
#include "ui/ReferenceController.h"


#include "app/TextFile.h"
#include "reference/HistoryXml.h"
#include "launch/GameLog.h"
#include "reference/CatalogueEditing.h"
#include "ui/BusyCursor.h"
#include "ui/PicturePanel.h"
#include "ui/PlayForm.h"
#include "ui/Program.h"

namespace qv {
ReferenceController::ReferenceController(PlayForm& form, ReferenceView& view, Program& program,
                                         const DetailsState& details)
    : QObject(&form),
      form_(form),
      program_(program),
      details_(details),
      view_(view),
      notes_(program.gameRecords, program.options),
      views_(program.options, notes_, *program.log) {
    // The layout starts from the widget's real size before anything is rendered into it.
    pictures_.Size = view_.Pictures()->Size();
    // The text area does not exist yet, so the view keeps this render pending until it is first
    // shown.
    RenderText();
    RenderPictures();
    // The window opens on the pictures, so the first selected game shows its screenshot.
    view_.ResetViewTabs();
    view_.SelectViewTab(ViewTab::Screen);
    view_.ShowImagePanel();
}

void ReferenceController::PressPicture(int buttons, QPointF at) {
    // A press only records the start point in anchor_; DragPicture moves the box relative to it.
    qv::PressPicture(anchor_, buttons, at.x(), at.y());
}

void ReferenceController::DragPicture(PictureSlot which, int buttons, QPointF at) {
    PictureBox& target = which == PictureSlot::Marquee ? pictures_.Marquee : pictures_.Screenshot;
    // Redraws only when qv::DragPicture reports that the box changed.
    if (qv::DragPicture(anchor_, buttons, at.x(), at.y(), target)) RenderPictures();
}

void ReferenceController::ZoomScreenshot() {
    // Zoom uses the current tree node's tag, not the selected game key.
    ShowPNG(pictures_, program_.options, program_.host, NodeTag(form_.CurrentNode()), reader_,
            *program_.log);
    RenderPictures();
}

void ReferenceController::MarkMissingDatabases() {
    // Nothing clears the mark later in the run.
    if (!FileExists(HistoryFileInUse(program_.options.HistoryFile)))
        view_.MarkUnavailable(ViewTab::History);
    if (!FileExists(program_.options.MameInfoFile)) view_.MarkUnavailable(ViewTab::Info);
}

std::string ReferenceController::SelectedKey() const {
    return details_.selectedGameKey;
}

std::string ReferenceController::NodeTag(NodeId node) const {
    const GameTree& tree = form_.Tree();
    // Any node outside 0..Count()-1, including a negative one, gives an empty tag.
    return node >= 0 && node < tree.Count() ? tree.Node(node).Tag : std::string();
}

void ReferenceController::RenderText() { view_.RenderText(area_); }

void ReferenceController::RenderPictures() {
    view_.RenderPictures(pictures_, reader_.Picture(PictureSlot::Marquee),
                          reader_.Picture(PictureSlot::Screenshot));
}

void ReferenceController::GameShown(NodeId node, bool refreshText, bool withLog,
                                    bool refreshPictures) {
    const std::string key = NodeTag(node);
    if (refreshText) {
        BusyCursor busy;
        // The view chosen earlier in area_.View is repeated for the new game. busy covers the
        // lookup until the end of this block.
        switch (area_.View) {
            case TextView::Notes: notes_.ShowNotes(area_, key); break;
            case TextView::History: views_.ShowHistory(area_, key); break;
            case TextView::Info: views_.ShowMameInfo(area_, key); break;
            case TextView::Log:
                // Without withLog the previous log text stays in area_, and RenderText draws it
                // again.
                if (withLog) ShowLog(key);
                break;
            case TextView::None: break;
        }
        RenderText();
    }
    if (refreshPictures) ShowPictures(key);
}

void ReferenceController::ClickTab(ViewTab tab) {
    view_.ResetViewTabs();
    view_.SelectViewTab(tab);
    if (tab == ViewTab::Screen) {
        view_.ShowImagePanel();
        // The Screen tab shows the pictures of the current tree node.
        ShowPictures(NodeTag(form_.CurrentNode()));
        return;
    }
    if (tab == ViewTab::Notes) {
        view_.ShowTextArea();
        // Notes follow the selected game key, which can be empty.
        notes_.ShowNotes(area_, SelectedKey());
        RenderText();
        return;
    }
    const bool history = tab == ViewTab::History;
    // A missing database leaves the tab selected but switches nothing. Instead it speaks a message
    // built from the kind and the configured path.
    if (view_.Unavailable(tab)) {
        const ReferenceKind kind = history ? ReferenceKind::History : ReferenceKind::Info;
        const std::string& path =
            history ? program_.options.HistoryFile : program_.options.MameInfoFile;
        emit speakRequested(UnavailableMessage(kind, path));
        return;
    }
    view_.ShowTextArea();
    std::string name = SelectedKey();
    // Falls back to the current node's tag when no game key is selected.
    if (name.empty()) name = NodeTag(form_.CurrentNode());
    BusyCursor busy;
    if (history) views_.ShowHistory(area_, name);
    else views_.ShowMameInfo(area_, name);
    RenderText();
}

// The log opens under the Notes tab, since no tab of its own exists.
void ReferenceController::ViewLog() {
    view_.ResetViewTabs();
    view_.SelectViewTab(ViewTab::Notes);
    view_.ShowTextArea();
    ShowLog(SelectedKey());
}

void ReferenceController::ShowLog(const std::string& key) {
    // Notes typed in the area are saved first, because the log text below replaces area_.Text.
    notes_.SaveNotes(area_);
    const LogView log = ReadLogView(GameLogPath(program_.appFolder.string(), key, program_.host));
    area_.Text = log.text;
    // ReadLogView's text is shown either way; only the colour tells a found log from a failure.
    area_.Colour = log.found ? textcolours::Shown : textcolours::Failure;
    area_.View = TextView::Log;
    area_.ReadOnly = true;
    RenderText();
}

void ReferenceController::ShowPictures(const std::string& key) {
    qv::ShowPictures(pictures_, program_.options, program_.host, key, reader_, *program_.log);
    RenderPictures();
}

// Built fresh for each command from the program's records, ROM library, options, prompt and log,
// and the form's tree.
CatalogueEdit ReferenceController::Edit() {
    return CatalogueEdit{program_.gameRecords, program_.romLibrary, program_.options,
                         form_.Tree(), *program_.prompt, *program_.log};
}

void ReferenceController::Rename() {
    const NodeId node = form_.CurrentNode();
    // oldText is captured by value before the editor opens; the callback runs when editing ends.
    if (!CanEditLabel(form_.Tree(), node)) return;
    const std::string oldText = form_.Tree().Node(node).Text;
    form_.EditNodeLabel(node, [this, node, oldText](const std::string& text) {
        LabelEdited(node, oldText, text);
    });
}

void ReferenceController::LabelEdited(NodeId node, const std::string& oldText,
                                      const std::string& newText) {
    GameTree& tree = form_.Tree();
    // The node is checked again once the edit ends.
    if (node < 0 || node >= tree.Count()) return;
    CatalogueEdit edit = Edit();
    const std::string key = SelectedKey();
    // With a selected game the game is renamed, the title is reported without a maker line and the
    // result is spoken. Otherwise the node is taken as a category: it is renamed in the catalogue
    // and its tree label is set here.
    if (!key.empty()) {
        const std::string spoken = RenameGame(edit, node, key, newText);
        emit titleEdited(newText, nullptr);
        emit speakRequested(spoken);
        return;
    }
    RenameCategory(edit, oldText, newText);
    tree.SetText(node, newText);
}

void ReferenceController::Delete() {
    CatalogueEdit edit = Edit();
    const std::string key = SelectedKey();
    const NodeId node = form_.CurrentNode();
    DeleteOutcome outcome = DeleteOutcome::Nothing;
    // The deletion runs as the callback given to form_.ChangeTree.
    form_.ChangeTree([&] { outcome = DeleteSelected(edit, key, node); });
    (void)outcome;
}

void ReferenceController::InsertMameInformation() {
    CatalogueEdit edit = Edit();
    const NodeId node = form_.CurrentNode();
    const LibraryInfoShown shown = qv::InsertMameInformation(edit, SelectedKey(), node);
    // Nothing is emitted unless the information was copied. makerLine points into the local shown.
    if (!shown.copied) return;
    emit titleEdited(shown.title, &shown.makerLine);
}

void ReferenceController::UpdateAll() {
    CatalogueEdit edit = Edit();
    BusyCursor busy;
    // Every title may change: shown as a rebuild.
    form_.ChangeTree([&] {
        // The Rebuild guard is held for the whole update.
        const GameTree::Rebuild rebuild(form_.Tree());
        UpdateAllFromLibrary(edit);
    });
}

}  // namespace qv
