/*
 * Builds the main window's File, Edit, View and Help menus with named actions and keeps a pointer
 * to each action in a MainMenus value. Build must run first; PutInBar then installs the menus, and
 * AllCommands and EditingCommands return lists over the stored pointers. Every action gets an
 * object name, so it can be found by name. The sort entries sit in an action group and carry their
 * SortKey as data.
 */
#include "ui/MainMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "catalogue/TreeArrangement.h"

namespace qv {

namespace {

// Creates an action owned by owner rather than by the menu, named from the Latin-1 name and
// captioned from the UTF-8 caption, and appends it to the menu.
QAction* Command(QMenu* menu, QObject* owner, const char* name, const char* caption) {
    auto* action = new QAction(QString::fromUtf8(caption), owner);
    action->setObjectName(QString::fromLatin1(name));
    menu->addAction(action);
    return action;
}

// Menus start as children of window; an & in the caption marks the access key.
QMenu* Menu(QWidget* window, const char* name, const char* caption) {
    auto* menu = new QMenu(QString::fromUtf8(caption), window);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

}  // namespace

MainMenus MainMenus::Build(QWidget* window, QObject* owner) {
    MainMenus m;
    m.file = Menu(window, "mFile", "&File");
    m.mSave = Command(m.file, owner, "mSave", "&Save ROM Information");
    m.mVoice = Command(m.file, owner, "mVoice", "Use &Voice");
    m.mVoice->setCheckable(true);
    m.mVoice->setChecked(true);
    m.mConfig = Command(m.file, owner, "mConfig", "&Options ...");
    m.mUpdate = Command(m.file, owner, "mUpdate", "Internet &Update ...");
    m.mDownloadSnaps = Command(m.file, owner, "mDownloadSnaps", "&Download Screenshots");
    m.mMAMEConf = Command(m.file, owner, "mMAMEConf", "&Initialize MAME");
    m.mSafeMode = Command(m.file, owner, "mSafeMode", "Safe &Mode");
    m.mSafeMode->setCheckable(true);
    m.file->addSeparator();
    m.mBuildLibrary = Command(m.file, owner, "mBuildLibrary", "Build ROM &Library from MAME");
    m.mVerifyRoms = Command(m.file, owner, "mVerifyRoms", "Verify &ROMs");
    m.mVerifyAll = Command(m.file, owner, "mVerifyAll", "Verify &All ROMs Again");
    m.file->addSeparator();
    m.mExit = Command(m.file, owner, "mExit", "E&xit");

    m.edit = Menu(window, "mEdit", "&Edit");
    m.mRefresh = Command(m.edit, owner, "mRefresh", "&Refresh");
    m.mRename = Command(m.edit, owner, "mRename", "Rena&me");
    m.mDelete = Command(m.edit, owner, "mDelete", "&Delete");
    m.edit->addSeparator();
    m.mNotes = Command(m.edit, owner, "mNotes", "Edit Game &Notes");
    m.mHistory = Command(m.edit, owner, "mHistory", "View Game &History");
    m.mLog = Command(m.edit, owner, "mLog", "View Game &Log File");
    m.mScreenshot = Command(m.edit, owner, "mScreenshot", "View Game &Screenshot");
    m.edit->addSeparator();
    m.mInsertInfo = Command(m.edit, owner, "mInsertInfo", "&Insert MAME Information");
    m.mUpdateAll = Command(m.edit, owner, "mUpdateAll", "&Update MAME Info for All ROMs");
    m.edit->addSeparator();
    m.mDownloadRoms = Command(m.edit, owner, "mDownloadRoms", "Download R&OMs ...");

    m.view = Menu(window, "mView", "&View");
    m.mViewHidden = Command(m.view, owner, "mViewHidden", "View My &Hidden ROMs");
    m.mViewHidden->setCheckable(true);
    m.mViewWorking = Command(m.view, owner, "mViewWorking", "View My &Working ROMs Only");
    m.mViewWorking->setCheckable(true);
    m.mViewPlayable = Command(m.view, owner, "mViewPlayable", "View &Playable Only");
    m.mViewPlayable->setCheckable(true);
    m.view->addSeparator();
    m.mViewAll = Command(m.view, owner, "mViewAll", "&Add All Emulated Games");
    m.view->addSeparator();
    m.mGroupClones = Command(m.view, owner, "mGroupClones", "View Clones &Grouped");
    m.mGroupClones->setCheckable(true);
    m.mHideClones = Command(m.view, owner, "mHideClones", "Hide &Clones");
    m.mHideClones->setCheckable(true);
    // addMenu puts the submenu's own action into View, which is why AllCommands lists Sort By but
    // not the sort entries inside it.
    m.mSortBy = m.view->addMenu(QStringLiteral("&Sort By"));
    m.mSortBy->setObjectName(QStringLiteral("mSortBy"));
    // A QActionGroup is exclusive by default, so checking one sort key unchecks the others. The
    // group and its actions are children of the submenu, not of owner.
    m.sortKeys = new QActionGroup(m.mSortBy);
    const struct { SortKey key; const char* name; const char* caption; } sorts[] = {
        {SortKey::Title, "mSortTitle", "&Title"},     {SortKey::Year, "mSortYear", "&Year"},
        {SortKey::Maker, "mSortMaker", "&Maker"},     {SortKey::Plays, "mSortPlays", "&Plays"},
        {SortKey::Rating, "mSortRating", "&Rating"},  {SortKey::LastPlayed, "mSortPlayed", "&Last Played"},
    };
    for (const auto& s : sorts) {
        QAction* action = Command(m.mSortBy, m.mSortBy, s.name, s.caption);
        action->setCheckable(true);
        // The key is stored as its int value, so it can be read back from the action as an int and
        // cast to SortKey.
        action->setData(static_cast<int>(s.key));
        m.sortKeys->addAction(action);
    }
    m.view->addSeparator();
    m.mFullScreen = Command(m.view, owner, "mFullScreen", "&Full Screen");
    m.mCabinet = Command(m.view, owner, "mCabinet", "Ca&binet");
    m.mCabinet->setCheckable(true);
    m.mNormal = Command(m.view, owner, "mNormal", "&Normal");
    m.mMinimize = Command(m.view, owner, "mMinimize", "&Minimize");

    m.help = Menu(window, "mHelpMenu", "&Help");
    m.mHelp = Command(m.help, owner, "mHelp", "Quorvane &Help");
    m.mMAMEHelp = Command(m.help, owner, "mMAMEHelp", "MAME &Tips");
    m.help->addSeparator();
    m.mAbout = Command(m.help, owner, "mAbout", "&About Quorvane");

    // The desktop's usual keys. Refresh (F5) rescans the ROM folders into the records in
    // memory, so pressing it loses no unsaved change.
    m.mSave->setShortcut(QKeySequence::Save);
    m.mExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m.mHelp->setShortcut(QKeySequence(Qt::Key_F1));
    m.mRefresh->setShortcut(QKeySequence(Qt::Key_F5));
    return m;
}

void MainMenus::PutInBar(QMenuBar& bar) const {
    // Needs Build to have run first, because every menu pointer is dereferenced.
    for (QMenu* menu : {file, edit, view, help}) bar.addMenu(menu);
}

QList<QAction*> MainMenus::AllCommands() const {
    QList<QAction*> all;
    // Walks the menus as they stand now, so actions added after Build are included. Separators are
    // skipped, and a submenu counts as its single menu action.
    for (QMenu* menu : {file, edit, view, help})
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) all << action;
    return all;
}

QList<QAction*> MainMenus::EditingCommands() const {
    // The list is fixed rather than taken from the menus, so a new editing command is included
    // only once it is named here.
    return {mSave, mConfig, mMAMEConf, mRename, mDelete, mInsertInfo, mUpdateAll, mBuildLibrary};
}

}  // namespace qv
