#include <gtest/gtest.h>

#include <filesystem>

#include "app/Options.h"
#include "app/SupportFileVersions.h"
#include "catalogue/RomLibrary.h"
#include "library/RomLibraryBuild.h"
#include "platform/PosixProcessStream.h"
#include "support/FixedLog.h"

namespace qv {
namespace {

constexpr const char* kMame = "/usr/games/mame";

const char* kList = "<?xml version=\"1.0\"?>\n<mame build=\"0.999 (test)\">\n"
    "<machine name=\"one\"><description>One</description><year>1990</year>"
    "<manufacturer>Maker</manufacturer><driver status=\"good\" emulation=\"good\"/></machine>\n";

// The real run, whose output can be made to fail after its first read: no real program makes a
// pipe read fail.
class BreakableStream final : public ProcessStream {
public:
    bool Start(const std::string& p, const std::vector<std::string>& a) override { return real.Start(p, a); }
    ReadResult Read(char* to, std::size_t size, int timeoutMs) override {
        return failLater && reads++ > 0 ? ReadResult{} : real.Read(to, size, timeoutMs);
    }
    void Stop() override { real.Stop(); }
    int Wait() override { return real.Wait(); }
    std::string ErrorOutput() const override { return real.ErrorOutput(); }
    std::string StartError() const override { return real.StartError(); }
    PosixProcessStream real;
    bool failLater = false;
    int reads = 0;
};

TEST(RomLibraryBuild, FailuresLeaveThePreviousFileAndSayWhy) {
    test::TempDir dir;
    const std::string list = dir.Write("list.xml", std::string(kList) + "</mame>\n").string();
    const struct { const char* name; std::string script, error; bool cancel = false, unreadable = false; } rows[] = {
        {"fails", "echo 'Unknown system nosuch' >&2; exit 3", "failed (exit code 3): Unknown system nosuch"},
        {"not xml", "echo 'MAME v0.251'", "printed not a MAME machine list: syntax error"},
        {"cut off", "printf '%s' '" + std::string(kList) + "'", "printed not a MAME machine list: no element found"},
        {"no games", "echo '<mame build=\"1\"></mame>'", "listed no games"},
        {"cancelled", "cat '" + list + "'; sleep 5", "Cancelled", true},
        {"missing", "", "Cannot find the emulator"},
        {"output unreadable", "cat '" + list + "'; sleep 5", "Cannot read the output of", false, true},
    };
    for (const auto& row : rows) {
        const std::string out = dir.Write("mame_rom_lib.inc", "previous\r\n").string();
        BreakableStream process;
        process.failLater = row.unreadable;
        const std::string emulator =
            row.script.empty() ? (dir / "none").string() : dir.WriteScript("emulator.sh", row.script).string();
        LibraryBuildRequest request{emulator, {}, "", out};
        long calls = 0;
        const auto result = BuildRomLibrary(request, process, [&](const LibraryBuildTick&) { return row.cancel && ++calls > 1; });
        EXPECT_FALSE(result.ok) << row.name;
        EXPECT_EQ(result.cancelled, row.cancel) << row.name;
        EXPECT_NE(result.error.find(row.error), std::string::npos) << row.name << ": " << result.error;
        EXPECT_EQ(dir.Read("mame_rom_lib.inc"), "previous\r\n") << row.name;
        EXPECT_LT(result.seconds, 3) << row.name;  // a cancel does not wait for the emulator
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

// The real emulator lists only the named machines; the written file reads back.
TEST(RomLibraryBuild, RealEmulatorBuildsALibraryThatLoadsBack) {
    if (!std::filesystem::exists(kMame)) GTEST_SKIP() << "no emulator installed";
    test::LogFixture f;
    const std::string out = (f.dir / "mame_rom_lib.inc").string();
    f.dir.Write("catver.ini", "[Category]\r\npacman=Maze / Collect\r\n[VerAdded]\r\npacman=.30\r\n");
    PosixProcessStream process;
    const auto result = BuildRomLibrary(
        {kMame, {"pacman", "galaga", "pong", "neogeo"}, (f.dir / "catver.ini").string(), out}, process,
        [](const LibraryBuildTick&) { return false; });
    ASSERT_TRUE(result.ok) << result.error;
    const auto lines = SplitLines(f.dir.Read("mame_rom_lib.inc"));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], "pacman\tPac-Man (Midway)\t1980\tNamco (Midway license)\tYes\tYes\tYes\tYes"
                        "\tMaze / Collect\t.30\tcloneof=puckman players=2");
    Options options;
    options.RomLibraryFile = out;
    EXPECT_EQ(GetROMLibVer(options), "0.251");
    LibraryEntries library;
    NoStatusDisplay status;
    LoadRomLibrary(library, out, f.log, status);
    ASSERT_EQ(library.Count(), 3);
    EXPECT_EQ(library.Item("pong.zip")->Title, "Pong (Rev E) [TTL]");
}

}  // namespace
}  // namespace qv
