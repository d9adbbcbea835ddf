#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>

#include "PlayFormFixture.h"

namespace qv::test {
namespace {

using PlayFormQuitTest = PlayFormFixture;

const std::string kSeparator(60, '_');

bool LogEndsWithSeparator(const std::string& log) {
    return log.size() >= kSeparator.size() + 2 &&
           log.compare(log.size() - kSeparator.size() - 2, std::string::npos,
                       kSeparator + "\r\n") == 0;
}

TEST_F(PlayFormQuitTest, TheQuitQuestionAnsweredNoKeepsTheWindowAndWritesNothing) {
    PlayForm& window = Open();
    QSignalSpy quits(&window, &PlayForm::quitConfirmed);
    const std::string logBefore = home.Read("quorvane.log");
    prompt->Answer(PromptAnswer::No);
    EXPECT_FALSE(window.close());
    ASSERT_EQ(prompt->asked.size(), 1u);
    EXPECT_EQ(prompt->asked[0].text, "Are you sure you want to quit?");
    EXPECT_EQ(prompt->asked[0].buttons, PromptButtons::YesNo);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(quits.count(), 0);
    EXPECT_EQ(home.Read("games.inc"), GamesInc());
    EXPECT_EQ(home.Read("quorvane.log"), logBefore);
}

TEST_F(PlayFormQuitTest, TheWindowOpensWhereItWasUnlessThatIsOffEveryScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Open().setGeometry(screen.x() + 20, screen.y() + 30, 700, 500);
    prompt->Answer(PromptAnswer::Yes);
    ASSERT_TRUE(form->close());
    EXPECT_NE(home.Read("window.inc").find("Width=700\r\n"), std::string::npos);
    EXPECT_EQ(home.Read("config.inc").find("Width"), std::string::npos) << "not a setting";

    EXPECT_EQ(Open().geometry(), QRect(screen.x() + 20, screen.y() + 30, 700, 500));
    EXPECT_FALSE(form->isMaximized());
    home.Write("window.inc", "Left=-5000\r\nTop=20\r\nWidth=700\r\nHeight=500\r\nMaximized=No\r\n");
    EXPECT_GE(Open().geometry().left(), screen.left());
    EXPECT_TRUE(form->isMaximized()) << "the start-up placement instead";
}

TEST_F(PlayFormQuitTest, YesSavesTheRecordsWhenSaveOnExitIsSet) {
    PlayForm& window = Open();
    QSignalSpy quits(&window, &PlayForm::quitConfirmed);
    prompt->Answer(PromptAnswer::Yes);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(quits.count(), 1);
    const std::string saved = home.Read("games.inc");
    // The scan's new archive and the missing game now marked not working reach the file.
    EXPECT_NE(saved.find("mystery.zip\tmystery.zip"), std::string::npos);
    EXPECT_NE(saved.find("missile.zip\tMissile Command\t\tFalse"), std::string::npos);
    EXPECT_TRUE(LogEndsWithSeparator(home.Read("quorvane.log")));
    EXPECT_EQ(prompt->unexpected, 0);
}

TEST_F(PlayFormQuitTest, SaveWritesTheRecordsAndYesWithoutSaveOnExitLeavesTheFileAlone) {
    program.options.SaveOnExit = false;
    PlayForm& window = Open();
    Command("mSave")->trigger();
    const std::string saved = home.Read("games.inc");
    EXPECT_NE(saved.find("mystery.zip\tmystery.zip"), std::string::npos);
    EXPECT_NE(saved.find("^qbert.zip\tQ*bert"), std::string::npos);
    EXPECT_TRUE(prompt->asked.empty());
    home.Write("games.inc", GamesInc());
    prompt->Answer(PromptAnswer::Yes);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(home.Read("games.inc"), GamesInc());
    EXPECT_TRUE(LogEndsWithSeparator(home.Read("quorvane.log")));
}

class FailingSaveTest : public PlayFormFixture {
protected:
    void SetUp() override {
        PlayFormFixture::SetUp();
        Open();
        // A records file inside a "folder" that is a plain file cannot be written.
        home.Write("blocked", "a file, not a folder");
        program.options.GamesFile = (home / "blocked" / "games.inc").string();
    }
};

TEST_F(FailingSaveTest, AFailedSaveOnExitAsksWhetherToQuitWithoutSaving) {
    QSignalSpy quits(form.get(), &PlayForm::quitConfirmed);
    prompt->Answer(PromptAnswer::Yes);
    prompt->Answer(PromptAnswer::No);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(quits.count(), 0);
    ASSERT_EQ(prompt->asked.size(), 2u);
    EXPECT_NE(prompt->asked[1].text.find("could not be saved"), std::string::npos);
    EXPECT_NE(prompt->asked[1].text.find("Quit without saving?"), std::string::npos);
    EXPECT_NE(home.Read("quorvane.log").find(" *** "), std::string::npos);
    EXPECT_FALSE(LogEndsWithSeparator(home.Read("quorvane.log")));

    prompt->Answer(PromptAnswer::Yes);  // asked again, this time the user accepts
    prompt->Answer(PromptAnswer::Yes);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(quits.count(), 1);
    EXPECT_TRUE(LogEndsWithSeparator(home.Read("quorvane.log")));
}

TEST_F(FailingSaveTest, SaveCommandReportsAFailureInAQuorvaneMessage) {
    Command("mSave")->trigger();
    ASSERT_EQ(prompt->asked.size(), 1u);
    EXPECT_EQ(prompt->asked[0].buttons, PromptButtons::Ok);
    EXPECT_NE(prompt->asked[0].text.find("could not be saved"), std::string::npos);
}

}  // namespace
}  // namespace qv::test
