// Reading and saving text files: saves respect the user's file (its links, its permissions, no
// leftovers); display decoding and existence checks.
#include <gtest/gtest.h>

#include <functional>
#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/DisplayText.h"
#include "app/OptionsFile.h"
#include "app/TextFile.h"
#include "catalogue/GameRecords.h"
#include "catalogue/RomLibrary.h"
#include "support/FixedLog.h"
#include "support/TempDir.h"

namespace qv::test {
namespace fs = std::filesystem;

TEST(FileSave, LinksStayLinksAndPermissionsStay) {
    LogFixture f;
    const auto synced = f.dir.Write("sync/games.inc", "old\r\n");
    fs::create_symlink("sync/games.inc", f.dir / "relative.inc");
    fs::create_symlink(f.dir / "relative.inc", f.dir / "chain.inc");  // a link to a link
    fs::create_symlink("sync/new.inc", f.dir / "dangling.inc");
    for (const char* link : {"relative.inc", "chain.inc", "dangling.inc"}) {
        EXPECT_EQ(WriteFileAtomically(f.dir / link, link), "") << link;
        EXPECT_TRUE(fs::is_symlink(f.dir / link)) << link;
        EXPECT_EQ(ReadAll(f.dir / link), link) << link;
    }
    EXPECT_EQ(ReadAll(synced), "chain.inc");
    EXPECT_EQ(ReadAll(f.dir / "sync/new.inc"), "dangling.inc");
    fs::create_symlink("loop.inc", f.dir / "loop.inc");  // fails, rather than following forever
    EXPECT_NE(WriteFileAtomically(f.dir / "loop.inc", "x"), "");

    for (const mode_t mode : {0600, 0640, 0664}) {
        ::chmod(synced.c_str(), mode);
        EXPECT_EQ(WriteFileAtomically(f.dir / "chain.inc", "new"), "");
        struct stat info {};
        ASSERT_EQ(::stat(synced.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
    }
    // Nothing but the files themselves is left in either folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir / "sync"), {}), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir.path()), {}), 5);
}

// The process id of a process that has ended.
long EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(FileSave, LoadsAndSavesRemoveLeftOverTemporariesOfTheirFileOnly) {
    LogFixture f;
    Options options;
    options.GamesFile = (f.dir / "games.inc").string();
    options.DefaultROMdir = (f.dir / "roms").string();
    NoStatusDisplay s;
    KeyedCollection records;
    LibraryEntries library;
    const std::string ended = std::to_string(EndedProcess()), running = std::to_string(::getpid());
    const struct { const char* file; std::function<void()> loadOrSave; } cases[] = {
        {"config.inc", [&] { LoadOptions(options, f.dir / "config.inc", f.log, s); }},
        {"games.inc", [&] { LoadGameRecords(records, options, HostConventions::Posix(), f.log, s); }},
        {"mame_rom_lib.inc", [&] { LoadRomLibrary(library, (f.dir / "mame_rom_lib.inc").string(), f.log, s); }},
        {"other.inc", [&] { EXPECT_EQ(WriteFileAtomically(f.dir / "other.inc", "x"), ""); }},
    };
    for (const auto& c : cases) {
        const std::string name = c.file;
        const std::string temp = "." + name + ".tmp";
        f.dir.Write(name, "keep\r\n");
        const struct { std::string file; int hoursOld; bool left; } rows[] = {
            {temp + ended + "-123456", 0, false},  // its writer has ended
            {temp + running + "-123456", 2, false}, {temp + "123456", 2, false},  // untouched for long
            {temp + running + "-123456", 0, true},  // a running program writes it
            {temp + "7", 0, true},                   // an older version's, maybe still writing
            {temp, 2, true}, {temp + "12x", 2, true}, {temp + ended + "-", 2, true},
            {name + ".tmp1", 2, true}, {".x" + name + ".tmp1", 2, true}, {"x" + name + ".tmp123456", 2, true},
        };
        for (const auto& row : rows) {
            f.dir.Write(row.file, "half a save");
            fs::last_write_time(f.dir / row.file, fs::file_time_type::clock::now() - std::chrono::hours(row.hoursOld));
            c.loadOrSave();
            EXPECT_EQ(fs::exists(f.dir / row.file), row.left) << name << ": " << row.file << ", " << row.hoursOld << " h";
            fs::remove(f.dir / row.file);
        }
    }
}

// One program saves a large file while another loads and saves the same one: the first one's
// temporary is its own until it renames it.
TEST(FileSave, AnotherProgramsSaveInProgressIsLeftAlone) {
    LogFixture f;
    const fs::path target = f.dir / "mame_rom_lib.inc";
    f.dir.Write("mame_rom_lib.inc", "old\r\n");
    const pid_t writer = ::fork();
    if (writer == 0) {
        const std::string content(256u << 20, 'x');
        ::_exit(WriteFileAtomically(target, content).empty() ? 0 : 1);
    }
    ASSERT_GT(writer, 0);
    // Stopped while its temporary is there, as a slow disk or a busy machine would hold it.
    bool seen = false;
    for (int tries = 0; !seen && tries < 2000000; ++tries) {
        for (const auto& entry : fs::directory_iterator(f.dir.path()))
            if (entry.path().filename().string().rfind(".mame_rom_lib.inc.tmp", 0) == 0) seen = true;
        if (seen) ::kill(writer, SIGSTOP);
    }
    ASSERT_TRUE(seen);
    NoStatusDisplay s;
    LibraryEntries library;
    LoadRomLibrary(library, target.string(), f.log, s);
    EXPECT_EQ(WriteFileAtomically(target, "mine\r\n"), "");
    ::kill(writer, SIGCONT);
    int status = -1;
    ::waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other save failed";
    EXPECT_EQ(fs::file_size(target), 256u << 20);  // its rename came last
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir.path()), {}), 2);  // and the log
}

TEST(FileRead, AnythingButARegularFileIsAFailureOrMissing) {
    TempDir dir;
    fs::create_directories(dir / "folder.inc/inside");
    ::mkfifo((dir / "pipe.inc").c_str(), 0600);  // nobody writes: reading would wait forever
    fs::create_symlink("folder.inc", dir / "link.inc");
    for (const char* name : {"folder.inc", "pipe.inc", "link.inc", "missing.inc"})
        EXPECT_FALSE(ReadFileBytes(dir / name).has_value()) << name;
    EXPECT_EQ(ReadFileBytes(dir.Write("file.inc", std::string(100000, 'x')))->size(), 100000u);
    // Existence means a file, and appending says when it cannot write.
    for (const fs::path& path : {dir.path(), dir / "none", fs::path()})
        EXPECT_FALSE(FileExists(path)) << path;
    EXPECT_TRUE(FileExists(dir / "file.inc"));
    EXPECT_FALSE(AppendLine(dir / "none" / "a.txt", "lost"));
}

TEST(TextFile, DisplayUtf8DecodesEachSequenceOnItsOwn) {
    const struct { const char* name; std::string bytes, shown; } cases[] = {
        {"utf-8 kept", "Caf\xC3\xA9", "Caf\xC3\xA9"}, {"latin byte", "Caf\xE9", "Caf\xC3\xA9"},
        {"1252 high", "\x80 5", "\xE2\x82\xAC 5"},
        // One stray byte leaves the Japanese around it intact.
        {"stray byte in utf-8", "\xE6\x97\xA5\xE9\xE6\x9C\xAC", "\xE6\x97\xA5\xC3\xA9\xE6\x9C\xAC"},
        {"cut-off sequence", "a\xE6\x97", "a\xC3\xA6\xE2\x80\x94"},
        {"four-byte kept", "\xF0\x9F\x8E\xAE!", "\xF0\x9F\x8E\xAE!"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        // Three-byte sequences: the shortest one kept, the overlong one just below it not.
        {"U+0800 kept", "\xE0\xA0\x80", "\xE0\xA0\x80"},
        {"overlong U+07FF", "\xE0\x9F\xBF", "\xC3\xA0\xC5\xB8\xC2\xBF"},
        {"last surrogate", "\xED\xBF\xBF", "\xC3\xAD\xC2\xBF\xC2\xBF"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xEF\xBF\xBD\xE2\x82\xAC\xE2\x82\xAC"},
    };
    for (const auto& c : cases) EXPECT_EQ(DisplayUtf8(c.bytes), c.shown) << c.name;
    EXPECT_EQ(SkipUtf8Bom("\xEF\xBB\xBF$info=a"), "$info=a");
    EXPECT_EQ(SkipUtf8Bom("\xEF\xBB$info=a"), "\xEF\xBB$info=a");
}

}  // namespace qv::test
