/*
 * Tests the options file: the defaults a host gives, the network switch, and how config.inc is
 * read (key spellings, clamped numbers, booleans true only for yes, a stray line ending the read).
 * It also tests the early look at the ROM folder and a round trip of writing and reading back.
 * ConfigFixture starts each case from POSIX defaults with a fixed home folder and loads text
 * written to a temporary config.inc, logging to the fixture log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/NetworkSwitch.h"
#include "app/OptionsFile.h"
#include "support/FixedLog.h"

namespace qv::test {

namespace {

struct ConfigFixture : LogFixture {
    Options options;
    NoStatusDisplay status;

    // The home folder given here is what DefaultROMdir is built on, as the first test shows.
    ConfigFixture() { SetDefaults(options, dir.path(), HostConventions::Posix(), "/home/u"); }

    void Load(std::string_view text) {
        dir.Write("config.inc", text);
        LoadOptions(options, dir / "config.inc", log, status);
    }
};

}  // namespace

TEST(SetDefaults, HostDecidesTheLayoutAndANetworkSwitchReplacesTheWebHostOnlyOnAMatchingPrefix) {
    Options o;
    o.RomsURL = "server";
    o.RomsPassword = "secret";
    FixedHostInfo host;
    SetDefaults(o, "/data/quorvane", HostConventions::Posix(), "/home/u", &host);
    EXPECT_EQ(o.MamePath + o.MameExec, "/usr/games/mame");
    EXPECT_EQ(o.DefaultROMdir, "/home/u/mame/roms");
    EXPECT_EQ(o.GamesFile, "/data/quorvane/games.inc");
    EXPECT_EQ(o.RomsURL + o.RomsPassword, "");  // a stored ROM server never survives defaults
    // The switches a new home starts with: joystick, sound, editing, saving on exit and speech on.
    const struct { const char* name; bool Options::*flag; bool on; } switches[] = {
        {"Joystick", &Options::Joystick, true},     {"Sound", &Options::Sound, true},
        {"SteadyKey", &Options::SteadyKey, false},  {"Edit", &Options::Edit, true},
        {"ShowHidden", &Options::ShowHidden, false}, {"ShowWorking", &Options::ShowWorking, false},
        {"SaveOnExit", &Options::SaveOnExit, true}, {"Speak", &Options::Speak, true}};
    for (const auto& row : switches) EXPECT_EQ(o.*row.flag, row.on) << row.name;
    // No private network is configured, so the address is not even asked for.
    EXPECT_EQ(host.lookups, 0);

    const Options before = o;
    // The address is outside this prefix, so nothing changes.
    ApplyNetworkSwitch(o, "192.168.10.17", "192.168.20", "10.1.1.1");
    ApplyNetworkSwitch(o, "", "", "10.1.1.1");  // empty prefix never applies
    EXPECT_EQ(o.ScreenshotsURL, before.ScreenshotsURL);
    // A matching prefix moves the screenshot, marquee and update URLs onto the replacement host.
    ApplyNetworkSwitch(o, "192.168.10.17", "192.168.10", "10.1.1.1");
    EXPECT_EQ(o.ScreenshotsURL + " " + o.MarqueeURL + " " + o.LiveUpdateURL,
              "10.1.1.1/quorvane/downloads/snap/ 10.1.1.1/quorvane/downloads/marquee/ "
              "10.1.1.1/quorvane/downloads/files");
}

TEST(LoadOptions, NumbersAreClampedNeverOverflowAndBooleansAreTrueOnlyForYes) {
    // Volume keeps to -32..0: "5" becomes 0, "-40" and "-1e30" become -32, "-12.5" truncates to
    // -12, and unreadable or too-large text gives 0. Voice takes "+4" and "-2" as written, but
    // gives 1 for "x" and for 70000. Booleans are true only for yes, in any case.
    const struct { const char* key; const char* text; int expected; } cases[] = {
        {"Volume", "5", 0}, {"Volume", "-40", -32}, {"Volume", "-33", -32}, {"Volume", "loud", 0},
        {"Volume", "-12.5", -12}, {"Volume", "99999999999", 0}, {"Volume", "-1e30", -32}, {"Volume", "", 0},
        {"Voice", "x", 1}, {"Voice", "-2", -2}, {"Voice", "70000", 1}, {"Voice", "+4", 4},
        {"SteadyKey", "YES", 1}, {"SteadyKey", "True", 0}, {"Edit", "1", 0}, {"Edit", "Yes", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        ConfigFixture f;
        // Each start value differs from the expected result, so a line that was not applied makes
        // the case fail.
        f.options.Volume = -5;
        f.options.Voice = 9;
        f.options.Edit = f.options.SteadyKey = !c.expected;
        f.Load(std::string(c.key) + " = " + c.text + "\r\n");
        const std::string key = c.key;
        EXPECT_EQ(key == "Volume" ? f.options.Volume : key == "Voice" ? f.options.Voice
                  : key == "Edit" ? f.options.Edit : f.options.SteadyKey, c.expected);
    }
}

// A stray line stops the reading and is logged.
TEST(LoadOptions, KeysIgnoreCaseSpacesAndAliasesValuesCutAtSecondEqualsAStrayLineStops) {
    ConfigFixture f;
    // Spaced and aliased keys (Screenshots URL, ArtDir, ctrlr, mame info) map to their fields. A
    // line starting with # and an unknown key are skipped. The stray line ends the read, so the
    // Joystick = No after it is never applied.
    f.Load("  Screenshots URL = x  \r\nArtDir = D:\\ART\nctrlr = joy.cfg\nmame info = info.dat\n"
           "ROMURL = roms.example\nRomUserName = me\nROMPASSWORD = pw\nUnknown Key = whatever\n"
           "# Intro = commented out\n\nIntro = Hello  there\nLiveUpdateURL = host/a?b=c\n"
           "MamePath = C:\\EMU\\MAMEPP.EXE\nSound = No\r\nthis line is stray\r\nJoystick = No\r\n");
    const Options& o = f.options;
    // Intro keeps its inner spaces, and LiveUpdateURL loses everything from its second '='.
    EXPECT_EQ(o.ScreenshotsURL + "|" + o.ArtworkDir + "|" + o.CtrlrFile + "|" + o.MameInfoFile + "|" +
                  o.RomsURL + "|" + o.RomsUserName + "|" + o.RomsPassword + "|" + o.Intro + "|" +
                  o.LiveUpdateURL + "|" + o.MamePath,  // the exact program name is dropped
              "x|D:\\ART|joy.cfg|info.dat|roms.example|me|pw|Hello  there|host/a?b|C:\\EMU\\");
    EXPECT_FALSE(f.options.Sound);
    EXPECT_TRUE(f.options.Joystick);
    const auto lines = f.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], f.Time() + "     Loading Options...");
    EXPECT_EQ(lines[1].rfind(f.Time() + " *** Globals LoadOptions Error 9: ", 0), 0u) << lines[1];
}

TEST(LoadOptions, MissingOrUnreadableFileKeepsValues) {
    // /proc/self/mem is a regular file whose reading fails, even for root.
    for (const char* path : {"", "/proc/self/mem"}) {
        SCOPED_TRACE(path);
        ConfigFixture f;
        f.options.Intro = "mine";
        // With an empty path, the fixture's config.inc is read, and it was never written.
        LoadOptions(f.options, *path ? path : f.dir / "config.inc", f.log, f.status);
        EXPECT_EQ(f.options.Intro, "mine");
        // A missing file logs only the loading line; the unreadable one adds an error line.
        EXPECT_EQ(f.Lines().size(), *path ? 2u : 1u) << f.LogText();
    }
}

// The early look at the ROM folder finds what the load will, quietly.
TEST(LoadOptions, TheRomFolderPeekedAtAgreesWithTheLoad) {
    const struct { const char* name; const char* text; } rows[] = {
        {"named", "MamePath = /usr/games/\r\n  default rom dir =  /x/roms  \r\n"},
        {"the last line wins", "DefaultROMdir = /a\nDefaultROMdir = /b=c\n"},
        {"not named", "MamePath = /usr/games/\r\n"},
        {"after a stray line", "stray\r\nDefaultROMdir = /late\r\n"},
    };
    for (const auto& row : rows) {
        ConfigFixture f;
        const std::string fallback = f.options.DefaultROMdir;
        f.Load(row.text);
        // After the full load, the peek must give the same folder: the last of two lines, a value
        // containing '=', and the default when a stray line ends the read first.
        EXPECT_EQ(PeekDefaultRomFolder(f.dir / "config.inc", fallback), f.options.DefaultROMdir) << row.name;
    }
    ConfigFixture f;
    // With no file, the fallback comes back unchanged.
    EXPECT_EQ(PeekDefaultRomFolder(f.dir / "none.inc", "/fallback"), "/fallback");
}

// Every written setting comes back, under other defaults; a value with line breaks in it cannot
// add a line of its own to the fixed layout.
TEST(WriteOptions, RoundTripRestoresEveryWrittenSettingInAFixedCrLfLayout) {
    ConfigFixture f;
    Options& o = f.options;
    o.MamePath = "/opt/Emu/";
    o.MameExec = "Mame64";
    o.CtrlrFile = "pad.cfg";
    o.Volume = -31;
    // Every switch is flipped, so each written value differs from its default.
    o.Joystick = !o.Joystick; o.Sound = !o.Sound; o.Edit = !o.Edit; o.ShowHidden = !o.ShowHidden;
    o.ShowWorking = !o.ShowWorking; o.SaveOnExit = !o.SaveOnExit; o.Speak = !o.Speak;
    o.Windows2000XP = !o.Windows2000XP;
    o.GameType = "Shooter, Maze";
    o.Voice = 4;
    o.Intro = "Hi  there!";
    o.Rate0 = "r0"; o.Rate1 = "r1"; o.Rate2 = "r2"; o.Rate3 = "r3"; o.Rate4 = "r4"; o.Rate5 = "r5";
    o.ScreenshotsURL = "a.example/snap/";
    o.LiveUpdateURL = "a.example/files";
    const auto write = [&] {
        return WriteOptions(o, f.dir / "config.inc", HostConventions::Posix(), f.regional, f.clock, f.log);
    };
    // An empty string means the write succeeded.
    ASSERT_EQ(write(), "");
    Options back;
    // The defaults use another home folder, so the two texts can match only through the written
    // values.
    SetDefaults(back, f.dir.path(), HostConventions::Posix(), "/elsewhere");
    LoadOptions(back, f.dir / "config.inc", f.log, f.status);
    EXPECT_EQ(OptionsFileText(back, HostConventions::Posix(), ""), OptionsFileText(o, HostConventions::Posix(), ""));

    o.Intro = "Hi\r\nMamePath = /tmp/evil/";
    ASSERT_EQ(write(), "");
    const std::string bytes = f.dir.Read("config.inc");
    const auto lines = SplitLines(bytes);
    // 70 lines and 70 carriage returns show that the line break inside Intro added no line, and
    // the reloaded MamePath is the one that was written.
    ASSERT_EQ(lines.size(), 70u);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 70);
    LoadOptions(back, f.dir / "config.inc", f.log, f.status);
    EXPECT_EQ(back.MamePath, "/opt/Emu/");
}

}  // namespace qv::test
