// Downloads from a real local server (nginx with https, a password and redirects): the engine on
// its own, then the main window's download commands.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QtGlobal>

#include <dlfcn.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <filesystem>
#include <string>

#include "catalogue/RomFolderScan.h"
#include "net/DownloadEngine.h"
#include "net/DownloadTemp.h"
#include "platform/HttpModuleClient.h"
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

// A file name of the longest length the folders take.
const std::string kLongName = std::string(251, 'l') + ".zip";

// A picture the panel can show: a small PNG.
std::string GalagaPng() {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    image.save(&bytes, "PNG");
    return bytes.data().toStdString();
}

// The files the servers publish: archives, pictures, an error page, an empty and a one-byte
// body, archives behind Basic authentication and an update list; beside nginx, a server that
// breaks the rules on purpose.
struct NetSite {
    NetSite() {
        dir.Write("www/roms/pacman.zip", std::string("PK\3\4pacman-archive", 18));
        dir.Write("www/roms/" + kLongName, "PK\3\4long");
        dir.Write("www/snap/pacman.png", "\x89PNG-new-picture");
        dir.Write("www/snap/galaga.png", GalagaPng());
        dir.Write("www/snap/error.png", "<html><body>gone</body></html>");
        dir.Write("www/snap/empty.png", "");
        dir.Write("www/snap/one.png", "x");
        dir.Write("www/private/secret.zip", "PK\3\4secret");
        dir.Write("www/private/galaga.zip", "PK\3\4galaga-from-server");
        dir.Write("www/private/missile.zip", "PK\3\4missile-from-server");
        dir.Write("www/private/pong.zip", "PK\3\4pong");
        dir.Write("www/private/pacman.zip", "PK\3\4pacman-archive");
        dir.Write("www/files/updates.txt", "cheat.dat, 0.79 \r\nhistory.dat,0.80\r\n");
        dir.Write("www/files/history.dat", "## Revision: 0.80 Last update: 2004-03-17\r\n$info=pacman\r\n");
        dir.Write("www/htmlsite/updates.txt", "<html><body>moved</body></html>\r\n");
        dir.Write("www/emptysite/updates.txt", "");
    }
    TempDir dir;
    NginxServer nginx{dir / "www", dir / "nginx"};
    HostileServer hostile{dir / "hostile"};
};

// One site for the whole test program, its servers started on first use.
NetSite& Site() {
    static NetSite site;
    return site;
}
std::string Nginx() { return Site().nginx.Base(); }
std::string Hostile() { return Site().hostile.Base(); }

// How often `path` was asked for, by nginx's log or the hostile server's.
int Requested(const std::vector<std::string>& log, const std::string& path) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.find(" " + path + " ") != std::string::npos;
    }));
}

// A download engine on the servers whose client trusts the test's own certificate.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Site().nginx.Ok()) << "nginx did not start";
        ASSERT_TRUE(Site().hostile.Ok()) << "the hostile server did not start";
        http_.AddTrustedCertificates(
            QSslCertificate::fromPath(QString::fromStdString(Site().nginx.CaFile().string())));
    }
    std::string LoggedSince(std::size_t from) const { return logs_.LogText().substr(from); }

    LogFixture logs_;
    ScriptedPrompt prompt_;
    QtHttpClient http_;
    Downloader engine_{http_, logs_.log, prompt_, logs_.clock};
    TempDir out_;
};

// Every answer a server can give lands as its kind; only a whole "Binary" body with a 2xx
// status replaces the earlier file, which then stays under its backup name; nothing else
// leaves a file behind, and the log says why. An unresolved host is no kind: the user is told
// to go online.
TEST_F(EngineTest, KindsAndWhatStaysOnDisk) {
    // content: the target afterwards; logged: what the log says about it
    struct Row { const char* name; std::string base; std::string file; const char* kind; const char* content; const char* logged; };
    const std::string h = Hostile(), secret = "rom:s3cret@";
    const Row rows[] = {
        {"binary, folder without its slash", Nginx() + "snap", "pacman.png", "Binary", "\x89PNG-new-picture", "Downloading: "},
        {"binary with scheme", "http://" + Nginx() + "snap/", "pacman.png", "Binary", "\x89PNG-new-picture", "Downloading: "},
        {"https", Site().nginx.HttpsBase() + "roms/", "pacman.zip", "Binary", "PK\3\4pacman-archive", "Downloading: "},
        {"longest name", Nginx() + "roms/", kLongName, "Binary", "PK\3\4long", "Downloading: "},
        {"html page", Nginx() + "snap/", "error.png", "HTML", "OLD", "error.png not stored: the server sent an HTML page"},
        {"404 page", Nginx() + "snap/", "missing.png", "HTML", "OLD", "Inet1 RC=404 Not Found"},
        {"empty body", Nginx() + "snap/", "empty.png", "Empty", "OLD", "empty.png not stored: the server sent an empty body"},
        {"one byte", Nginx() + "snap/", "one.png", "Binary", "x", "Downloading: "},  // the last byte is read too
        {"refused port", "127.0.0.1:1/", "pacman.png", "Empty", "OLD", "pacman.png not downloaded: Connection refused"},
        {"password", secret + Nginx() + "private/", "secret.zip", "Binary", "PK\3\4secret", "Downloading: rom:***@"},
        {"no password", Nginx() + "private/", "secret.zip", "HTML", "OLD", "secret.zip not stored: the server answered 401 Unauthorized"},
        {"redirect", Nginx() + "moved/", "pacman.zip", "Binary", "PK\3\4pacman-archive", "Downloading: "},
        {"redirect loop", Nginx() + "loop/", "x.zip", "Empty", "OLD", "x.zip not downloaded: Too many redirects"},
        {"https to http", "https://" + secret + Site().nginx.HttpsBase().substr(8) + "to-http/", "secret.zip", "Empty", "OLD", "Redirect refused: http://127.0.0.1:"},
        {"unresolved host", "no-such-host.invalid/snap", "pacman.png", "", "OLD", "pacman.png not downloaded: Name not resolved"},
        {"500 with a text body", h + "status/500/", "pacman.zip", "HTML", "OLD", "pacman.zip not stored: the server answered 500 Internal Server Error"},
        {"404 with a text body", h + "status/404/", "pacman.zip", "HTML", "OLD", "pacman.zip not stored: the server answered 404 Not Found"},
        {"401 with a text body", secret + h + "status/401/", "pacman.zip", "HTML", "OLD", "the server answered 401 Unauthorized"},
        {"lower-case doctype", h + "page/doctype/", "pacman.zip", "HTML", "OLD", "pacman.zip not stored: the server sent an HTML page"},
        {"html with attributes", h + "page/lang/", "pacman.zip", "HTML", "OLD", "the server sent an HTML page"},
        {"page after blank lines", h + "page/newline/", "pacman.zip", "HTML", "OLD", "the server sent an HTML page"},
        {"page after a byte-order mark", h + "page/bom/", "pacman.zip", "HTML", "OLD", "the server sent an HTML page"},
        {"served as text/html", h + "page/typed/", "pacman.zip", "HTML", "OLD", "the server sent an HTML page"},
        {"bad chunk size", h + "chunk/bad/", "pacman.zip", "Empty", "OLD", "pacman.zip not downloaded: bad chunk size \"zz-not-a-size\" after 8 bytes"},
        {"body cut short", h + "cut/", "pacman.zip", "Empty", "OLD", "pacman.zip not downloaded: the connection closed after 14 of 100000 bytes"},
        {"closed without an answer", h + "close/", "pacman.zip", "Empty", "OLD", "pacman.zip not downloaded: the server closed the connection without an answer"},
        {"redirect to another port", secret + h + "redirect/127.0.0.1/", "moved1.zip", "Binary", "PK\3\4moved1.zip", "Downloading: "},
        {"redirect to another host name", secret + h + "redirect/localhost/", "moved2.zip", "Binary", "PK\3\4moved2.zip", "Downloading: "},
        {"redirect on the same origin", secret + h + "same/", "moved3.zip", "Binary", "PK\3\4moved3.zip", "Downloading: "},
        {"307 on the same origin", secret + h + "same/307/", "moved4.zip", "Binary", "PK\3\4moved4.zip", "Downloading: "},
        {"308 on the same origin", secret + h + "same/308/", "moved5.zip", "Binary", "PK\3\4moved5.zip", "Downloading: "},
    };
    for (const Row& row : rows) {
        TempDir dest;
        dest.Write(row.file, "OLD");
        const std::size_t logged = logs_.LogText().size();
        const std::string kind = BodyKindText(engine_.DownloadFile(row.base, row.file, dest.path().string(), true));
        EXPECT_EQ(kind, row.kind) << row.name;
        EXPECT_EQ(dest.Read(row.file), row.content) << row.name;
        int others = 0;
        for (const auto& entry : fs::directory_iterator(dest.path())) {
            if (entry.path().filename() == row.file) continue;
            ++others;
            EXPECT_EQ(ReadAll(entry.path()), "OLD") << row.name << ": " << entry.path();
        }
        EXPECT_EQ(others, kind == "Binary" ? 1 : 0) << row.name << ": backups and leftovers";
        EXPECT_NE(LoggedSince(logged).find(row.logged), std::string::npos) << row.name << "\n" << LoggedSince(logged);
    }
    // Only the unresolved host asks.
    EXPECT_EQ(prompt_.Texts(), std::vector<std::string>{"Error, could not download file.\r\nMust be online."});
    EXPECT_EQ(logs_.LogText().find("s3cret"), std::string::npos);
    // The password reached its own origin only, and each download was one request per hop.
    const std::vector<std::string> hostile = Site().hostile.Requests();
    const std::string second = std::to_string(Site().hostile.SecondPort()) + " GET";
    for (const std::string& line : hostile) {
        const bool elsewhere = line.rfind(second, 0) == 0;
        const bool owed = line.find("/status/401/") != std::string::npos || line.find("/same/") != std::string::npos;
        if (elsewhere || owed) {  // "Basic cm9tOnMzY3JldA==" ends in its base64 padding
            EXPECT_EQ(line.substr(line.size() - 2), elsewhere ? " -" : "==") << line;
        }
    }
    EXPECT_EQ(Requested(hostile, "/file/moved3.zip"), 1);
    EXPECT_EQ(Requested(hostile, "/status/500/pacman.zip"), 1);
    EXPECT_EQ(Requested(hostile, "/close/pacman.zip"), 1);  // never sent again unasked
    EXPECT_EQ(Requested(Site().nginx.Requests(), "/private/secret.zip"), 2);  // "password" and "no password"
}

// Names and folders that cannot be used say which and why; leftovers of killed transfers in
// the folder go before the next download into it, and nothing else does.
TEST_F(EngineTest, RefusalsAndLeftovers) {
    out_.Write("taken", "a file where the folder should be");
    EXPECT_EQ(engine_.DownloadFile(Nginx() + "roms/", "../escape.zip", out_.path().string(), true), BodyKind::None);
    EXPECT_EQ(engine_.DownloadFile(Nginx() + "roms/", "pacman.zip", (out_ / "taken").string(), true), BodyKind::None);
    EXPECT_EQ(engine_.DownloadFile(Nginx() + "roms/", kLongName + "x", out_.path().string(), true), BodyKind::None);
    EXPECT_FALSE(fs::exists(out_.path().parent_path() / "escape.zip"));
    const std::vector<std::string> lines = logs_.Lines();
    const std::string failure = logs_.Time() + " *** PlayForm Download_File Error: ";
    EXPECT_NE(std::find(lines.begin(), lines.end(), failure + "refused the file name \"../escape.zip\": not a plain file name"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), failure + "cannot create the folder " + (out_ / "taken").string() + " for pacman.zip: Not a directory"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), failure + "refused the file name \"" + std::string(40, 'l') + "...\": longer than 255 bytes"), lines.end());

    out_.Write(".qvdl0123abcd.part", std::string(270, 'z'));  // a killed transfer's
    out_.Write(".pacman.zip.part", "an earlier version's");
    out_.Write(".pacman.zip.tmp123", "a save in progress, not ours");
    ASSERT_EQ(engine_.DownloadFile(Nginx() + "roms/", "pacman.zip", out_.path().string(), true), BodyKind::Binary);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(out_.path())) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{".pacman.zip.tmp123", "pacman.zip", "taken"}));
    EXPECT_NE(logs_.LogText().find("Removed the unfinished download .qvdl0123abcd.part (270 bytes) from " + out_.path().string()), std::string::npos);
}

// The start's sweep checks the names the ROM folder's listing saw moments ago: the
// temporaries among them go with the same line, other and vanished names are left alone.
TEST_F(EngineTest, StartSweepChecksTheListedNamesOnly) {
    out_.Write(".qvdl0123abcd.part", std::string(5, 'z'));
    out_.Write(".qvdl00000001.part", "made after the listing");
    out_.Write(".pacman.zip.tmp123", "a save in progress, not ours");
    engine_.RemoveLeftovers(out_.path(), {".qvdl0123abcd.part", ".pacman.zip.tmp123", ".gone.zip.part"});
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(out_.path())) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{".pacman.zip.tmp123", ".qvdl00000001.part"}));
    EXPECT_EQ(logs_.Lines().size(), 1u) << logs_.LogText();
    EXPECT_NE(logs_.LogText().find("Removed the unfinished download .qvdl0123abcd.part (5 bytes) from " + out_.path().string()), std::string::npos);
}

TEST_F(EngineTest, SameMinuteBackupsKeepEveryOlderCopy) {
    out_.Write("pacman.png", "first");
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(engine_.DownloadFile(Nginx() + "snap/", "pacman.png", out_.path().string(), true), BodyKind::Binary);
    std::tm local{};
    localtime_r(&logs_.clock.now, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M", &local);
    const std::string base = (out_ / "pacman.png_").string() + stamp;
    EXPECT_EQ(ReadAll(base), "first");
    EXPECT_EQ(ReadAll(base + "_2"), "\x89PNG-new-picture");
}

// A transfer that does not end normally changes nothing: ended by the idle time-out, by the
// floor under a trickle, or cancelled from the wait window.
TEST_F(EngineTest, UnfinishedTransfersLeaveEarlierFiles) {
    QtHttpClient quick(std::chrono::milliseconds(700), std::chrono::milliseconds(2000));
    Downloader engine(quick, logs_.log, prompt_, logs_.clock);
    WaitWindow wait(nullptr);
    engine.SetProgress(&wait, &wait);
    wait.show();
    struct Row { const char* name; const char* folder; bool cancel; const char* logged; };
    const Row rows[] = {{"idle time-out", "stall/", false, "pacman.zip not downloaded: Request timed out"},
                        {"cancelled", "stall/", true, "pacman.zip not downloaded: Cancelled"},
                        {"trickle", "trickle/", false, "Inet1 RC=10 Too slow: under 1 KB/s for 2 s"}};
    for (const Row& row : rows) {
        out_.Write("pacman.zip", "OLD");
        const std::size_t logged = logs_.LogText().size();
        wait.AllowCancel(row.cancel);
        if (row.cancel) QTest::mouseClick(wait.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        const auto start = std::chrono::steady_clock::now();
        const BodyKind kind = engine.DownloadFile(Hostile() + row.folder, "pacman.zip", out_.path().string(), true);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << row.name;
        EXPECT_EQ(kind, BodyKind::Empty) << row.name;
        EXPECT_EQ(out_.Read("pacman.zip"), "OLD") << row.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(out_.path()), fs::directory_iterator()), 1) << row.name;
        EXPECT_NE(LoggedSince(logged).find(row.logged), std::string::npos) << row.name << "\n" << LoggedSince(logged);
    }
    // An announced empty body shows as bytes: its percentage would divide by zero.
    EXPECT_EQ(engine.DownloadFile(Nginx() + "snap/", "empty.png", out_.path().string(), true), BodyKind::Empty);
    EXPECT_EQ(wait.Status().toStdString(), "Downloading empty.png ... 0 bytes");
}

// The program's client loads its module on the first download, from an absolute place only
// and only with the module's entry; without it the download fails, says why and leaves the
// earlier file.
TEST_F(EngineTest, TheHttpModuleLoadsOnDemandOrTheDownloadSaysWhy) {
    const fs::path module = QUORVANE_HTTP_MODULE_PATH;
    Dl_info core{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&qVersion), &core), 0);
    out_.Write("not-a-module.so", "text");
    struct Row { const char* name; std::vector<fs::path> candidates; const char* why; };
    const Row rows[] = {
        {"nowhere", {}, "no place to look for quorvane-http.so"},
        {"missing file", {out_ / "none.so"}, "none.so: cannot open shared object file"},
        {"not a module", {out_ / "not-a-module.so"}, "not-a-module.so: "},
        {"no entry", {core.dli_fname}, "has no quorvane_http_client_1"},
        {"relative name", {fs::relative(module, fs::current_path())}, "is not an absolute path"},
        {"missing, then the module", {out_ / "none.so", module}, nullptr},
    };
    for (const Row& row : rows) {
        HttpModuleClient client(row.candidates);
        Downloader engine(client, logs_.log, prompt_, logs_.clock);
        out_.Write("pacman.png", "OLD");
        const std::size_t logged = logs_.LogText().size();
        const BodyKind kind = engine.DownloadFile(Nginx() + "snap/", "pacman.png", out_.path().string(), true);
        EXPECT_EQ(kind, row.why ? BodyKind::Empty : BodyKind::Binary) << row.name;
        EXPECT_EQ(out_.Read("pacman.png"), row.why ? "OLD" : "\x89PNG-new-picture") << row.name;
        if (!row.why) continue;
        const std::string log = LoggedSince(logged);
        EXPECT_NE(log.find("Inet1 RC=14 the download module cannot be loaded: "), std::string::npos) << row.name << log;
        EXPECT_NE(log.find("pacman.png not downloaded: the download module cannot be loaded: "), std::string::npos) << log;
        EXPECT_NE(log.find(row.why), std::string::npos) << row.name << log;
    }
}

// The main window with its controllers, pictures published by the site's server. The library
// also knows pong, a set without ROM files that the emulator calls good as it is; the ROM
// folder holds what a killed transfer left.
class NetWindowTest : public PlayFormFixture {
protected:
    void SetUp() override {
        PlayFormFixture::SetUp();
        Options& o = program.options;
        o.ScreenshotsURL = Nginx() + "snap/";
        o.MarqueeURL = Nginx() + "snap";
        o.MarqueeDir = (home / "marquee").string();
        home.Write("mame_rom_lib.inc", home.Read("mame_rom_lib.inc") +
                                           "pong\tPong\t1972\tAtari\tYes\tYes\tYes\tYes\tSports\t.30\r\n");
        home.Write("roms/.qvdl00c0ffee.part", std::string(1000, 'z'));
        ListFolderFilesAhead(program.options.DefaultROMdir);  // as the program's start does
        gameLauncher = &processes;
        waitWindow = &wait_;
        Open();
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

    WaitWindow wait_{nullptr};
};

// The panel's icons fetch the selected game's pictures; a failed one keeps the picture the
// user had and says what the server answered.
TEST_F(NetWindowTest, PanelIconsFetchPicturesForTheSelectedGame) {
    Select("alpha_galaga.zip");  // owned, without a picture yet
    ASSERT_TRUE(Shown("LabelNoScreenshot"));
    Click("IDownSnap");     // the screenshot icon
    EXPECT_FALSE(Shown("LabelNoScreenshot"));  // the panel shows what came
    Click("LabelMarquee");  // the marquee caption
    EXPECT_EQ(home.Read("snap/galaga.png") + home.Read("marquee/galaga.png"), GalagaPng() + GalagaPng());
    EXPECT_EQ(ColourOf("alpha_galaga.zip"), QColor(0, 0, 0));  // now coloured as a game with a picture
    Select("alpha_digdug.zip");  // the server has no picture of it
    Click("IDownSnap");
    program.options.ScreenshotsURL = Hostile() + "status/500/";
    Select("alpha_pacman.zip");
    Click("IDownSnap");
    EXPECT_EQ(home.Read("snap/pacman.png"), "png");
    EXPECT_EQ(prompt->Texts(), (std::vector<std::string>{
        "Error: Bad filename or location\r\ndigdug.png not stored: the server answered 404 Not Found",
        "Error: Bad filename or location\r\npacman.png not stored: the server answered 500 Internal Server Error"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(home / "snap"), fs::directory_iterator()), 4);  // no temporary left
    EXPECT_NE(home.Read("quorvane.log").find("*** Download_Image Bad Result Code = HTML Error"), std::string::npos);
}

TEST_F(NetWindowTest, DownloadScreenshotsFetchesTheLibraryAndSummarises) {
    main->net->SetEmulatorScreenshotsUrl(Nginx() + "snap/");
    Command("mDownloadSnaps")->trigger();
    EXPECT_EQ(home.Read("snap/pacman.png"), "\x89PNG-new-picture");
    EXPECT_EQ(prompt->Texts(),
              std::vector<std::string>{"2 screenshots downloaded, 7 could not be downloaded (see the activity log)."});
    EXPECT_FALSE(wait_.isVisible());
}

// A cancelled dialog or an answer that is no index page lists nothing, an error status says
// so; a listing lists the known archives, whose download makes them owned. The start-up
// removed the temporary a killed download left in the ROM folder.
TEST_F(NetWindowTest, BrowseListsKnownArchivesAndDownloadMakesThemOwned) {
    // The server's branch comes, goes and comes again as rows of the model, never a reset.
    QAbstractItemModelTester tester(&Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_FALSE(fs::exists(home / "roms/.qvdl00c0ffee.part"));
    EXPECT_NE(home.Read("quorvane.log").find("Removed the unfinished download .qvdl00c0ffee.part (1000 bytes)"), std::string::npos);
    Browse(Nginx() + "roms/", "cmdCancel");
    Browse(Nginx() + "files/updates.txt?", "cmdOK");  // not a page: silent stop
    EXPECT_TRUE(prompt->asked.empty());
    Browse(Nginx() + "private/", "cmdOK", "rom", "wrong");
    EXPECT_EQ(prompt->Texts(), std::vector<std::string>{
        "Error: could not read the ROM server's index.\r\nroms.log not stored: the server answered 401 Unauthorized"});
    EXPECT_EQ(form->Tree().Find("Download.ROMS"), NoNode);

    for (int browse = 0; browse < 2; ++browse)
        Browse("http://" + Nginx() + "private/", "cmdOK", "rom", "s3cret");
    const std::string root = "*** " + Nginx().substr(0, Nginx().size() - 1) + " ***";
    EXPECT_EQ(TopLevelTexts().count(QString::fromStdString(root)), 1) << "one server branch";
    EXPECT_EQ(ColourOf("Download.ROMS_galaga.zip"), QColor(128, 128, 255));  // owned, no picture

    // One click, one request.
    const int before = Requested(Site().nginx.Requests(), "/private/pacman.zip");
    prompt->asked.clear();
    Select("Download.ROMS_pacman.zip");
    program.options.RomsURL = Hostile() + "status/500/rom/";
    Click("Label13");
    EXPECT_EQ(prompt->Texts(), std::vector<std::string>{
        "Error: bad ROM download\r\npacman.zip not stored: the server answered 500 Internal Server Error"});
    EXPECT_EQ(home.Read("roms/pacman.zip"), std::string(2048, 'z'));
    for (const auto& entry : fs::directory_iterator(home / "roms"))
        EXPECT_FALSE(IsDownloadTemp(entry.path().filename().string())) << entry.path();
    EXPECT_NE(home.Read("quorvane.log").find("*** getROM Bad Result = HTML Error"), std::string::npos);
    EXPECT_EQ(Requested(Site().hostile.Requests(), "/status/500/rom/pacman.zip"), 1);
    program.options.RomsURL = "http://" + Nginx() + "private/";
    Click("Image8");
    EXPECT_EQ(Requested(Site().nginx.Requests(), "/private/pacman.zip"), before + 1);
    EXPECT_EQ(home.Read("quorvane.log").find("s3cret"), std::string::npos);
}

// After a download the emulator checks the set. A set it does not find offers to put the
// earlier archive back (or to remove the new one when there was none); the record shows the
// archive as present only when the set verified or the user kept it.
TEST_F(NetWindowTest, EmulatorVerdictDecidesWhatStays) {
    if (!fs::exists("/usr/games/mame")) GTEST_SKIP() << "no emulator here to check sets";
    Browse("http://" + Nginx() + "private/", "cmdOK", "rom", "s3cret");
    // answer: to the warning box (none when the set is good); content: the archive afterwards
    // (empty: none); backups: files besides it for this game; present: the record afterwards
    struct Row { const char* file; PromptAnswer answer; std::string content; int backups; bool present; const char* logged; };
    const Row rows[] = {
        {"galaga.zip", PromptAnswer::Yes, std::string(2048, 'z'), 0, true, "getROM galaga.zip: the previous archive is back"},
        {"galaga.zip", PromptAnswer::No, "PK\3\4galaga-from-server", 1, true, "getROM galaga.zip: kept by the user"},
        {"missile.zip", PromptAnswer::Yes, "", 0, false, "getROM missile.zip: the downloaded archive was removed"},
        {"pong.zip", PromptAnswer::Ok, "PK\3\4pong", 0, true, "verifyroms pong.zip: romset pong is best available"},
    };
    for (const Row& row : rows) {
        prompt->asked.clear();
        prompt->Answer(row.answer);
        const std::size_t logged = home.Read("quorvane.log").size();
        Select(std::string("Download.ROMS_") + row.file);
        Click("Image8");
        ASSERT_EQ(prompt->asked.size(), 1u) << row.file;
        if (row.answer == PromptAnswer::Ok) {
            EXPECT_EQ(prompt->asked[0].text, "PONG.ZIP downloaded successfully.");
        } else {
            EXPECT_EQ(prompt->asked[0].buttons, PromptButtons::YesNo) << row.file;
            EXPECT_NE(prompt->asked[0].text.find("romset \"" + fs::path(row.file).stem().string() + "\" not found!"), std::string::npos) << prompt->asked[0].text;
        }
        const fs::path archive = home / "roms" / row.file;
        EXPECT_EQ(fs::exists(archive) ? home.Read(std::string("roms/") + row.file) : "", row.content) << row.file;
        int backups = 0;
        for (const auto& entry : fs::directory_iterator(home / "roms"))
            backups += entry.path().filename().string().rfind(std::string(row.file) + "_", 0) == 0;
        EXPECT_EQ(backups, row.backups) << row.file;
        const GameItem* record = program.gameRecords.Item(row.file);
        EXPECT_EQ(record && record->Present, row.present) << row.file;
        if (record && row.present) {
            EXPECT_EQ(record->FileSize, static_cast<std::int64_t>(row.content.size())) << row.file;
        }
        EXPECT_NE(home.Read("quorvane.log").substr(logged).find(row.logged), std::string::npos) << row.file;
    }
    EXPECT_EQ(prompt->unexpected, 0);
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

// A support file the site answers with an error keeps the copy the user has.
TEST_F(LiveUpdateTest, FailedDownloadKeepsTheInstalledFile) {
    program.options.LiveUpdateURL = Hostile() + "status/500";
    WithWindow([&](QWidget& window) {
        Row(window, "history.dat")->setCheckState(0, Qt::Checked);
        Find<QPushButton>(&window, "cmdDownload")->click();
        EXPECT_EQ(Find<QLabel>(&window, "Label1")->text(), "Not downloaded: history.dat (see the activity log)");
        EXPECT_EQ(Find<QLabel>(&window, "Label2")->text(), "history.dat not stored: the server answered 500 Internal Server Error");
    });
    EXPECT_EQ(home.Read("dat/history.dat"), "old history");
    EXPECT_EQ(std::distance(fs::directory_iterator(home / "dat"), fs::directory_iterator()), 1);
    EXPECT_NE(home.Read("quorvane.log").find("Download_File Error: history.dat not stored: the server answered 500"), std::string::npos);
}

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
        EXPECT_TRUE(Find<QLabel>(&window, "Label2")->text().startsWith("cheat.dat not stored: the server answered 404 Not Found; "));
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
        {"error status", Hostile() + "status/503", {"Error: Could not retrieve update information\r\nupdates.txt not stored: the server answered 503 Service Unavailable"}},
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
