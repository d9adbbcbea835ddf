#include <QLabel>
#include <QPushButton>
#include <QTimer>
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
        o.MamePath = (emulatorDir_.path()).string() + "/";
        o.LiveUpdateURL = server_.Base() + "files";
        o.CheatsFile = (home / "dat" / "Cheat.DAT").string();
        o.HistoryFile = (home / "dat" / "history.dat").string();
        home.Write("dat/history.dat", "old history");
    }
    void WithWindow(const std::function<void(QWidget&)>& work) {
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String("Update") && top->isVisible()) {
                    work(*top);
                    top->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
                }
        });
        Command("mUpdate")->trigger();
    }
    static QTreeWidgetItem* Row(QWidget& window, const char* key) {
        auto* list = window.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        const auto found = list->findItems(QString::fromLatin1(key), Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    static QString Label(QWidget& window, const char* name) {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    TempDir emulatorDir_;
};

TEST_F(LiveUpdateTest, CheckThenDownloadTickedFiles) {
    bool opened = false;
    WithWindow([&](QWidget& window) {
        opened = true;
        EXPECT_EQ(window.windowTitle(), "Internet Update");
        EXPECT_EQ(window.findChild<QTreeWidget*>(QStringLiteral("ListView1"))->topLevelItemCount(), 8);
        window.findChild<QPushButton*>(QStringLiteral("cmdCheck"))->click();
        ASSERT_NE(Row(window, "cheat.dat"), nullptr);
        EXPECT_EQ(Row(window, "cheat.dat")->text(2), "0.79");
        EXPECT_EQ(Row(window, "history.dat")->text(2), "0.80");
        EXPECT_EQ(Row(window, "mamepp.exe")->text(1), "#N/A");
        for (const char* key : {"history.dat", "cheat.dat", "mamepp.exe", "hiscore.dat"})
            Row(window, key)->setCheckState(0, Qt::Checked);
        window.findChild<QPushButton*>(QStringLiteral("cmdDownload"))->click();
        EXPECT_EQ(Label(window, "Label1"), "Not downloaded: cheat.dat (see the activity log)");
        EXPECT_EQ(Label(window, "Label2"),
                  "mamepp.exe, hiscore.dat: installed by the system's package manager here, not "
                  "downloaded.");
        EXPECT_TRUE(Row(window, "history.dat")->text(1).startsWith("0.80")) << "re-read";
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(home.Read("dat/history.dat"),
              "## Revision: 0.80 Last update: 2004-03-17\r\n$info=pacman\r\n");
    EXPECT_FALSE(std::filesystem::exists(home / "dat/cheat.dat"));
    EXPECT_TRUE(std::filesystem::is_empty(emulatorDir_.path()));
    EXPECT_EQ(home.Read("logs/updates.txt"), "cheat.dat, 0.79 \r\nhistory.dat,0.80\r\n");
    EXPECT_TRUE(prompt->asked.empty());
}

TEST_F(LiveUpdateTest, CheckFailuresGiveTheirMessagesOnly) {
    struct Case { const char* name; std::string url; std::vector<std::string> boxes; };
    const Case cases[] = {
        {"empty answer", server_.Base() + "emptysite", {"Error: Could not retrieve update information"}},
        {"html page", server_.Base() + "htmlsite/", {"Error, bad url or something ..."}},
        {"host not resolved", "no-such-host.invalid/files",
         {"Error, could not download file.\r\nMust be online."}},
    };
    for (const Case& row : cases) {
        prompt->asked.clear();
        program.options.LiveUpdateURL = row.url;
        WithWindow([&](QWidget& window) {
            window.findChild<QPushButton*>(QStringLiteral("cmdCheck"))->click();
            QTreeWidgetItem* cheat = Row(window, "cheat.dat");
            EXPECT_EQ(cheat ? cheat->text(2) : QString(), "Unknown") << row.name;
        });
        std::vector<std::string> boxes;
        for (const auto& question : prompt->asked) boxes.push_back(question.text);
        EXPECT_EQ(boxes, row.boxes) << row.name;
    }
}

}  // namespace
}  // namespace qv::test
