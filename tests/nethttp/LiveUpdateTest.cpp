/*
 * Drives the Update window, opened from the main menu, against the files the local Python server
 * publishes. SetUp points the live-update address, the emulator folder and the support-file paths
 * at the test's own folders. It also seeds an old history.dat for the download to replace.
 * WithWindow sets up the callback before it triggers the menu command, runs the test's checks
 * inside the open window, then closes it with its Close button. Row finds a file's line in the
 * window's list by its exact name.
 */
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "nethttp/NetWindowFixture.h"

namespace qv::test {
namespace {

// The Update window opened from the menu; `work` runs while it is open, then it closes.
class LiveUpdateTest : public NetWindowFixture {
protected:
    void SetUp() override {
        NetWindowFixture::SetUp();
        Options& o = program.options;
        o.MamePath = emulatorDir_.path().string() + "/";
        // This folder publishes updates.txt and history.dat but no cheat.dat, so cheat.dat's
        // download fails below.
        o.LiveUpdateURL = Python() + "files";
        o.CheatsFile = (home / "dat" / "Cheat.DAT").string();
        o.HistoryFile = (home / "dat" / "history.dat").string();
        home.Write("dat/history.dat", "old history");
    }
    void WithWindow(const std::function<void(QWidget&)>& work) {
        WhenOpen("Update", [&](QWidget& window) {
            work(window);
            // This runs after work even when an ASSERT inside work returns early, so the window
            // still closes.
            Find<QPushButton>(&window, "cmdClose")->click();
        });
        Command("mUpdate")->trigger();
    }
    static QTreeWidgetItem* Row(QWidget& window, const char* key) {
        const auto found = Find<QTreeWidget>(&window, "ListView1")->findItems(key, Qt::MatchExactly, 0);
        // Returns null when the file has no line, so callers can test for it instead of
        // dereferencing it.
        return found.isEmpty() ? nullptr : found.first();
    }
    TempDir emulatorDir_;
};

TEST_F(LiveUpdateTest, CheckThenDownloadTickedFiles) {
    bool opened = false;
    WithWindow([&](QWidget& window) {
        opened = true;
        Find<QPushButton>(&window, "cmdCheck")->click();
        ASSERT_NE(Row(window, "cheat.dat"), nullptr);
        EXPECT_EQ(Row(window, "cheat.dat")->text(2), "0.79");
        EXPECT_EQ(Row(window, "history.dat")->text(2), "0.80");
        EXPECT_EQ(Row(window, "mamepp.exe")->text(1), "#N/A");
        for (const char* key : {"history.dat", "cheat.dat", "mamepp.exe", "hiscore.dat"})
            Row(window, key)->setCheckState(0, Qt::Checked);
        Find<QPushButton>(&window, "cmdDownload")->click();
        // Only cheat.dat counts as a failure: history.dat downloaded, and the other two are
        // reported under Label2.
        EXPECT_EQ(Find<QLabel>(&window, "Label1")->text(), "Not downloaded: cheat.dat (see the activity log)");
        EXPECT_EQ(Find<QLabel>(&window, "Label2")->text(),
                  "mamepp.exe, hiscore.dat: installed by the system's package manager here, not downloaded.");
        EXPECT_TRUE(Row(window, "history.dat")->text(1).startsWith("0.80")) << "re-read";
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(home.Read("dat/history.dat"), "## Revision: 0.80 Last update: 2004-03-17\r\n$info=pacman\r\n");
    EXPECT_FALSE(std::filesystem::exists(home / "dat/cheat.dat"));
    // Nothing was written to the emulator folder, because mamepp.exe and hiscore.dat were only
    // reported.
    EXPECT_TRUE(std::filesystem::is_empty(emulatorDir_.path()));
    // The fetched list is kept byte for byte, including the space before its first line break.
    EXPECT_EQ(home.Read("logs/updates.txt"), "cheat.dat, 0.79 \r\nhistory.dat,0.80\r\n");
    EXPECT_TRUE(prompt->asked.empty());
}

TEST_F(LiveUpdateTest, CheckFailuresGiveTheirMessagesOnly) {
    struct Case { const char* name; std::string url; std::vector<std::string> boxes; };
    const Case cases[] = {
        {"empty answer", Python() + "emptysite", {"Error: Could not retrieve update information"}},
        {"html page", Python() + "htmlsite/", {"Error, bad url or something ..."}},
        {"host not resolved", "no-such-host.invalid/files", {"Error, could not download file.\r\nMust be online."}},
    };
    for (const Case& row : cases) {
        // Cleared for each case so that each one compares only its own boxes.
        prompt->asked.clear();
        program.options.LiveUpdateURL = row.url;
        WithWindow([&](QWidget& window) {
            Find<QPushButton>(&window, "cmdCheck")->click();
            QTreeWidgetItem* cheat = Row(window, "cheat.dat");
            // A missing line compares as an empty string, so the check fails under the case's name
            // instead of crashing.
            EXPECT_EQ(cheat ? cheat->text(2) : QString(), "Unknown") << row.name;
        });
        std::vector<std::string> boxes;
        for (const auto& question : prompt->asked) boxes.push_back(question.text);
        EXPECT_EQ(boxes, row.boxes) << row.name;
    }
}

}  // namespace
}  // namespace qv::test
