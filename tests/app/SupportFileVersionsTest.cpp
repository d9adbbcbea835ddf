/*
 * Checks that each support-file version reader gives the file's version, #N/A when it cannot find
 * one, or an empty string when the marker is there with nothing after it. Files points each option
 * at a fresh temporary folder, and every case is read once before its file exists and once after
 * it is written.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/SupportFileVersions.h"
#include "support/TempDir.h"

namespace qv::test {

namespace {
// MamePath gets a trailing separator; the hiscore file is found in that folder under either case
// of its name, as the HISCORE.DAT and hiscore.dat rows show.
struct Files {
    TempDir dir;
    Options options;
    Files() {
        options.MamePath = dir.path().string() + "/";
        options.CheatsFile = (dir / "cheat.dat").string();
        options.MameInfoFile = (dir / "mameinfo.dat").string();
        options.HistoryFile = (dir / "history.dat").string();
        options.RomLibraryFile = (dir / "mame_rom_lib.inc").string();
    }
};
using Getter = std::function<std::string(const Options&)>;
// GetHiscoreVer also takes host conventions; this wrapper fixes POSIX ones so it fits the same
// Getter as the other readers.
const Getter hiscore = [](const Options& o) { return GetHiscoreVer(o, HostConventions::Posix()); };
}  // namespace

TEST(SupportFileVersions, EachFileGivesItsVersionOrNotAvailable) {
    std::string history;
    // 1000 lines come before the revision and 1000 more before the update line, so the reader must
    // search past the start of the file; the revision keeps only its first word, 0.78a.
    for (int i = 0; i < 1000; ++i) history += "$info=game" + std::to_string(i) + "\r\n";
    history += "## Revision: 0.78a and more\r\n";
    for (int i = 0; i < 1000; ++i) history += "bio line\r\n";
    history += "## Last update: 2003-11-02 by someone\r\n## Revision: 9.99z\r\n";  // not read

    // Worked results: Version 0.78 gives 0.7 and 0.80 gives 0.8, three characters after the
    // marker; a marker only on the second line gives #N/A; a release date followed by more text
    // keeps eleven characters; the MAME info day loses its leading zero; a Revision line beats the
    // history.xml header; and a ROM library revision counts here only as "# Revision:" on the
    // third line, trimmed.
    const struct { const char* file; std::string text; Getter get; const char* expected; } cases[] = {
        {"HISCORE.DAT", ";Hiscore.dat Version 0.78 for MAME\r\nVersion 9.99\r\n", hiscore, "0.7"},
        {"HISCORE.DAT", "no marker\r\nVersion 9.99\r\n", hiscore, "#N/A"},
        {"HISCORE.DAT", "Version ", hiscore, ""},
        {"hiscore.dat", "Version 0.80\n", hiscore, "0.8"},
        {"cheat.dat", "; cheat file\r\n; Release Date: 2004-03-01 by x\r\n", GetCheatVer, "2004-03-01 "},
        {"cheat.dat", "; Release Date: 2003-12-24", GetCheatVer, "2003-12-24"},
        {"cheat.dat", "; Release Date: 2003-12-24\r\n\r\n", GetCheatVer, "#N/A"},
        {"mameinfo.dat", "# MAMEINFO.DAT v0.78 - Last Update: 01 Nov 2003\r\nLast Update: never\r\n",
         GetMAMEInfoVer, "0.78  (Updated 1 Nov 2003)"},
        {"mameinfo.dat", "# info -- Last Update: 01 Nov 2003\r\n", GetMAMEInfoVer,
         "#N/A (Updated 1 Nov 2003)"},
        {"mameinfo.dat", "MAMEINFO.DAT ", GetMAMEInfoVer, ""},
        {"mameinfo.dat", "\r\nMAMEINFO.DAT v0.78\r\n", GetMAMEInfoVer, "#N/A"},
        {"history.dat", history, GetHistoryVer, "0.78a (Updated 2003-11-02)"},
        {"history.dat", "Revision: 0.77 Last update: 2003-10-01\n", GetHistoryVer, "0.77  (Updated 2003-10-01)"},
        {"history.dat", "Revision: 0.76\n", GetHistoryVer, "0.76 (Updated )"},
        {"history.dat", "nothing here\n", GetHistoryVer, "#N/A"},
        {"history.dat", "\xEF\xBB\xBF# From history.xml version 2.73, generated on 2025-01-02.\n$info=a\n",
         GetHistoryVer, "2.73 (Updated 2025-01-02)"},
        {"history.dat", "# From history.xml version 2.73, generated on 2025-01-02.\nRevision: 0.77\n",
         GetHistoryVer, "0.77 (Updated )"},
        {"history.dat", "# history.xml version , generated on 2025-01-02.\n", GetHistoryVer, "#N/A"},
        {"mame_rom_lib.inc", "# Quorvane ROM library\r\n#\r\n# Revision:   12  \r\n", GetROMLibVer, "12"},
        {"mame_rom_lib.inc", "# Revision: 12\r\n# Revision: 13\r\n", GetROMLibVer, "#N/A"},
        {"mame_rom_lib.inc", "a\r\nb\r\nc # Revision: 14\r\n", GetROMLibVer, "14"},
        {"mame_rom_lib.inc", "a\r\nb\r\nRevision: 14\r\n", GetROMLibVer, "#N/A"},
        {"history.dat/x", "Revision: 0.76\n", GetHistoryVer, "#N/A"},  // a folder in its place
    };
    for (const auto& c : cases) {
        // Only the first 60 characters, since the long history text would flood the trace.
        SCOPED_TRACE(std::string(c.file) + ": " + c.text.substr(0, 60));
        // A fresh folder per case, so no file written by an earlier case can be found.
        Files f;
        EXPECT_EQ(c.get(f.options), "#N/A");  // missing
        f.dir.Write(c.file, c.text);
        EXPECT_EQ(c.get(f.options), c.expected);
    }
}

}  // namespace qv::test
