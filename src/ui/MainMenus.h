#pragma once
#include <QList>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;

namespace qv {

// The main window's four menus with their commands, in their fixed order.
struct MainMenus {
    QMenu* file = nullptr;
    QMenu* edit = nullptr;
    QMenu* view = nullptr;
    QMenu* help = nullptr;

    // &File
    QAction* mSave = nullptr;
    QAction* mVoice = nullptr;
    QAction* mConfig = nullptr;
    QAction* mUpdate = nullptr;
    QAction* mDownloadSnaps = nullptr;
    QAction* mMAMEConf = nullptr;
    QAction* mSafeMode = nullptr;
    QAction* mBuildLibrary = nullptr;
    QAction* mVerifyRoms = nullptr;
    QAction* mVerifyAll = nullptr;
    QAction* mExit = nullptr;
    // &Edit
    QAction* mRefresh = nullptr;
    QAction* mRename = nullptr;
    QAction* mDelete = nullptr;
    QAction* mNotes = nullptr;
    QAction* mHistory = nullptr;
    QAction* mLog = nullptr;
    QAction* mScreenshot = nullptr;
    QAction* mInsertInfo = nullptr;
    QAction* mUpdateAll = nullptr;
    QAction* mDownloadRoms = nullptr;
    // &View
    QAction* mViewHidden = nullptr;
    QAction* mViewWorking = nullptr;
    QAction* mViewPlayable = nullptr;
    QAction* mViewAll = nullptr;
    QAction* mGroupClones = nullptr;
    QAction* mHideClones = nullptr;
    QMenu* mSortBy = nullptr;
    QActionGroup* sortKeys = nullptr;  // its entries carry the SortKey as data
    QAction* mFullScreen = nullptr;
    QAction* mCabinet = nullptr;  // checked while the Cabinet view is on
    QAction* mNormal = nullptr;
    QAction* mMinimize = nullptr;
    // &Help
    QAction* mHelp = nullptr;
    QAction* mMAMEHelp = nullptr;
    QAction* mAbout = nullptr;

    // Creates the four menus, owned by the window until a menu bar takes them (PutInBar);
    // actions are children of owner.
    static MainMenus Build(QWidget* window, QObject* owner);
    // File, Edit, View and Help in that order, as titles of the bar.
    void PutInBar(QMenuBar& bar) const;

    // Every command of the four menus, in menu order (also those added after Build).
    QList<QAction*> AllCommands() const;

    // The commands that editing switched off (Edit = No) makes unavailable.
    QList<QAction*> EditingCommands() const;
};

}  // namespace qv
