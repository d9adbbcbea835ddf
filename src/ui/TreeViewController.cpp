/*
 * Keeps the game tree's view choices, favourites and counts in step with the main window. The
 * constructor reads saved choices and favourites; TreeFilled adds the favourites and recent
 * folders after a rebuild, sets game facts and arranges the tree; Apply rearranges for edited
 * choices and may save them. ToggleFavourite and RefreshRecent remake one folder through
 * RemakeFolder inside the form's ChangeTree, then reselect the former current node by key. The
 * menu offer, folder opening, name copying and command forwarding act on a game node, never a
 * folder.
 */
#include "ui/TreeViewController.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include "app/DisplayText.h"
#include "app/TextFile.h"
#include "app/WindowPlacement.h"
#include "catalogue/GameTreeBuilder.h"
#include "platform/Regional.h"
#include "details/DetailsState.h"
#include "ui/GameMenu.h"
#include "ui/PlayForm.h"
#include "ui/Program.h"

namespace qv {

namespace {

// Numbers use the region's format with no decimals, e.g. shown 120 and total 4500 give something
// like "120 of 4,500 shown".
std::string ShownText(const ArrangeCounts& counts, const Regional& regional) {
    return regional.FormatNumber(counts.shown, 0) + " of " + regional.FormatNumber(counts.total, 0) + " shown";
}

}  // namespace

TreeViewController::TreeViewController(PlayForm& form, Program& program, const DetailsState& details)
    : QObject(&form), form_(form), program_(program), details_(details) {
    const std::filesystem::path windowFile = program.appFolder / kWindowPlacementFile;
    // A missing or unreadable placement file leaves the default choices.
    if (const auto bytes = ReadFileBytes(windowFile)) choices_ = ReadViewChoices(*bytes);
    if (auto read = ReadFavourites(program.appFolder / kFavouritesFile)) {
        favourites_ = std::move(*read);
    } else {
        // Saving now would replace the user's list with an empty one.
        favouritesReadable_ = false;
        program.log->WriteLog("Cannot read the favourites: " + (program.appFolder / kFavouritesFile).string());
    }

    form.ShowViewChoices(choices_);
    ShowCurrent();
}

void TreeViewController::ChangeView(const ViewChoices& edited, bool remember) {
    choices_ = edited;
    Apply(remember);
}

void TreeViewController::TreeFilled(bool rebuilt) {
    GameTree& tree = form_.Tree();
    const DateReader readDate = ReadDate();
    // After a rebuild the favourites and recent folders are added anew; otherwise only the facts
    // and the arrangement are refreshed.
    if (rebuilt) {
        const SnapshotIndex snapshots(program_.options.SnapDir);
        AddFavouritesFolder(tree, program_.gameRecords, program_.romLibrary, program_.options,
                            favourites_, snapshots);
        AddRecentFolder(tree, program_.gameRecords, program_.options, snapshots, readDate);
    }
    SetGameFacts(tree, program_.gameRecords, program_.romLibrary, &program_.audit, readDate);
    // playableOnly always follows the options, overriding whatever the stored or edited choices
    // hold.
    choices_.playableOnly = program_.options.ShowPlayableOnly;
    counts_ = ArrangeTree(tree, choices_);
    const std::vector<MakerCount> makers = MakerCounts(tree);
    form_.ShowViewChoices(choices_, &makers);
    ShowCounts();
}

void TreeViewController::Apply(bool remember) {
    choices_.playableOnly = program_.options.ShowPlayableOnly;
    GameTree& tree = form_.Tree();
    // The tree tells its view of the new arrangement.
    counts_ = ArrangeTree(tree, choices_);
    ShowCounts();
    // Without remember the arrangement lasts for this session only; a failed write is only logged.
    if (!remember) return;
    const std::string error = WriteViewChoices(program_.appFolder / kWindowPlacementFile, choices_);
    if (!error.empty()) program_.log->WriteLog("View choices not saved: " + error);
}

void TreeViewController::ShowCounts() {
    form_.SetShownText(ShownText(counts_, *program_.regional));
}

std::string TreeViewController::CurrentTag() const {
    const NodeId node = form_.CurrentNode();
    // A folder or no current row gives an empty tag, which the callers below treat as no game.
    if (node == NoNode || form_.Tree().IsFolder(node)) return {};
    return form_.Tree().Node(node).Tag;
}

void TreeViewController::ShowCurrent() {
    const std::string tag = CurrentTag();
    // The mark is offered only for a game while the favourites were readable, and checked when the
    // game is in the list.
    form_.SetFavouriteMark(!tag.empty() && favouritesReadable_, !tag.empty() && favourites_.Has(tag));
}

void TreeViewController::ToggleFavourite() {
    const std::string tag = CurrentTag();
    // Nothing changes, and the mark is shown again as the state stands.
    if (tag.empty() || !favouritesReadable_) return ShowCurrent();
    const bool now = favourites_.Toggle(tag);
    const std::string error = WriteFavourites(program_.appFolder / kFavouritesFile, favourites_);
    if (!error.empty()) {
        favourites_.Toggle(tag);  // what is shown stays what is on disk
        program_.log->WriteLog("Favourites not saved: " + error);
        program_.prompt->Inform("The favourites could not be saved.\n\n" + error, PromptIcon::Exclamation, "Quorvane");
        return ShowCurrent();
    }
    // Only the favourites folder is made again: the other folders, open or not, stay.
    RemakeFolder(kFavouritesFolder, [this](GameTree& tree, const SnapshotIndex& snapshots) {
        AddFavouritesFolder(tree, program_.gameRecords, program_.romLibrary, program_.options,
                            favourites_, snapshots);
    });
    program_.log->WriteLog(std::string(now ? "Favourite: " : "No longer a favourite: ") + tag);
}

void TreeViewController::RefreshRecent() {
    RemakeFolder(kRecentFolder, [this](GameTree& tree, const SnapshotIndex& snapshots) {
        AddRecentFolder(tree, program_.gameRecords, program_.options, snapshots, ReadDate());
    });
}

void TreeViewController::RemakeFolder(const char* key, const std::function<void(GameTree&, const SnapshotIndex&)>& add) {
    GameTree& tree = form_.Tree();
    const NodeId current = form_.CurrentNode();
    // The current node is remembered by its Key, since the removal and re-adding below may replace
    // its NodeId.
    const std::string currentKey = current != NoNode ? tree.Node(current).Key : std::string();
    form_.ChangeTree([&] {
        // The old folder goes first so the remade one does not sit beside it; facts and counts are
        // redone inside the change, so the view sees the final arrangement when enabled again.
        if (const NodeId old = tree.Find(key); old != NoNode) tree.Remove(old);
        add(tree, SnapshotIndex(program_.options.SnapDir));
        SetGameFacts(tree, program_.gameRecords, program_.romLibrary, &program_.audit, ReadDate());
        counts_ = ArrangeTree(tree, choices_);
    });
    if (!currentKey.empty()) form_.SelectKey(currentKey);
    ShowCounts();
    ShowCurrent();
}

DateReader TreeViewController::ReadDate() const {
    // The reader holds a reference to the regional settings, so it must not outlive them; text it
    // cannot read as a date gives nullopt.
    return [&regional = *program_.regional](const std::string& text) -> std::optional<std::int64_t> {
        if (const auto when = regional.ReadGeneralDate(text)) return static_cast<std::int64_t>(*when);
        return std::nullopt;
    };
}

void TreeViewController::OpenGameMenu(NodeId node, QPoint at) {
    if (node == NoNode || form_.Tree().IsFolder(node)) return;
    const std::string tag = form_.Tree().Node(node).Tag;
    const GameItem* record = program_.gameRecords.Item(tag);
    // A game counts as owned only with a record and a selected game in the details; playing also
    // needs the record marked Present.
    const bool owned = record != nullptr && !details_.selectedGameKey.empty();
    const Options& options = program_.options;
    GameMenuOffer offer;
    offer.play = owned && record->Present;
    offer.favourite = favourites_.Has(tag);
    offer.canFavourite = favouritesReadable_;
    // History and info depend only on their files existing, not on the game.
    offer.history = FileExists(options.HistoryFile);
    offer.info = FileExists(options.MameInfoFile);
    offer.screenshot = owned && !options.ScreenshotsURL.empty();
    offer.marquee = owned && !options.MarqueeURL.empty();
    offer.hide = owned && options.Edit;
    offer.hidden = record != nullptr && record->Hidden;
    offer.folder = FindArchive(program_.RomFolders(), tag).has_value();
    form_.ShowGameMenu(offer, at);
}

void TreeViewController::RunGameCommand(MenuCommand command, bool checked) {
    // Commands arriving with no game current are dropped.
    if (!CurrentTag().empty()) emit commandChosen(command, checked);
}

void TreeViewController::OpenFolder() {
    const std::string tag = CurrentTag();
    if (tag.empty()) return;
    // Opens the folder holding the archive with the desktop's default handler, e.g. an archive in
    // roms opens roms.
    if (const auto archive = FindArchive(program_.RomFolders(), tag))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(archive->parent_path().string())));
}

void TreeViewController::CopyName() {
    const NodeId node = form_.CurrentNode();
    if (node == NoNode || form_.Tree().IsFolder(node)) return;
    // The node's display text, not its tag, goes to the clipboard.
    QGuiApplication::clipboard()->setText(QString::fromStdString(DisplayUtf8(form_.Tree().Node(node).Text)));
}

}  // namespace qv
