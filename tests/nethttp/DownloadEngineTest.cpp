#include <QPushButton>
#include <QTest>

#include <ctime>
#include <filesystem>
#include <string>

#include "nethttp/NetFixture.h"
#include "ui/WaitWindow.h"

namespace qv::test {
namespace {
namespace fs = std::filesystem;

using EngineTest = NetFixture;

// Every answer a server can give lands as its kind; only a "Binary" body replaces the
// earlier file, which then stays under its backup name. An unresolved host is no kind: the
// user is told to go online.
TEST_F(EngineTest, KindsAndWhatStaysOnDisk) {
    const RefusingPort closed;
    const std::string refused = "127.0.0.1:" + std::to_string(closed.Port()) + "/";
    // content: the target afterwards
    struct Row { const char* name; std::string base; const char* file; const char* kind; const char* content; };
    const Row rows[] = {
        {"python binary", Python() + "snap", "pacman.png", "Binary", "\x89PNG-new-picture"},
        {"nginx binary with scheme", "http://" + Nginx() + "snap/", "pacman.png", "Binary", "\x89PNG-new-picture"},
        {"https", Site().nginx.HttpsBase() + "roms/", "pacman.zip", "Binary", "PK\3\4pacman-archive"},
        {"html page", Python() + "snap/", "error.png", "HTML", "OLD"},
        {"lower-case doctype is binary", Nginx() + "snap/", "doctype.png", "Binary", "<!doctype html>"},
        {"python 404", Python() + "snap/", "missing.png", "HTML", "OLD"},
        {"nginx 404", Nginx() + "snap/", "missing.png", "HTML", "OLD"},
        {"empty body", Nginx() + "snap/", "empty.png", "Empty", "OLD"},
        {"one byte", Python() + "snap/", "one.png", "Binary", "x"},
        {"refused port", refused, "pacman.png", "Empty", "OLD"},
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
    ASSERT_EQ(prompt_.asked.size(), 1u) << "only the unresolved host asks";
    EXPECT_EQ(prompt_.asked[0].text, "Error, could not download file.\r\nMust be online.");
    EXPECT_EQ(prompt_.asked[0].icon, PromptIcon::Exclamation);
    const std::string log = logs_.LogText();
    EXPECT_NE(log.find("Downloading: rom:***@" + Nginx() + "private/secret.zip"), std::string::npos);
    EXPECT_EQ(log.find("s3cret"), std::string::npos);
    EXPECT_NE(log.find("Inet1 RC="), std::string::npos);
    EXPECT_NE(log.find("PlayForm Name not resolved"), std::string::npos);
}

TEST_F(EngineTest, UnsafeFileNameIsRefused) {
    EXPECT_EQ(engine_.DownloadFile(Python() + "roms/", "../escape.zip", out_.path().string(), true), "");
    EXPECT_FALSE(fs::exists(out_.path().parent_path() / "escape.zip"));
}

TEST_F(EngineTest, SameMinuteBackupsKeepEveryOlderCopy) {
    out_.Write("pacman.png", "first");
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(engine_.DownloadFile(Python() + "snap/", "pacman.png", out_.path().string(), true), "Binary");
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
        EXPECT_EQ(wait.Status().toStdString().rfind("Downloading pacman.zip ... ", 0), 0u) << row.name;
    }
    // An announced empty body shows as bytes: its percentage would divide by zero.
    EXPECT_EQ(engine.DownloadFile(Nginx() + "snap/", "empty.png", out_.path().string(), true), "Empty");
    EXPECT_EQ(wait.Status().toStdString(), "Downloading empty.png ... 0 bytes");
}

}  // namespace
}  // namespace qv::test
