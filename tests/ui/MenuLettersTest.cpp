// Alt letters: every menu title of the bar and every command of each menu has exactly one, and
// no two share a letter where they are chosen together. Alt+letter, letter reaches a command.
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <map>

#include "PlayFormFixture.h"

namespace qv::test {
namespace {

// The letters marked by a single "&" ("&&" is a literal ampersand), upper-cased.
QString AltLetters(const QString& caption) {
    QString letters;
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] != QLatin1Char('&')) letters += caption[i + 1].toUpper();
        ++i;
    }
    return letters;
}

// One line per fault among `actions` (a menu's commands or the bar's titles), walking submenus.
void CheckLetters(const QString& where, const QList<QAction*>& actions, QStringList& faults) {
    std::map<QChar, QString> taken;
    for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        const QString caption = action->text();
        const QString letters = AltLetters(caption);
        if (letters.size() != 1 || !letters[0].isLetterOrNumber()) {
            faults << where + ": \"" + caption + "\" has " + QString::number(letters.size()) + " Alt letters";
        } else if (const auto [it, fresh] = taken.emplace(letters[0], caption); !fresh) {
            faults << where + ": \"" + caption + "\" and \"" + it->second + "\" share " + letters;
        }
        if (QMenu* sub = action->menu(); sub && where != QLatin1String("bar"))
            CheckLetters(where + " > " + caption, sub->actions(), faults);
    }
}

using MenuLettersTest = PlayFormFixture;

TEST_F(MenuLettersTest, EveryMenuTitleAndCommandHasItsOwnAltLetterWithEditingOnAndOff) {
    for (const bool editing : {true, false}) {
        program.options.Edit = editing;
        OpenWithPanel();
        QStringList faults;
        form->ShowMenuBar(true);
        QMenuBar* bar = form->menuBar();
        CheckLetters(QStringLiteral("bar"), bar->actions(), faults);
        int commands = 0;
        for (QAction* title : bar->actions()) {
            CheckLetters(title->text(), title->menu()->actions(), faults);
            for (QAction* action : title->menu()->actions()) commands += !action->isSeparator();
        }
        EXPECT_EQ(bar->actions().size(), 4) << "File, Edit, View, Help";
        EXPECT_GE(commands, 28) << "the walk reached the commands";
        EXPECT_TRUE(faults.isEmpty()) << "Edit=" << editing << "\n" << faults.join('\n').toStdString();
        EXPECT_EQ(Command("mNotes")->text(), editing ? "Edit Game &Notes" : "View Game &Notes");
    }
}

// The letters work from the keyboard: Alt and the menu's letter open it, the command's letter
// chooses the command.
TEST_F(MenuLettersTest, AltLetterThenCommandLetterChoosesTheCommand) {
    Open();
    form->show();
    form->ShowMenuBar(true);
    form->activateWindow();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    const struct { Qt::Key menu; Qt::Key command; const char* action; } rows[] = {
        {Qt::Key_F, Qt::Key_M, "mSafeMode"},     // Safe Mode
        {Qt::Key_V, Qt::Key_W, "mViewWorking"},  // View My Working ROMs Only
        {Qt::Key_E, Qt::Key_R, "mRefresh"},
    };
    for (const auto& row : rows) {
        QSignalSpy chosen(Command(row.action), &QAction::triggered);
        QTest::keyClick(form, row.menu, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << row.action << ": Alt+letter opened no menu";
        QTest::keyClick(popup, row.command);
        EXPECT_EQ(chosen.count(), 1) << row.action;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << row.action << ": the menu stayed open";
    }
}

}  // namespace
}  // namespace qv::test
