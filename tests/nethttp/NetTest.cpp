// Downloads from a real local server (nginx with https, a password and redirects): the engine on
// its own, then the main window's download commands.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <ctime>
#include <filesystem>
#include <string>

#include "net/DownloadEngine.h"
#include "platform/PosixProcessLauncher.h"
#include "platform/qt/QtHttpClient.h"
#include "support/FixedLog.h"
#include "support/LocalServers.h"
#include "support/ScriptedPrompt.h"
#include "ui/NetController.h"
#include "ui/PlayFormFixture.h"
#include "ui/WaitWindow.h"

namespace qv::test {
namespace {
namespace fs = std::filesystem;

// The files both servers publish: archives, pictures, an error page, an empty and a one-byte
// body, archives behind Basic authentication and an update list.
struct NetSite {
    NetSite() {
        dir.Write("www/roms/pacman.zip", std::string("PK\3\4pacman-archive", 18));
        dir.Write("www/snap/pacman.png", "\x89PNG-new-picture");
        dir.Write("www/snap/galaga.png", "\x89PNG-galaga");
        dir.Write("www/snap/error.png", "<html><body>gone</body></html>");
        dir.Write("www/snap/empty.png", "");
        dir.Write("www/snap/one.png", "x");
        dir.Write("www/private/secret.zip", "PK\3\4secret");
        dir.Write("www/private/galaga.zip", "PK\3\4galaga-from-server");
        dir.Write("www/private/pacman.zip", "PK\3\4pacman-archive");
        dir.Write("www/files/updates.txt", "cheat.dat, 0.79 \r\nhistory.dat,0.80\r\n");
        dir.Write("www/files/history.dat", "## Revision: 0.80 Last update: 2004-03-17\r\n$info=pacman\r\n");
        dir.Write("www/htmlsite/updates.txt", "<html><body>moved</body></html>\r\n");
        dir.Write("www/emptysite/updates.txt", "");
    }
    TempDir dir;
    NginxServer nginx{dir / "www", dir / "nginx"};
};

// One site for the whole test program, its servers started on first use.
NetSite& Site() {
    static NetSite site;
    return site;
}
std::string Nginx() { return Site().nginx.Base(); }

// A download engine on both servers whose client trusts the test's own certificate.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Site().nginx.Ok()) << "nginx did not start";
        http_.AddTrustedCertificates(
            QSslCertificate::fromPath(QString::fromStdString(Site().nginx.CaFile().string())));
    }

    LogFixture logs_;
    ScriptedPrompt prompt_;
    QtHttpClient http_;
    Downloader engine_{http_, logs_.log, prompt_, logs_.clock};
    TempDir out_;
};


// Every answer a server can give lands as its kind; only a "Binary" body replaces the
// earlier file, which then stays under its backup name. An unresolved host is no kind: the
// user is told to go online.
TEST_F(EngineTest, KindsAndWhatStaysOnDisk) {
    // content: the target afterwards
    struct Row { const char* name; std::string base; const char* file; const char* kind; const char* content; };
    const Row rows[] = {
        {"binary, folder without its slash", Nginx() + "snap", "pacman.png", "Binary", "\x89PNG-new-picture"},
        {"binary with scheme", "http://" + Nginx() + "snap/", "pacman.png", "Binary", "\x89PNG-new-picture"},
        {"https", Site().nginx.HttpsBase() + "roms/", "pacman.zip", "Binary", "PK\3\4pacman-archive"},
        {"html page", Nginx() + "snap/", "error.png", "HTML", "OLD"},
        {"404", Nginx() + "snap/", "missing.png", "HTML", "OLD"},
        {"empty body", Nginx() + "snap/", "empty.png", "Empty", "OLD"},
        {"one byte", Nginx() + "snap/", "one.png", "Binary", "x"},  // the last byte is read too
        {"refused port", "127.0.0.1:1/", "pacman.png", "Empty", "OLD"},  // nothing listens on port 1
        {"password", "rom:s3cret@" + Nginx() + "private/", "secret.zip", "Binary", "PK\3\4secret"},
        {"no password", Nginx() + "private/", "secret.zip", "HTML", "OLD"},
        {"redirect", Nginx() + "moved/", "pacman.zip", "Binary", "PK\3\4pacman-archive"},
        {"redirect loop", Nginx() + "loop/", "x.zip", "Empty", "OLD"},
        {"unresolved host", "no-such-host.invalid/snap", "pacman.png", "", "OLD"},
    };
    for (const Row& row : rows) {
        TempDir dest;
        dest.Write(row.file, "OLD");
        const std::string kind = engine_.DownloadFile(row.base, row.file, dest.path().string(), true);
        EXPECT_EQ(kind, row.kind) << row.name;
        EXPECT_EQ(dest.Read(row.file), row.content) << row.name;
        int others = 0;
        for (const auto& entry : fs::directory_iterator(dest.path())) {
            if (entry.path().filename() == row.file) continue;
            ++others;
            EXPECT_EQ(ReadAll(entry.path()), "OLD") << row.name << ": " << entry.path();
        }
        EXPECT_EQ(others, kind == "Binary" ? 1 : 0) << row.name << ": backups and leftovers";
    }
    // Only the unresolved host asks.
    EXPECT_EQ(prompt_.Texts(), std::vector<std::string>{"Error, could not download file.\r\nMust be online."});
    const std::string log = logs_.LogText();
    EXPECT_NE(log.find("Downloading: rom:***@" + Nginx() + "private/secret.zip"), std::string::npos);
    EXPECT_EQ(log.find("s3cret"), std::string::npos);
}

TEST_F(EngineTest, UnsafeFileNameIsRefused) {
    EXPECT_EQ(engine_.DownloadFile(Nginx() + "roms/", "../escape.zip", out_.path().string(), true), "");
    EXPECT_FALSE(fs::exists(out_.path().parent_path() / "escape.zip"));
}

TEST_F(EngineTest, SameMinuteBackupsKeepEveryOlderCopy) {
    out_.Write("pacman.png", "first");
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(engine_.DownloadFile(Nginx() + "snap/", "pacman.png", out_.path().string(), true), "Binary");
    std::tm local{};
    localtime_r(&logs_.clock.now, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M", &local);
    const std::string base = (out_ / "pacman.png_").string() + stamp;
    EXPECT_EQ(ReadAll(base), "first");
    EXPECT_EQ(ReadAll(base + "_2"), "\x89PNG-new-picture");
}

// A transfer that does not end normally changes nothing: cut by the server, ended by the
// idle time-out, or cancelled from the wait window.
TEST_F(EngineTest, UnfinishedTransfersLeaveEarlierFiles) {
    const int port = FreePort();
    ServerProcess stalling;
    ASSERT_TRUE(stalling.Start(
        {"python3", "-c",
         "import socket,sys,threading,time\n"
         "s=socket.socket();s.setsockopt(socket.SOL_SOCKET,socket.SO_REUSEADDR,1)\n"
         "s.bind(('127.0.0.1',int(sys.argv[1])));s.listen(8)\n"
         "def serve(c):\n"
         " request=c.recv(65536)\n"
         " c.sendall(b'HTTP/1.1 200 OK\\r\\nContent-Length: 100000\\r\\n\\r\\nPK\\x03\\x04part')\n"
         " time.sleep(0.2 if b'/cut/' in request else 30)\n"
         " c.close()\n"
         "while True:\n"
         " c,_=s.accept();threading.Thread(target=serve,args=(c,),daemon=True).start()\n",
         std::to_string(port)},
        port));
    const std::string base = "127.0.0.1:" + std::to_string(port) + "/";
    QtHttpClient quick(std::chrono::milliseconds(700));
    Downloader engine(quick, logs_.log, prompt_, logs_.clock);
    WaitWindow wait(nullptr);
    engine.SetProgress(&wait, &wait);
    wait.show();
    struct Row { const char* name; const char* folder; bool cancel; const char* logged; };
    const Row rows[] = {{"idle time-out", "stall/", false, "Request timed out"},
                        {"cancelled", "stall/", true, "Cancelled"},
                        {"cut by the server", "cut/", false, "Inet1 RC="}};
    for (const Row& row : rows) {
        out_.Write("pacman.zip", "OLD");
        const std::size_t logged = logs_.LogText().size();
        wait.AllowCancel(row.cancel);
        if (row.cancel) QTest::mouseClick(wait.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        const std::string kind = engine.DownloadFile(base + row.folder, "pacman.zip", out_.path().string(), true);
        EXPECT_EQ(kind, "Empty") << row.name;
        EXPECT_EQ(out_.Read("pacman.zip"), "OLD") << row.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(out_.path()), fs::directory_iterator()), 1) << row.name;
        EXPECT_NE(logs_.LogText().substr(logged).find(row.logged), std::string::npos) << row.name;
    }
    // An announced empty body shows as bytes: its percentage would divide by zero.
    EXPECT_EQ(engine.DownloadFile(Nginx() + "snap/", "empty.png", out_.path().string(), true), "Empty");
    EXPECT_EQ(wait.Status().toStdString(), "Downloading empty.png ... 0 bytes");
}

// The main window with its controllers, pictures published by the site's server.
class NetWindowTest : public PlayFormFixture {
protected:
    void SetUp() override {
        PlayFormFixture::SetUp();
        Options& o = program.options;
        o.ScreenshotsURL = Nginx() + "snap/";
        o.MarqueeURL = Nginx() + "snap";
        o.MarqueeDir = (home / "marquee").string();
        Open([this](PlayForm& form) {
            road = new GameRoadController(form, program, speech, processes_);
            ReferenceController* reference = AttachReference(form, program, *road);
            net_ = new NetController(form, program, *road, *reference, &wait_, http_, processes_);
        });
        ASSERT_TRUE(Site().nginx.Ok()) << "nginx did not start";
    }

    // Runs `work` on the modal window `name` once the next command has opened it.
    static void WhenOpen(const char* name, const std::function<void(QWidget&)>& work) {
        QTimer::singleShot(0, [=] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String(name) && top->isVisible()) work(*top);
        });
    }
    // "Download ROMs ...": the dialog filled in with the address and credentials, then `button`.
    void Browse(const std::string& url, const char* button, const char* user = "", const char* password = "") {
        WhenOpen("ROMURL", [=](QWidget& dialog) {
            Find<QLineEdit>(&dialog, "txtURL")->setText(QString::fromStdString(url));
            Find<QLineEdit>(&dialog, "txtUser")->setText(user);
            Find<QLineEdit>(&dialog, "txtPassword")->setText(password);
            Find<QPushButton>(&dialog, button)->click();
        });
        Command("mDownloadRoms")->trigger();
    }

    PosixProcessLauncher processes_;
    QtHttpClient http_;
    WaitWindow wait_{nullptr};
    NetController* net_ = nullptr;
};

TEST_F(NetWindowTest, PanelIconsFetchPicturesForTheSelectedGame) {
    Select("alpha_galaga.zip");  // owned, without a picture yet
    Click("IDownSnap");     // the screenshot icon
    Click("LabelMarquee");  // the marquee caption
    EXPECT_EQ(home.Read("snap/galaga.png") + home.Read("marquee/galaga.png"), "\x89PNG-galaga\x89PNG-galaga");
    EXPECT_EQ(ColourOf("alpha_galaga.zip"), QColor(0, 0, 0));  // now coloured as a game with a picture
    Select("alpha_digdug.zip");  // the server has no picture of it
    Click("IDownSnap");
    EXPECT_EQ(prompt->Texts(), std::vector<std::string>{"Error: Bad filename or location"});
}

TEST_F(NetWindowTest, DownloadScreenshotsFetchesTheLibraryAndSummarises) {
    net_->SetEmulatorScreenshotsUrl(Nginx() + "snap/");
    Command("mDownloadSnaps")->trigger();
    EXPECT_EQ(home.Read("snap/pacman.png"), "\x89PNG-new-picture");
    EXPECT_EQ(prompt->Texts(),
              std::vector<std::string>{"2 screenshots downloaded, 6 could not be downloaded (see the activity log)."});
    EXPECT_FALSE(wait_.isVisible());
}

// A cancelled dialog or an answer that is no index page lists nothing; a listing lists the
// known archives, whose download makes them owned.
TEST_F(NetWindowTest, BrowseListsKnownArchivesAndDownloadMakesThemOwned) {
    Browse(Nginx() + "roms/", "cmdCancel");
    Browse(Nginx() + "snap/one.png", "cmdOK");        // "/" appended: the 404 page is HTML, no archives
    Browse(Nginx() + "files/updates.txt?", "cmdOK");  // not a page: silent stop
    EXPECT_TRUE(prompt->asked.empty());
    ASSERT_NE(form->Tree().Find("Download.ROMS"), NoNode);
    EXPECT_EQ(form->Tree().ChildCount(form->Tree().Find("Download.ROMS")), 0);

    for (int browse = 0; browse < 2; ++browse)
        Browse("http://" + Nginx() + "private/", "cmdOK", "rom", "s3cret");
    const std::string root = "*** " + Nginx().substr(0, Nginx().size() - 1) + " ***";
    EXPECT_EQ(TopLevelTexts().count(QString::fromStdString(root)), 1) << "one server branch";
    EXPECT_EQ(ColourOf("Download.ROMS_galaga.zip"), QColor(128, 128, 255));  // owned, no picture

    Select("Download.ROMS_galaga.zip");
    Click("Image8");
    EXPECT_EQ(home.Read("roms/galaga.zip"), "PK\3\4galaga-from-server");
    EXPECT_EQ(ColourOf("Download.ROMS_galaga.zip"), QColor(255, 0, 0));
    EXPECT_EQ(program.gameRecords.Item("galaga.zip")->FileSize, 22);
    if (std::filesystem::exists("/usr/games/mame")) {
        // The stand-in archive is no real set: the emulator's check says so.
        ASSERT_EQ(prompt->asked.size(), 2u);
        EXPECT_NE(prompt->asked[1].text.find("romset \"galaga\""), std::string::npos) << prompt->asked[1].text;
    }
    EXPECT_EQ(home.Read("quorvane.log").find("s3cret"), std::string::npos);

    // A failed download keeps the archive the user has.
    prompt->asked.clear();
    Select("Download.ROMS_pacman.zip");
    program.options.RomsURL = Nginx() + "nothing-here/";
    Click("Label13");
    EXPECT_EQ(prompt->Texts(), std::vector<std::string>{"Error: bad ROM download"});
    EXPECT_EQ(home.Read("roms/pacman.zip"), std::string(2048, 'z'));
}

// The Update window opened from the menu; `work` runs while it is open, then it closes.
class LiveUpdateTest : public NetWindowTest {
protected:
    void SetUp() override {
        NetWindowTest::SetUp();
        Options& o = program.options;
        o.MamePath = emulatorDir_.path().string() + "/";
        o.LiveUpdateURL = Nginx() + "files";
        o.CheatsFile = (home / "dat" / "Cheat.DAT").string();
        o.HistoryFile = (home / "dat" / "history.dat").string();
        home.Write("dat/history.dat", "old history");
    }
    void WithWindow(const std::function<void(QWidget&)>& work) {
        WhenOpen("Update", [&](QWidget& window) {
            work(window);
            Find<QPushButton>(&window, "cmdClose")->click();
        });
        Command("mUpdate")->trigger();
    }
    static QTreeWidgetItem* Row(QWidget& window, const char* key) {
        const auto found = Find<QTreeWidget>(&window, "ListView1")->findItems(key, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    TempDir emulatorDir_;
};

// The download's own outcome (the new history.dat on disk) shows that the window opened.
TEST_F(LiveUpdateTest, CheckThenDownloadTickedFiles) {
    WithWindow([&](QWidget& window) {
        Find<QPushButton>(&window, "cmdCheck")->click();
        ASSERT_NE(Row(window, "cheat.dat"), nullptr);
        EXPECT_EQ(Row(window, "cheat.dat")->text(2), "0.79");
        for (const char* key : {"history.dat", "cheat.dat", "mamepp.exe", "hiscore.dat"})
            Row(window, key)->setCheckState(0, Qt::Checked);
        Find<QPushButton>(&window, "cmdDownload")->click();
        EXPECT_EQ(Find<QLabel>(&window, "Label1")->text(), "Not downloaded: cheat.dat (see the activity log)");
        EXPECT_TRUE(Row(window, "history.dat")->text(1).startsWith("0.80")) << "re-read";
    });
    EXPECT_EQ(home.Read("dat/history.dat"), "## Revision: 0.80 Last update: 2004-03-17\r\n$info=pacman\r\n");
    EXPECT_FALSE(std::filesystem::exists(home / "dat/cheat.dat"));
    EXPECT_TRUE(std::filesystem::is_empty(emulatorDir_.path()));
    EXPECT_TRUE(prompt->asked.empty());
}

TEST_F(LiveUpdateTest, CheckFailuresGiveTheirMessagesOnly) {
    struct Case { const char* name; std::string url; std::vector<std::string> boxes; };
    const Case cases[] = {
        {"empty answer", Nginx() + "emptysite", {"Error: Could not retrieve update information"}},
        {"html page", Nginx() + "htmlsite/", {"Error, bad url or something ..."}},
        {"host not resolved", "no-such-host.invalid/files", {"Error, could not download file.\r\nMust be online."}},
    };
    for (const Case& row : cases) {
        prompt->asked.clear();
        program.options.LiveUpdateURL = row.url;
        WithWindow([&](QWidget& window) {
            Find<QPushButton>(&window, "cmdCheck")->click();
            QTreeWidgetItem* cheat = Row(window, "cheat.dat");
            EXPECT_EQ(cheat ? cheat->text(2) : QString(), "Unknown") << row.name;
        });
        EXPECT_EQ(prompt->Texts(), row.boxes) << row.name;
    }
}

}  // namespace
}  // namespace qv::test
