/*
 * Tests how the main window ends a run: the quit question, whether the records are saved on exit,
 * and the window placement kept between runs. It also covers the Save command and a records file
 * that cannot be written. Each close asks through the scripted prompt, so answers are queued
 * before close() is called. The log's closing separator line shows whether the run really ended.
 * FailingSaveTest opens the window first and then points the records file under a plain file, so
 * loading succeeds and only writing fails.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>

#include "PlayFormFixture.h"

namespace qv::test {
namespace {

using PlayFormQuitTest = PlayFormFixture;

const std::string kSeparator(60, '_');

// The size test keeps the start position from going below zero. With the 60-character separator
// plus CRLF, a log shorter than 62 characters cannot end with them, and a longer log is compared
// over its last 62 characters.
bool LogEndsWithSeparator(const std::string& log) {
    return log.size() >= kSeparator.size() + 2 &&
           log.compare(log.size() - kSeparator.size() - 2, std::string::npos,
                       kSeparator + "\r\n") == 0;
}

TEST_F(PlayFormQuitTest, TheQuitQuestionDecidesAndSaveOnExitSaysWhetherTheRecordsAreWritten) {
    // Each row gives the save-on-exit option, the answer to the quit question, whether the window
    // should close, and whether games.inc should change.
    const struct { const char* name; bool saveOnExit; PromptAnswer answer; bool quits, saves; } rows[] = {
        {"no keeps the window and writes nothing", true, PromptAnswer::No, false, false},
        {"yes saves the records", true, PromptAnswer::Yes, true, true},
        {"yes without save on exit leaves them", false, PromptAnswer::Yes, true, false},
    };
    for (const auto& row : rows) {
        // Restored each round, because a save in an earlier row rewrites games.inc.
        home.Write("games.inc", GamesInc());
        program.options.SaveOnExit = row.saveOnExit;
        PlayForm& window = Open();
        QSignalSpy quits(&window, &PlayForm::quitConfirmed);
        // Taken after Open, so a No can be shown to leave the log exactly as the load left it.
        const std::string logBefore = home.Read("quorvane.log");
        // Cleared so that the count below covers only the question close() asks.
        prompt->asked.clear();
        // Queued before close(), because the question is asked during that call.
        prompt->Answer(row.answer);
        EXPECT_EQ(window.close(), row.quits) << row.name;
        EXPECT_EQ(prompt->asked.size(), 1u) << row.name;
        EXPECT_EQ(quits.count(), row.quits ? 1 : 0) << row.name;
        // The separator is written only when the run really ends.
        EXPECT_EQ(LogEndsWithSeparator(home.Read("quorvane.log")), row.quits) << row.name;
        if (!row.quits) EXPECT_EQ(home.Read("quorvane.log"), logBefore) << row.name;
        // The scan found mystery.zip and marked missile.zip missing: a save changes the file.
        EXPECT_EQ(home.Read("games.inc") != GamesInc(), row.saves) << row.name;
    }
    EXPECT_EQ(prompt->unexpected, 0);
}

TEST_F(PlayFormQuitTest, TheWindowOpensWhereItWasUnlessThatIsOffEveryScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Placed 20 and 30 pixels inside the available area, so the saved spot is on screen and not
    // maximized.
    Open().setGeometry(screen.x() + 20, screen.y() + 30, 700, 500);
    prompt->Answer(PromptAnswer::Yes);
    // Answering Yes lets the close store the placement for the next Open.
    ASSERT_TRUE(form->close());

    EXPECT_EQ(Open().geometry(), QRect(screen.x() + 20, screen.y() + 30, 700, 500));
    EXPECT_FALSE(form->isMaximized());
    // Left=-5000 lies off every screen, so the saved place is not used.
    home.Write("window.inc", "Left=-5000\r\nTop=20\r\nWidth=700\r\nHeight=500\r\nMaximized=No\r\n");
    EXPECT_GE(Open().geometry().left(), screen.left());
    EXPECT_TRUE(form->isMaximized()) << "the start-up placement instead";
}

TEST_F(PlayFormQuitTest, SaveWritesTheRecordsWithoutAsking) {
    Open();
    Command("mSave")->trigger();
    const std::string saved = home.Read("games.inc");
    EXPECT_NE(saved.find("mystery.zip\tmystery.zip"), std::string::npos);
    // The removed qbert record keeps its caret prefix through the save.
    EXPECT_NE(saved.find("^qbert.zip\tQ*bert"), std::string::npos);
    EXPECT_TRUE(prompt->asked.empty());
}

class FailingSaveTest : public PlayFormFixture {
protected:
    void SetUp() override {
        PlayFormFixture::SetUp();
        // Opened before the records path changes, so loading reads the real games.inc and only
        // writing fails.
        Open();
        // A records file inside a "folder" that is a plain file cannot be written.
        home.Write("blocked", "a file, not a folder");
        program.options.GamesFile = (home / "blocked" / "games.inc").string();
    }
};

TEST_F(FailingSaveTest, AFailedSaveOnExitAsksWhetherToQuitWithoutSaving) {
    QSignalSpy quits(form.get(), &PlayForm::quitConfirmed);
    // There are two answers for two questions: Yes to quitting, then No to quitting without
    // saving.
    prompt->Answer(PromptAnswer::Yes);
    prompt->Answer(PromptAnswer::No);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(quits.count(), 0);
    ASSERT_EQ(prompt->asked.size(), 2u);
    EXPECT_NE(prompt->asked[1].text.find("Quit without saving?"), std::string::npos);
    // There is no separator because the run did not end.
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
    // The failure is a notice with only an OK button, not a question.
    EXPECT_EQ(prompt->asked[0].buttons, PromptButtons::Ok);
    EXPECT_NE(prompt->asked[0].text.find("could not be saved"), std::string::npos);
}

}  // namespace
}  // namespace qv::test
