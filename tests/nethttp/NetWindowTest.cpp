/*
 * Tests the main window's network commands against the site's python and nginx servers: single
 * pictures from the panel icons, the bulk screenshot download, browsing a ROM server's index page
 * and downloading archives, and the live update window. The fixture points the picture options at
 * the python server, then opens the form with a road controller, a reference controller and a
 * NetController that share its process launcher, HTTP client and wait window. Modal dialogs are
 * driven through WhenOpen, which must be called before the command that opens the dialog. Every
 * message box lands in prompt->asked, which the tests count and read.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "nethttp/NetFixture.h"
#include "platform/PosixProcessLauncher.h"
#include "ui/NetController.h"
#include "ui/PlayFormFixture.h"
#include "ui/WaitWindow.h"

namespace qv::test {
namespace {

// The main window with its controllers, pictures published by the site's python server.
class NetWindowTest : public PlayFormFixture {
protected:
    // The options are filled in before Open builds the controllers.
    void SetUp() override {
        PlayFormFixture::SetUp();
        Options& o = program.options;
        o.ScreenshotsURL = Python() + "snap/";
        o.MarqueeURL = Python() + "snap";
        o.MarqueeDir = (home / "marquee").string();
        Open([this](PlayForm& form) {
            road = new GameRoadController(form, program, speech, processes_);
            ReferenceController* reference = AttachReference(form, program, *road);
            net_ = new NetController(form, program, *road, *reference, &wait_, http_, processes_);
        });
        // Because this assertion sits in SetUp, a server that failed to start stops each test
        // before its body runs.
        ASSERT_TRUE(Site().python.Ok() && Site().nginx.Ok()) << "the site's servers did not start";
    }
    static std::string Python() { return Site().python.Base(); }

    // Runs `work` on the modal window `name` once the next command has opened it.
    static void WhenOpen(const char* name, const std::function<void(QWidget&)>& work) {
        // A zero-delay timer fires at the next pass of the event loop, which is the dialog's own
        // modal loop once the command has opened it; a window must match by object name and be
        // visible, and if none does, `work` never runs.
        QTimer::singleShot(0, [=] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String(name) && top->isVisible()) work(*top);
        });
    }
    // "Download ROMs ...": the dialog filled in with the address and credentials, then `button`.
    void Browse(const std::string& url, const char* button, const char* user = "", const char* password = "") {
        // The lambda keeps copies of the address and of the credential pointers.
        WhenOpen("ROMURL", [=](QWidget& dialog) {
            Find<QLineEdit>(&dialog, "txtURL")->setText(QString::fromStdString(url));
            Find<QLineEdit>(&dialog, "txtUser")->setText(user);
            Find<QLineEdit>(&dialog, "txtPassword")->setText(password);
            // The button ends the dialog, so the trigger below returns.
            Find<QPushButton>(&dialog, button)->click();
        });
        // Triggering after WhenOpen matters: the timer has to be queued before the modal loop
        // starts.
        Command("mDownloadRoms")->trigger();
    }

    PosixProcessLauncher processes_;
    QtHttpClient http_;
    WaitWindow wait_{nullptr};
    NetController* net_ = nullptr;
};

TEST_F(NetWindowTest, PanelIconsFetchPicturesForTheSelectedGame) {
    Select("alpha_pacman.zip");
    Click("IDownSnap");     // the screenshot icon
    Click("LabelMarquee");  // the marquee caption
    EXPECT_EQ(home.Read("snap/pacman.png"), "\x89PNG-new-picture");
    EXPECT_EQ(home.Read("marquee/pacman.png"), "\x89PNG-new-picture");
    // A successful picture download raises no message box.
    EXPECT_TRUE(prompt->asked.empty());
    EXPECT_EQ(ColourOf("alpha_pacman.zip"), QColor(0, 0, 0));
    Select("alpha_digdug.zip");  // the server has no picture of it
    Click("IDownSnap");
    ASSERT_EQ(prompt->asked.size(), 1u);
    EXPECT_EQ(prompt->asked[0].text, "Error: Bad filename or location");
    // Label13 is the control that downloads a listed archive; a local game does not show it.
    EXPECT_FALSE(Shown("Label13"));
}

TEST_F(NetWindowTest, DownloadScreenshotsFetchesTheLibraryAndSummarises) {
    // The bulk command takes its address from the controller, set here directly, not from the
    // options.
    net_->SetEmulatorScreenshotsUrl(Python() + "snap/");
    Command("mDownloadSnaps")->trigger();
    EXPECT_EQ(home.Read("snap/pacman.png"), "\x89PNG-new-picture");
    ASSERT_EQ(prompt->asked.size(), 1u);
    // The summary counts one fetch and seven failures, so eight pictures were tried.
    EXPECT_EQ(prompt->asked[0].text, "1 screenshots downloaded, 7 could not be downloaded (see the activity log).");
    // The wait window is hidden again once the command returns.
    EXPECT_FALSE(wait_.isVisible());
}

// A cancelled dialog or an answer that is no index page lists nothing; a listing lists the
// known archives, whose download makes them owned.
TEST_F(NetWindowTest, BrowseListsKnownArchivesAndDownloadMakesThemOwned) {
    Browse(Python() + "roms/", "cmdCancel");
    Browse(Python() + "snap/one.png", "cmdOK");        // "/" appended: python's 404 page is HTML, no archives
    Browse(Python() + "files/updates.txt?", "cmdOK");  // not a page: silent stop
    EXPECT_TRUE(prompt->asked.empty());
    // The Download.ROMS branch exists even after three browses that listed nothing, and it stays
    // empty.
    ASSERT_NE(form->Tree().Find("Download.ROMS"), NoNode);
    EXPECT_EQ(form->Tree().ChildCount(form->Tree().Find("Download.ROMS")), 0);

    const std::string nginx = Site().nginx.Base();
    // The same server is browsed twice with credentials; the count below shows the second browse
    // adds no second branch.
    for (int browse = 0; browse < 2; ++browse) Browse("http://" + nginx + "private/", "cmdOK", "rom", "s3cret");
    // The branch text drops the base's trailing slash: a base of "host:81/" gives "*** host:81
    // ***".
    const std::string root = "*** " + nginx.substr(0, nginx.size() - 1) + " ***";
    EXPECT_EQ(TopLevelTexts().count(QString::fromStdString(root)), 1) << "one server branch";
    EXPECT_EQ(TextOf("Download.ROMS_galaga.zip"), "Galaga");
    EXPECT_EQ(ColourOf("Download.ROMS_pacman.zip"), QColor(0, 0, 0));        // owned, picture
    EXPECT_EQ(ColourOf("Download.ROMS_galaga.zip"), QColor(128, 128, 255));  // owned, none
    // The listed entry shows the "good" picture.
    EXPECT_EQ(PictureOf("Download.ROMS_galaga.zip"), "good");

    Select("Download.ROMS_galaga.zip");
    ASSERT_TRUE(Shown("Label13"));
    Click("Image8");
    // Clicking Image8 on a listed entry writes the server's archive into the ROM folder.
    EXPECT_EQ(home.Read("roms/galaga.zip"), "PK\3\4galaga-from-server");
    ASSERT_GE(prompt->asked.size(), 1u);
    EXPECT_EQ(prompt->asked[0].text, "GALAGA.ZIP downloaded successfully.");
    // Once downloaded, the entry turns red.
    EXPECT_EQ(ColourOf("Download.ROMS_galaga.zip"), QColor(255, 0, 0));
    // The recorded size is the archive's byte count: four header bytes plus the eighteen-character
    // text make 22.
    EXPECT_EQ(program.gameRecords.Item("galaga.zip")->FileSize, 22);
    // The emulator's check, and so a second message box, happens only where that emulator is
    // installed.
    if (std::filesystem::exists("/usr/games/mame")) {
        // The stand-in archive is no real set: the emulator's check says so.
        ASSERT_EQ(prompt->asked.size(), 2u);
        EXPECT_NE(prompt->asked[1].text.find("romset \"galaga\""), std::string::npos) << prompt->asked[1].text;
    }
    // The activity log must never hold the password given to the dialog.
    EXPECT_EQ(home.Read("quorvane.log").find("s3cret"), std::string::npos);

    // A failed download keeps the archive the user has.
    prompt->asked.clear();
    Select("Download.ROMS_pacman.zip");
    // The ROM address is changed after the selection, so the download from Label13 hits a folder
    // the server lacks.
    program.options.RomsURL = Python() + "nothing-here/";
    Click("Label13");
    ASSERT_EQ(prompt->asked.size(), 1u);
    EXPECT_EQ(prompt->asked[0].text, "Error: bad ROM download");
    EXPECT_EQ(home.Read("roms/pacman.zip"), std::string(2048, 'z'));
}

// The Update window opened from the menu; `work` runs while it is open, then it closes.
class LiveUpdateTest : public NetWindowTest {
protected:
    // The emulator folder is a fresh temporary one; the first test checks that it stays empty, so
    // nothing is installed there.
    void SetUp() override {
        NetWindowTest::SetUp();
        Options& o = program.options;
        o.MamePath = emulatorDir_.path().string() + "/";
        o.LiveUpdateURL = Python() + "files";
        o.CheatsFile = (home / "dat" / "Cheat.DAT").string();
        o.HistoryFile = (home / "dat" / "history.dat").string();
        // history.dat starts with old text so that its replacement by the download shows.
        home.Write("dat/history.dat", "old history");
    }
    void WithWindow(const std::function<void(QWidget&)>& work) {
        // `work` is captured by reference, which holds because the timer fires inside the modal
        // loop started by trigger, before WithWindow returns; Close is clicked after it to end
        // that loop.
        WhenOpen("Update", [&](QWidget& window) {
            work(window);
            Find<QPushButton>(&window, "cmdClose")->click();
        });
        Command("mUpdate")->trigger();
    }
    // A row is found by the exact text of column 0; nullptr when no row has that text.
    static QTreeWidgetItem* Row(QWidget& window, const char* key) {
        const auto found = Find<QTreeWidget>(&window, "ListView1")->findItems(key, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    TempDir emulatorDir_;
};

TEST_F(LiveUpdateTest, CheckThenDownloadTickedFiles) {
    // The flag proves that the window really opened and the checks inside ran.
    bool opened = false;
    WithWindow([&](QWidget& window) {
        opened = true;
        Find<QPushButton>(&window, "cmdCheck")->click();
        ASSERT_NE(Row(window, "cheat.dat"), nullptr);
        // Column 2 holds the server's version and column 1 the local one; an absent local file
        // shows "#N/A".
        EXPECT_EQ(Row(window, "cheat.dat")->text(2), "0.79");
        EXPECT_EQ(Row(window, "history.dat")->text(2), "0.80");
        EXPECT_EQ(Row(window, "mamepp.exe")->text(1), "#N/A");
        for (const char* key : {"history.dat", "cheat.dat", "mamepp.exe", "hiscore.dat"})
            Row(window, key)->setCheckState(0, Qt::Checked);
        Find<QPushButton>(&window, "cmdDownload")->click();
        // cheat.dat fails on the server, while the two programs are left to the package manager
        // and only reported.
        EXPECT_EQ(Find<QLabel>(&window, "Label1")->text(), "Not downloaded: cheat.dat (see the activity log)");
        EXPECT_EQ(Find<QLabel>(&window, "Label2")->text(),
                  "mamepp.exe, hiscore.dat: installed by the system's package manager here, not downloaded.");
        // After the download, column 1 is read again from the new local file.
        EXPECT_TRUE(Row(window, "history.dat")->text(1).startsWith("0.80")) << "re-read";
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(home.Read("dat/history.dat"), "## Revision: 0.80 Last update: 2004-03-17\r\n$info=pacman\r\n");
    EXPECT_FALSE(std::filesystem::exists(home / "dat/cheat.dat"));
    EXPECT_TRUE(std::filesystem::is_empty(emulatorDir_.path()));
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
        // The prompts are cleared per case so each case sees only its own message boxes.
        prompt->asked.clear();
        program.options.LiveUpdateURL = row.url;
        WithWindow([&](QWidget& window) {
            Find<QPushButton>(&window, "cmdCheck")->click();
            QTreeWidgetItem* cheat = Row(window, "cheat.dat");
            // A missing row compares an empty string with "Unknown" and so fails under the case's
            // name.
            EXPECT_EQ(cheat ? cheat->text(2) : QString(), "Unknown") << row.name;
        });
        std::vector<std::string> boxes;
        for (const auto& question : prompt->asked) boxes.push_back(question.text);
        EXPECT_EQ(boxes, row.boxes) << row.name;
    }
}

}  // namespace
}  // namespace qv::test
