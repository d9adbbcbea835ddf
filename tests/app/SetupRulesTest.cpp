/*
 * Checks how the emulator's locations are found and applied, how the setup dialog's speech picks
 * voices and logs failures, and how the options editor stores typed and browsed locations.
 * Locations joins every location option into one string, so each expectation compares all of them
 * at once against Defaults, where each unset location reads "d". The emulator tests run real
 * scripts through PosixProcessLauncher. The editor tests rely on an edit staying pending until the
 * selection moves or CommitPending is called.
 */
#include <gtest/gtest.h>

#include "app/DialogSpeech.h"
#include "app/EmulatorLocations.h"
#include "app/OptionsEditor.h"
#include "platform/PosixProcessLauncher.h"
#include "support/FixedLog.h"
#include "support/RecordingSpeechEngine.h"

namespace qv::test {

namespace {

// Fixed POSIX conventions, so separators and the executable rule do not depend on the host running
// the tests.
const HostConventions kPosix = HostConventions::Posix();

// Order: MamePath, MameExec, ROM folder, cheats, controller file and folder, snapshots, high
// scores, artwork, history, MAME info, states, marquees, samples; the expected strings below
// follow it field by field.
std::string Locations(const Options& o) {
    return o.MamePath + "|" + o.MameExec + "|" + o.DefaultROMdir + "|" + o.CheatsFile + "|" +
           o.CtrlrFile + "|" + o.CtrlrDir + "|" + o.SnapDir + "|" + o.HighDir + "|" +
           o.ArtworkDir + "|" + o.HistoryFile + "|" + o.MameInfoFile + "|" + o.StateDir + "|" +
           o.MarqueeDir + "|" + o.SamplesDir;
}

// Every location starts as "d", so any field a step writes stands out; CheatsFile gets a full path
// so the row where nothing is derived shows it kept.
Options Defaults() {
    Options o;
    o.MamePath = "/usr/games/";
    o.MameExec = "mame";
    for (std::string* s : {&o.DefaultROMdir, &o.CheatsFile, &o.CtrlrFile, &o.CtrlrDir, &o.SnapDir,
                           &o.HighDir, &o.ArtworkDir, &o.HistoryFile, &o.MameInfoFile,
                           &o.StateDir, &o.MarqueeDir, &o.SamplesDir})
        *s = "d";
    o.CheatsFile = "/old/cheat.dat";
    return o;
}

}  // namespace

TEST(EmulatorLocations, FolderOfALocationEndsInTheSeparatorAndLosesOnlyATrailingName) {
    // A trailing name is dropped only when it is the whole last part and matches "mame":
    // /opt/supermame keeps supermame and gains a separator, and a bare "mame" leaves an empty
    // folder.
    const struct { const char* location; const char* folder; } rows[] = {
        {"/usr/games/", "/usr/games/"},          {"/usr/games/mame", "/usr/games/"},
        {"/home/mame/bin/mame", "/home/mame/bin/"}, {"/opt/supermame", "/opt/supermame/"},
        {"/usr/games", "/usr/games/"},           {"mame", ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(EmulatorFolderOf(r.location, "mame", kPosix), r.folder) << r.location;
    // MameAnalog is accepted though it is not named mame, while mame.exe is refused under these
    // conventions.
    EXPECT_TRUE(IsAcceptedExecutable("MameAnalog", kPosix));
    EXPECT_FALSE(IsAcceptedExecutable("mame.exe", kPosix));
}

TEST(EmulatorLocations, ShowConfigGivesFirstAbsoluteEntriesWithHomeExpanded) {
    // Covers each parsing rule: the commented line and the second rompath are ignored, the CR is
    // stripped, a relative first entry (artwork) gives way to the first absolute one, quotes go,
    // $HOME and ~ become the home folder, and /var/snap/ loses its trailing separator; ctrlrpath
    // and samplepath are absent and stay empty.
    const std::string output =
        "# rompath is commented\nrompath                   $HOME/mame/roms;/usr/share/roms\r\n"
        "artpath                   artwork;$HOME/art\nstate_directory   \"$HOME/saved states\"\n"
        "snapshot_directory        /var/snap/\ncheatpath ~/cheat\nrompath /second/wins/not\n";
    const EmulatorPaths p = ParseShowConfig(output, "/home/ann");
    EXPECT_EQ(p.rompath + "|" + p.snapshot_directory + "|" + p.artpath + "|" + p.cheatpath + "|" +
                  p.ctrlrpath + "|" + p.state_directory + "|" + p.samplepath,
              "/home/ann/mame/roms|/var/snap|/home/ann/art|/home/ann/cheat||/home/ann/saved states|");
    // Every folder the emulator searches for ROMs, in its order.
    EXPECT_EQ(p.romFolders, (std::vector<std::string>{"/home/ann/mame/roms", "/usr/share/roms"}));
    // Quotes around the whole list: the space survives, the relative entry is left out and /x/
    // loses its separator.
    EXPECT_EQ(ParseShowConfig("rompath \"$HOME/a b;rel;/x/\"\n", "/h").romFolders,
              (std::vector<std::string>{"/h/a b", "/x"}));
    // Only the entries found are copied over: controller, samples and the others keep "d",
    // MamePath and MameExec are untouched, and the cheats file becomes the cheat folder plus
    // cheat.dat.
    Options o = Defaults();
    ApplyEmulatorPaths(o, p, kPosix);
    EXPECT_EQ(Locations(o), "/usr/games/|mame|/home/ann/mame/roms|/home/ann/cheat/cheat.dat|d|d|"
                            "/var/snap|d|/home/ann/art|d|d|/home/ann/saved states|d|d");
}

// "Test MAME" with the stand-in emulator under both banners and an emulator that is missing.
TEST(EmulatorLocations, DeriveFollowsTheEmulatorsGeneration) {
    LogFixture f;
    TempDir emulators;
    const std::string standIn = "exec '" + std::string(TEST_EMULATOR_PATH) + "' ";
    emulators.WriteScript("mamepp", standIn + "--classic \"$@\"");
    emulators.WriteScript("mame", standIn + "--current \"$@\"");
    const std::string folder = emulators.path().string(), in = folder + "/";
    // mamepp, given as a full path, reports 0.78 and every location becomes an upper-case name
    // inside its folder; mame, given as the folder without a separator, reports 0.251 and its
    // locations come from its settings with home /h; fastmame does not exist, so the version is
    // #N/A and only MamePath and MameExec change.
    const struct { std::string location, exe, version, locations; } rows[] = {
        {in + "mamepp", "mamepp", "0.78",
         in + "|mamepp|" + in + "ROMS|" + in + "CHEAT.DAT|DEFAULT.ZIP|" + in + "|" + in + "SNAP|" +
             in + "HI|" + in + "ARTWORK|" + in + "HISTORY.DAT|" + in + "MAMEINFO.DAT|" + in + "STA|" +
             in + "MARQUEE|d"},
        {folder, "mame", "0.251",
         in + "|mame|/h/mame/roms|/h/mame/cheat/cheat.dat|d|d|/var/tmp/qv-snap|d|/h/mame/artwork|d|d|"
              "/h/saved states|d|/h/mame/samples"},
        {in, "fastmame", "#N/A", in + "|fastmame|d|/old/cheat.dat|d|d|d|d|d|d|d|d|d|d"},
    };
    PosixProcessLauncher launcher;
    for (const auto& r : rows) {
        Options o = Defaults();
        EmulatorVersionCheck check(o, f.dir.path(), kPosix, f.log, launcher, f.yield);
        EmulatorSettingsQuery query(f.dir.path(), kPosix, f.log, launcher, f.yield);
        // Each row starts from Defaults, so locations a generation does not set still read "d" in
        // the joined string.
        EXPECT_EQ(DeriveLocations(o, r.location, r.exe, kPosix, check, query, "/h").text, r.version) << r.exe;
        EXPECT_EQ(Locations(o), r.locations) << r.exe;
    }
}

// Through the dialog a typed value is taken over on Save and Close; here the rest of the rule.
// The entry shown selected is the one a failed voice change goes back to.
TEST(DialogSpeech, TheConfiguredVoiceIsSelectedAndOneBeyondTheListBecomesTheLast) {
    // The engine offers three voices and Voice counts from 1: configured 1 selects index 0 and 3
    // selects index 2, 0 selects nothing, and 5 selects nothing but is stored back as 3, the last
    // voice.
    const struct { int configured, selected, kept; } rows[] = {{0, -1, 0}, {1, 0, 1}, {3, 2, 3}, {5, -1, 3}};
    for (const auto& row : rows) {
        LogFixture f;
        RecordingSpeechEngine engine;
        Options options;
        options.Voice = static_cast<std::int16_t>(row.configured);
        DialogSpeech speech(engine, options, f.log, "ConfigForm");
        const DialogSpeech::VoiceList list = speech.AddVoices(options, false);
        EXPECT_EQ(list.names.size(), 3u) << row.configured;
        EXPECT_EQ(list.selected, row.selected) << row.configured;
        EXPECT_EQ(options.Voice, row.kept) << row.configured;
    }
}

// Without a sound device every phrase fails alike: the log says so once per reason.
TEST(DialogSpeech, RepeatedSpeechFailuresGiveOneLogLinePerReason) {
    LogFixture f;
    RecordingSpeechEngine engine;
    Options options;
    options.Speak = true;
    DialogSpeech speech(engine, options, f.log, "Init");
    speech.SetLoaded(true);
    // From here every Say fails with the same reason, three phrases in a row.
    engine.saySucceeds = false;
    engine.lastError = "No audio device available";
    for (const char* phrase : {"one", "two", "three"}) speech.Speak(phrase);
    engine.lastError = "Engine gone";
    speech.Speak("four");
    speech.Speak("five");
    const std::string log = f.LogText();
    // Counts every occurrence, restarting one character past each match.
    const auto count = [&](const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("No audio device available"), 1u) << log;
    EXPECT_EQ(count("Engine gone"), 1u) << log;
    // Each logged failure line carries the context name given to the constructor, so two lines in
    // all: one per reason, not one per phrase.
    EXPECT_EQ(count("Init Speak"), 2u) << log;
}

// Each location entry reads its own file's version; without the file it says so.
TEST(OptionsEditor, PendingEditsAreStoredOnSelectionAndOnCommitEntriesBrowseAndReadVersions) {
    Options o = Defaults();
    const auto& entries = LocationEntries();
    // Browsing from the ROM Path entry asks for a folder.
    EXPECT_TRUE(BrowseRequestFor(entries[2], "x", kPosix).folder);
    LogFixture f;
    PosixProcessLauncher launcher;
    EmulatorVersionCheck check(o, f.dir.path(), kPosix, f.log, launcher, f.yield);
    // Entry 1 and entry 10 word a missing file differently: Not available under the
    // Version/Updated label, #N/A under Version.
    EXPECT_EQ(VersionLine(entries[1], o, kPosix, check), "Version/Updated: Not available");
    EXPECT_EQ(VersionLine(entries[10], o, kPosix, check), "Version: #N/A");

    OptionsEditor editor(o, kPosix);
    editor.SelectLocation(2);  // ROM Path
    editor.EditLocation("/new/roms");
    // A typed value stays pending: the options and the changed flag are untouched until the
    // selection moves.
    EXPECT_FALSE(editor.Changed());
    editor.SelectLocation(3);
    EXPECT_EQ(o.DefaultROMdir, "/new/roms");
    EXPECT_TRUE(editor.Changed());
    // MarkSaved clears the changed flag; a commit with nothing new typed must not set it again.
    editor.MarkSaved();
    editor.CommitPending();  // nothing typed since: no change
    EXPECT_FALSE(editor.Changed());
    editor.SetVoice(2);  // a voice choice is a change too
    EXPECT_TRUE(editor.Changed());
}

TEST(OptionsEditor, BrowseAndTypedEmulatorPathKeepMamePathAFolder) {
    TempDir dir;
    const std::string folder = dir.path().string() + "/";
    // An executable script named mame and a plain cheat.dat give the browse rows real files to
    // tell apart.
    dir.WriteScript("mame", "");
    dir.Write("cheat.dat", "");
    // Typed into MAME Path, a folder gains its separator and an existing file splits into folder and name.
    const struct { std::size_t entry; bool typed; std::string chosen, field, mamePath, mameExec; } rows[] = {
        {0, false, folder + "mame", folder, folder, "mame"},                  // MAME Path: split
        {1, false, folder + "mame", "mame", folder, "mame"},                  // inside MamePath: bare
        {1, false, "/usr/bin/env", "/usr/bin/env", folder, "/usr/bin/env"},   // elsewhere: full path
        {3, false, folder + "cheat.dat", folder + "cheat.dat", folder, "m"},  // not an executable
        {2, false, "/roms/", "/roms", folder, "m"},                           // folder chooser
        {0, true, "/emu", "/emu", "/emu/", "m"}, {0, true, folder + "mame", folder + "mame", folder, "mame"},
    };
    for (const auto& r : rows) {
        // Each row starts with MameExec "m", so a row that leaves the executable alone still shows
        // m.
        Options o = Defaults();
        o.MamePath = folder;
        o.MameExec = "m";
        OptionsEditor editor(o, kPosix);
        editor.SelectLocation(r.entry);
        // Typed rows go through EditLocation, browsed rows through ApplyBrowse; CommitPending then
        // stores either one.
        r.typed ? editor.EditLocation(r.chosen) : editor.ApplyBrowse(r.chosen);
        editor.CommitPending();
        // The field text is compared together with both options, since a browse can show a bare
        // name while MamePath takes the folder.
        EXPECT_EQ(editor.LocationField().Text() + "|" + o.MamePath + "|" + o.MameExec,
                  r.field + "|" + r.mamePath + "|" + r.mameExec) << r.chosen;
    }
}

}  // namespace qv::test
