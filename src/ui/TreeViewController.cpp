#include "ui/TreeViewController.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "app/DisplayText.h"
#include "app/TextFile.h"
#include "app/WindowPlacement.h"
#include "catalogue/GameTreeBuilder.h"
#include "platform/Regional.h"
#include "ui/ClickLabel.h"
#include "ui/DetailsPanel.h"
#include "ui/FilterRow.h"
#include "ui/GameMenu.h"
#include "details/DetailsState.h"
#include "ui/NetController.h"
#include "ui/PlayForm.h"
#include "ui/Program.h"
#include "ui/ReferenceController.h"
#include "ui/TreePane.h"

namespace qv {

namespace {

QString ShownText(const ArrangeCounts& counts, const Regional& regional) {
    return QString::fromStdString(regional.FormatNumber(counts.shown, 0) + " of " +
                                  regional.FormatNumber(counts.total, 0) + " shown");
}

}  // namespace

TreeViewController::TreeViewController(PlayForm& form, Program& program, const DetailsState& details)
    : QObject(&form), form_(form), program_(program), details_(details) {
    const std::filesystem::path windowFile = program.appFolder / kWindowPlacementFile;
    if (const auto bytes = ReadFileBytes(windowFile)) choices_ = ReadViewChoices(*bytes);
    if (auto read = ReadFavourites(program.appFolder / kFavouritesFile)) {
        favourites_ = std::move(*read);
    } else {
        // Saving now would replace the user's list with an empty one.
        favouritesReadable_ = false;
        program.log->WriteLog("Cannot read the favourites: " + (program.appFolder / kFavouritesFile).string());
    }

    TreePane& pane = form.Pane();
    row_ = new FilterRow(&pane);
    if (auto* column = qobject_cast<QVBoxLayout*>(pane.layout())) column->insertWidget(1, row_);
    connect(row_, &FilterRow::changed, this, [this] {
        row_->Read(choices_);
        Apply(true);
    });
    connect(pane.SearchBox(), &QLineEdit::textChanged, this, [this](const QString& text) {
        choices_.search = text.toStdString();
        Apply(false);
    });

    menu_ = new GameMenu(&form);
    connect(menu_, &QMenu::triggered, this, &TreeViewController::RunMenu);
    QTreeView* view = pane.View();
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);

    // Reading order: the search, the filters, then the tree; the star before the switches.
    QWidget* previous = pane.SearchButton();
    for (QWidget* next : row_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (next->focusPolicy() == Qt::NoFocus) continue;
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    QWidget::setTabOrder(previous, view);

    BuildViewMenu();
    ShowCurrent();
}

void TreeViewController::BuildViewMenu() {
    QMenu* view = form_.Menus().view;
    QAction* before = form_.Menus().mFullScreen;
    grouped_ = new QAction(QStringLiteral("View Clones &Grouped"), &form_);
    grouped_->setObjectName(QStringLiteral("mGroupClones"));
    grouped_->setCheckable(true);
    grouped_->setChecked(choices_.groupClones);
    hideClones_ = new QAction(QStringLiteral("Hide &Clones"), &form_);
    hideClones_->setObjectName(QStringLiteral("mHideClones"));
    hideClones_->setCheckable(true);
    hideClones_->setChecked(choices_.hideClones);
    QMenu* sort = new QMenu(QStringLiteral("&Sort By"), view);
    sort->setObjectName(QStringLiteral("mSortBy"));
    sortGroup_ = new QActionGroup(sort);
    const struct { SortKey key; const char* name; const char* caption; } sorts[] = {
        {SortKey::Title, "mSortTitle", "&Title"},     {SortKey::Year, "mSortYear", "&Year"},
        {SortKey::Maker, "mSortMaker", "&Maker"},     {SortKey::Plays, "mSortPlays", "&Plays"},
        {SortKey::Rating, "mSortRating", "&Rating"},  {SortKey::LastPlayed, "mSortPlayed", "&Last Played"},
    };
    for (const auto& s : sorts) {
        QAction* action = sort->addAction(QString::fromUtf8(s.caption));
        action->setObjectName(QString::fromLatin1(s.name));
        action->setCheckable(true);
        action->setChecked(choices_.sort == s.key);
        action->setData(static_cast<int>(s.key));
        sortGroup_->addAction(action);
    }
    view->insertAction(before, grouped_);
    view->insertAction(before, hideClones_);
    view->insertMenu(before, sort);
    view->insertSeparator(before);
    connect(grouped_, &QAction::triggered, this, [this](bool on) {
        choices_.groupClones = on;
        Apply(true);
    });
    connect(hideClones_, &QAction::triggered, this, [this](bool on) {
        choices_.hideClones = on;
        Apply(true);
    });
    connect(sortGroup_, &QActionGroup::triggered, this, [this](QAction* chosen) {
        choices_.sort = static_cast<SortKey>(chosen->data().toInt());
        Apply(true);
    });
}

void TreeViewController::TreeFilled(bool rebuilt) {
    GameTree& tree = form_.Tree();
    const Regional& regional = *program_.regional;
    const DateReader readDate = [&regional](const std::string& text) -> std::optional<std::int64_t> {
        if (const auto when = regional.ReadGeneralDate(text)) return static_cast<std::int64_t>(*when);
        return std::nullopt;
    };
    if (rebuilt) {
        const SnapshotIndex snapshots(program_.options.SnapDir);
        AddFavouritesFolder(tree, program_.gameRecords, program_.romLibrary, program_.options,
                            favourites_, snapshots);
        AddRecentFolder(tree, program_.gameRecords, program_.options, snapshots, readDate);
    }
    SetGameFacts(tree, program_.gameRecords, program_.romLibrary, &program_.audit, readDate);
    choices_.playableOnly = program_.options.ShowPlayableOnly;
    counts_ = ArrangeTree(tree, choices_);
    row_->Show(choices_, MakerCounts(tree));
    ShowCounts();
}

void TreeViewController::Apply(bool remember) {
    choices_.playableOnly = program_.options.ShowPlayableOnly;
    GameTree& tree = form_.Tree();
    // The tree tells its view of the new arrangement.
    counts_ = ArrangeTree(tree, choices_);
    ShowCounts();
    if (!remember) return;
    const std::string error = WriteViewChoices(program_.appFolder / kWindowPlacementFile, choices_);
    if (!error.empty()) program_.log->WriteLog("View choices not saved: " + error);
}

void TreeViewController::ShowCounts() {
    row_->SetShownText(ShownText(counts_, *program_.regional));
}

std::string TreeViewController::CurrentTag() const {
    const NodeId node = form_.CurrentNode();
    if (node == NoNode || form_.Tree().IsFolder(node)) return {};
    return form_.Tree().Node(node).Tag;
}

void TreeViewController::ShowCurrent() {
    const std::string tag = CurrentTag();
    form_.SetFavouriteMark(!tag.empty() && favouritesReadable_, !tag.empty() && favourites_.Has(tag));
}

void TreeViewController::ToggleFavourite() {
    const std::string tag = CurrentTag();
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
    GameTree& tree = form_.Tree();
    const NodeId current = form_.CurrentNode();
    const std::string currentKey = current != NoNode ? tree.Node(current).Key : std::string();
    form_.ChangeTree([&] {
        if (const NodeId old = tree.Find(kFavouritesFolder); old != NoNode) tree.Remove(old);
        AddFavouritesFolder(tree, program_.gameRecords, program_.romLibrary, program_.options,
                            favourites_, SnapshotIndex(program_.options.SnapDir));
        SetGameFacts(tree, program_.gameRecords, program_.romLibrary, &program_.audit,
                     [this](const std::string& text) -> std::optional<std::int64_t> {
                         if (const auto when = program_.regional->ReadGeneralDate(text)) return *when;
                         return std::nullopt;
                     });
        counts_ = ArrangeTree(tree, choices_);
    });
    if (!currentKey.empty()) form_.SelectKey(currentKey);
    ShowCounts();
    ShowCurrent();
    program_.log->WriteLog(std::string(now ? "Favourite: " : "No longer a favourite: ") + tag);
}

bool TreeViewController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        QTreeView* view = form_.Pane().View();
        const bool keyboard = menuEvent->reason() == QContextMenuEvent::Keyboard;
        const QPoint pos = watched == view ? view->viewport()->mapFrom(view, menuEvent->pos()) : menuEvent->pos();
        OpenGameMenu(pos, keyboard);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TreeViewController::OpenGameMenu(const QPoint& viewportPos, bool keyboard) {
    TreePane& pane = form_.Pane();
    QTreeView* view = pane.View();
    QModelIndex index = keyboard ? view->currentIndex() : view->indexAt(viewportPos);
    const NodeId node = pane.Model().NodeOf(index);
    if (node == NoNode || form_.Tree().IsFolder(node)) return;
    if (view->currentIndex() != index) view->setCurrentIndex(index);  // the panel shows the game
    const std::string tag = form_.Tree().Node(node).Tag;
    const GameItem* record = program_.gameRecords.Item(tag);
    const bool owned = record != nullptr && !details_.selectedGameKey.empty();
    const Options& options = program_.options;
    GameMenuOffer offer;
    offer.play = owned && record->Present;
    offer.favourite = favourites_.Has(tag);
    offer.history = FileExists(options.HistoryFile);
    offer.info = FileExists(options.MameInfoFile);
    offer.screenshot = owned && !options.ScreenshotsURL.empty();
    offer.marquee = owned && !options.MarqueeURL.empty();
    offer.hide = owned && options.Edit;
    offer.hidden = record != nullptr && record->Hidden;
    offer.folder = FindArchive(program_.RomFolders(), tag).has_value();
    menu_->Offer(offer);
    menu_->favourite->setEnabled(favouritesReadable_);
    const QRect at = view->visualRect(index);
    menu_->popup(view->viewport()->mapToGlobal(keyboard ? at.bottomLeft() : viewportPos));
}

void TreeViewController::RunMenu(QAction* chosen) {
    if (CurrentTag().empty()) return;
    if (const auto command = GameMenu::CommandOf(chosen)) emit commandChosen(*command, chosen->isChecked());
}

void TreeViewController::OpenFolder() {
    const std::string tag = CurrentTag();
    if (tag.empty()) return;
    if (const auto archive = FindArchive(program_.RomFolders(), tag))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(archive->parent_path().string())));
}

void TreeViewController::CopyName() {
    const NodeId node = form_.CurrentNode();
    if (node == NoNode || form_.Tree().IsFolder(node)) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(DisplayUtf8(form_.Tree().Node(node).Text)));
}

}  // namespace qv
