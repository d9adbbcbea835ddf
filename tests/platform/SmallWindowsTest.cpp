/*
 * Drives three small Qt windows with QTest mouse and key events. It covers the wait window's
 * status and cancel handling, the about window's spoken texts and its C shortcut, and the help
 * window's topics, which are backed by pages written into a temporary folder. Widgets are found by
 * object name, so renaming one in a form breaks these tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "support/TempDir.h"
#include "ui/AboutWindow.h"
#include "ui/HelpPages.h"
#include "ui/HelpWindow.h"
#include "ui/WaitWindow.h"

namespace qv::test {

namespace {
// Records a failure when the named child is absent but still returns the null pointer, so a caller
// can ASSERT on it where going on would crash.
template <typename T>
T* Child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}
}  // namespace

TEST(WaitWindow, StatusShownOnlyWhileVisibleAndCancels) {
    // The yield double counts how often the window hands control back for event processing; a
    // visible status update must do so at least once.
    NoEventYield yield;
    WaitWindow wait(&yield);
    // Hidden: loaders' progress is not shown.
    wait.ShowStatusIfVisible("Loading Options ...");
    // While the window is hidden the update is dropped and the status keeps its initial text.
    EXPECT_EQ(wait.Status(), "Loading ...");

    wait.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wait));
    wait.ShowStatusIfVisible("Initializing ...");
    EXPECT_EQ(Child<QLabel>(wait, "lblStatus")->text(), "Initializing ...");
    EXPECT_GE(yield.yields, 1);

    wait.AllowCancel(true);
    QTest::mouseClick(Child<QPushButton>(wait, "cmdCancel"), Qt::LeftButton);
    EXPECT_TRUE(wait.CancelRequested());
    wait.AllowCancel(false);
    // Switching cancelling off also clears the earlier request, so the next wait cannot inherit
    // it.
    EXPECT_FALSE(wait.CancelRequested()) << "a new wait starts uncancelled";

    // Between pieces of work the window lets its contents go; the next one gets them back.
    wait.End();
    EXPECT_FALSE(wait.isVisible());
    // After End the labelled child is gone entirely, and Begin rebuilds it with the given status.
    EXPECT_EQ(wait.findChild<QLabel*>("lblStatus"), nullptr);
    wait.Begin("Adding all MAME ROMs ... 0%", true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wait));
    EXPECT_EQ(Child<QLabel>(wait, "lblStatus")->text(), "Adding all MAME ROMs ... 0%");
    QTest::mouseClick(Child<QPushButton>(wait, "cmdCancel"), Qt::LeftButton);
    EXPECT_TRUE(wait.CancelRequested());
    EXPECT_EQ(wait.Status(), "Cancelling ...");
    wait.End();
}

TEST(AboutWindow, SpeaksLogoTextOnceOnOpeningAndClosesWithC) {
    std::vector<std::string> spoken;
    AboutWindow about([&](const std::string& text) { spoken.push_back(text); });
    const std::string logoText = about.LogoText();
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    about.hide();
    about.show();
    QTest::mouseClick(Child<QLabel>(about, "imgLogo"), Qt::LeftButton);
    QTest::mouseClick(Child<QLabel>(about, "imgMAME"), Qt::LeftButton);
    // Exactly three texts in this order across two openings and two clicks; the MAME picture adds
    // the emulator sentence.
    EXPECT_EQ(spoken, (std::vector<std::string>{logoText, logoText, AboutWindow::EmulatorSentence()}));

    QTest::keyClick(&about, Qt::Key_C);
    EXPECT_FALSE(about.isVisible());
}

TEST(HelpWindow, TopicsPickPagesOrWebSite) {
    TempDir app;
    // A fresh folder gets two pages; once the user has changed one, a second call writes nothing
    // and leaves that page as it is.
    EXPECT_EQ(EnsureHelpPages(app.path()), 2);
    // Pages the user edited stay as they are.
    app.Write("help/mame.html", "<p>my own tips</p>");
    EXPECT_EQ(EnsureHelpPages(app.path()), 0);

    std::vector<QUrl> opened;
    HelpWindow help(app.path(), nullptr, [&](const QUrl& url) { opened.push_back(url); });
    auto* browser = Child<QTextBrowser>(help, "WebBrowser1");
    ASSERT_NE(browser, nullptr);

    help.show();
    help.ShowTopic(HelpTopic::EmulatorTips);
    EXPECT_TRUE(browser->toPlainText().contains("my own tips"));

    help.ShowTopic(HelpTopic::WebSite);
    // The web-site topic goes to the injected opener rather than the browser pane, once per
    // request.
    EXPECT_EQ(opened.size(), 1u);

    QTest::mouseClick(Child<QPushButton>(help, "cmdClose"), Qt::LeftButton);
    EXPECT_FALSE(help.isVisible());
}

}  // namespace qv::test
