// The ROM audit: the emulator's -verifyroms words read into verdicts, audit.inc, and the runs
// that keep it current, against scripts in the emulator's place and the real emulator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "launch/VerifyRoms.h"
#include "platform/PosixProcessStream.h"
#include "support/TempDir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

const std::string kEmptyZip("PK\x05\x06" + std::string(18, '\0'));

ProcessStreamFactory RealProcesses() {
    // Each call of the factory makes a fresh stream, so every emulator run gets its own process.
    return [] { return std::make_unique<PosixProcessStream>(); };
}

std::string Verdicts(const std::map<std::string, SetVerdict>& verdicts) {
    std::string text;
    // std::map visits names in sorted order, which keeps the expected strings fixed; each entry
    // ends with a space.
    for (const auto& [name, verdict] : verdicts)
        text += name + "=" + AuditStatusWord(verdict.status) + "/" +
                std::to_string(verdict.missingFiles) + " ";
    return text;
}

// 0.251's own lines, fed in pieces of every size so that a line split anywhere still reads.
TEST(VerifyRomsParserTest, ReadsTheEmulatorsWordsInPiecesOfAnySize) {
    // 4d30's NO GOOD DUMP KNOWN line and kc_d004's BUT OPTIONAL line add no missing file.
    // galaxian's INCORRECT LENGTH line adds none either, which leaves 3. grid1109 drops its
    // bracketed parent and its CRLF. The unknown word "wonderful" and the summary line give no
    // verdict. "last" has no final newline, so only Finish can read it.
    const std::string output =
        "romset pong is best available\n"
        "4d30        : ip14prom.bin (524288 bytes) - NOT FOUND - NO GOOD DUMP KNOWN\n"
        "romset 4d30 is best available\n"
        "galaxian    : galmidw.u (2048 bytes) - INCORRECT LENGTH: 6 bytes\n"
        "galaxian    : galmidw.v (2048 bytes) - NOT FOUND\n"
        "galaxian    : 7l (2048 bytes) - NOT FOUND\n"
        "galaxian    : 6l.bpr (32 bytes) - NOT FOUND\n"
        "romset galaxian is bad\n"
        "kc_d004     : d004v20.bin (8192 bytes) - NOT FOUND BUT OPTIONAL\n"
        "romset kc_d004 is best available\n"
        "s100_mm65k16s: 82s100.6c (65536 bytes) - NOT FOUND\n"
        "romset s100_mm65k16s is bad\n"
        "romset grid1109 [grid1101] is good\r\n"
        "romset \"mspacman\" not found!\n"
        "romset odd is wonderful\n"
        "197 romsets found, 197 were OK.\n"
        "romset last is good";
    const std::string expected =
        "4d30=best available/0 galaxian=bad/3 grid1109=good/0 kc_d004=best available/0 "
        "last=good/0 mspacman=not found/0 pong=best available/0 s100_mm65k16s=bad/1 ";
    // A piece size of 1 splits every line, 7 and 64 split them at odd places, and the whole size
    // gives a single Feed.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{64}, output.size()}) {
        VerifyRomsParser parser;
        for (std::size_t at = 0; at < output.size(); at += piece)
            parser.Feed(std::string_view(output).substr(at, piece));
        parser.Finish();
        EXPECT_EQ(Verdicts(parser.Verdicts()), expected) << piece;
        // There are eight sets, the same as the entries in the expected text; odd and the summary
        // line are not counted.
        EXPECT_EQ(parser.SetsReported(), 8u) << piece;
    }
}

TEST(AuditFileTest, RoundTripsSkipsBadLinesAndSaysWhatTheDetailsShow) {
    test::TempDir dir;
    // The byte order mark is skipped and Pong is stored lowercase. The last four lines are
    // rejected for the reasons noted beside them, which leaves 5 entries.
    const std::string file =
        "\xEF\xBB\xBFPong\tbest available\t22\t1700000000\r\n"
        "galaxian\tbad\t100\t1700000001\tmissing=3\n"
        "one\tbad\t5\t6\tmissing=1\r\n"
        "lost\tnot found\t0\t0\r\n"
        "neat\tgood\t7\t8\r\n"
        "weird\tfine\t1\t1\r\n"     // not one of the emulator's words
        "short\tgood\t1\r\n"        // a column missing
        "nums\tgood\tx\t1\r\n"      // not a number
        "\tgood\t1\t1\r\n";         // no name
    const AuditBook book = ParseAuditFile(file);
    EXPECT_EQ(book.Size(), 5u);
    const struct { const char *set, *line; } rows[] = {
        {"PONG", "ROMs: best available"},       {"galaxian", "ROMs: bad, 3 files missing"},
        {"one", "ROMs: bad, 1 file missing"},   {"lost", "ROMs: not found"},
        {"neat", "ROMs: good"},                 {"weird", "ROMs: not checked"},
    };
    // Lookup ignores case, since PONG finds pong. weird was never stored, so its line is the one
    // for a set with no entry.
    for (const auto& row : rows) EXPECT_EQ(AuditDetailsLine(book.Find(row.set)), row.line) << row.set;
    EXPECT_FALSE(IsPlayable(book.StatusOf("galaxian")));
    EXPECT_FALSE(IsPlayable(book.StatusOf("lost")));
    EXPECT_TRUE(IsPlayable(book.StatusOf("pong")));
    // A set the audit has never seen still counts as playable.
    EXPECT_TRUE(IsPlayable(book.StatusOf("never-seen")));

    ASSERT_EQ(WriteAuditFile(dir / "audit.inc", book), "");
    // The saved file is sorted by name, uses CRLF endings, and has no byte order mark.
    EXPECT_EQ(dir.Read("audit.inc"),
              "galaxian\tbad\t100\t1700000001\tmissing=3\r\n"
              "lost\tnot found\t0\t0\r\n"
              "neat\tgood\t7\t8\r\n"
              "one\tbad\t5\t6\tmissing=1\r\n"
              "pong\tbest available\t22\t1700000000\r\n");
    // Reading the saved file and rendering it again gives the same text byte for byte.
    EXPECT_EQ(AuditFileText(ReadAuditFile(dir / "audit.inc")), dir.Read("audit.inc"));
    EXPECT_EQ(ReadAuditFile(dir / "missing.inc").Size(), 0u);
}

// A stand-in for the emulator's check: it writes each invocation to calls.txt, prints the
// verdicts found in verdicts.txt ("name word" per line) for its argument, or all of them.
struct AuditRig {
    test::TempDir dir;
    std::string emulator;
    std::vector<std::string> folders;
    AuditBook book;

    AuditRig() {
        // A full run calls "-verifyroms -rompath folder", so $2 is -rompath and every verdict is
        // printed. A single-set run puts the set name in $2. A set missing from verdicts.txt gets
        // the emulator's not-found line on stderr and exit code 2. The die and slow marker files
        // make the script kill itself or stall for 5 s.
        emulator = dir.WriteScript("bin/mame",
            "echo \"$*\" >> \"$(dirname \"$0\")/../calls.txt\"\n"
            "V=\"$(dirname \"$0\")/../verdicts.txt\"\n"
            "[ -f \"$(dirname \"$0\")/../die\" ] && kill -9 $$\n"
            "[ -f \"$(dirname \"$0\")/../slow\" ] && sleep 5\n"
            "if [ \"$2\" = -rompath ]; then\n"
            "  while read n w; do echo \"romset $n is $w\"; done < \"$V\"; exit 0\n"
            "fi\n"
            "w=$(grep \"^$2 \" \"$V\" | cut -d' ' -f2-)\n"
            "if [ -z \"$w\" ]; then echo \"romset \\\"$2\\\" not found!\" >&2; exit 2; fi\n"
            "echo \"romset $2 is $w\"\n").string();
        folders = {(dir / "roms").string()};
    }
    void Archive(const std::string& name, const std::string& bytes) {
        dir.Write("roms/" + name, bytes);
    }
    // Every file in roms is listed unfiltered, so RunAudit can be handed a name it must refuse.
    std::vector<OwnedArchive> Owned() {
        std::vector<OwnedArchive> owned;
        for (const auto& entry : fs::directory_iterator(dir / "roms"))
            owned.push_back({SetNameOfKey(entry.path().filename().string()), *StampOf(entry.path())});
        return owned;
    }
    AuditOutcome Run(bool full, const AuditProgress& progress = {}) {
        // PlanAudit compares the book's stamps with the archives' own to choose a full run, some
        // single sets, or nothing at all.
        const AuditPlan plan = PlanAudit(book, Owned(), full);
        return RunAudit(book, dir / "audit.inc", plan, emulator, JoinRomPath(folders), RealProcesses(),
                        progress);
    }
    std::string TakeCalls() {
        std::string calls = dir.Read("calls.txt");
        // The log is removed so the next TakeCalls shows only the next run. The rompath part is
        // cut so the expected text does not depend on the temporary folder.
        fs::remove(dir / "calls.txt");
        const std::string roms = " -rompath " + folders[0];
        for (std::size_t at; (at = calls.find(roms)) != std::string::npos;) calls.erase(at, roms.size());
        return calls;
    }
};

TEST(RomAuditRunTest, OnlyNewOrChangedArchivesAreCheckedAgainAndAFullCheckOnRequest) {
    AuditRig rig;
    rig.dir.Write("verdicts.txt", "pong best available\ngalaxian bad\n");
    rig.Archive("pong.zip", kEmptyZip);
    rig.Archive("galaxian.zip", kEmptyZip);
    rig.Archive("mystery.zip", kEmptyZip);

    // Nothing checked before: one run over everything; a set it does not name is not found.
    AuditOutcome outcome = rig.Run(false);
    ASSERT_TRUE(outcome.saved) << outcome.error;
    EXPECT_EQ(rig.TakeCalls(), "-verifyroms\n");
    EXPECT_EQ(AuditSummary(rig.book, rig.Owned()),
              "ROM check: 3 sets, 1 good or best available, 1 bad, 1 not found.");

    // Nothing changed: nothing runs.
    outcome = rig.Run(false);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(rig.TakeCalls(), "");

    // One archive touched, one new: each is checked alone; the others keep their verdicts.
    rig.dir.Write("verdicts.txt", "pong best available\ngalaxian good\nnewone good\n");
    // The extra bytes change galaxian's stamp, and newone has no entry yet, so these two are the
    // only ones checked again.
    rig.Archive("galaxian.zip", kEmptyZip + "more");
    rig.Archive("newone.zip", kEmptyZip);
    outcome = rig.Run(false);
    ASSERT_TRUE(outcome.saved) << outcome.error;
    const std::string calls = rig.TakeCalls();
    // The two single-set runs may come in either order.
    EXPECT_TRUE(calls == "-verifyroms galaxian\n-verifyroms newone\n" ||
                calls == "-verifyroms newone\n-verifyroms galaxian\n") << calls;
    const AuditBook saved = ReadAuditFile(rig.dir / "audit.inc");
    EXPECT_EQ(saved.StatusOf("galaxian"), AuditStatus::Good);
    EXPECT_EQ(saved.StatusOf("newone"), AuditStatus::Good);
    // mystery was not checked again, so it keeps its verdict from the first run.
    EXPECT_EQ(saved.StatusOf("mystery"), AuditStatus::NotFound);

    // On request everything again, and a verdict for an archive that went is dropped.
    fs::remove(rig.dir / "roms/mystery.zip");
    // A full run also drops the entry for mystery, whose archive is gone.
    outcome = rig.Run(true);
    ASSERT_TRUE(outcome.saved);
    EXPECT_EQ(rig.TakeCalls(), "-verifyroms\n");
    EXPECT_EQ(ReadAuditFile(rig.dir / "audit.inc").Find("mystery"), nullptr);
}

TEST(RomAuditRunTest, ACutOrCancelledCheckLeavesThePreviousAuditFile) {
    const struct {
        const char* name;
        const char* marker;  // file that changes the stand-in's behaviour
        bool cancel;
        bool cancelledExpected;
    } rows[] = {
        {"killed by a signal", "die", false, false},
        {"cancelled while the emulator runs", "slow", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AuditRig rig;
        rig.dir.Write("verdicts.txt", "pong best available\n");
        rig.Archive("pong.zip", kEmptyZip);
        // A first good run gives an audit file to compare against.
        ASSERT_TRUE(rig.Run(false).saved);
        const std::string before = rig.dir.Read("audit.inc");
        ASSERT_NE(before, "");
        rig.dir.Write("verdicts.txt", "pong bad\n");
        rig.dir.Write(row.marker, "");
        int ticks = 0;
        const auto started = std::chrono::steady_clock::now();
        // The callback asks to stop from its third call on, and only in the row that sets cancel.
        const AuditOutcome outcome = rig.Run(true, [&](std::size_t, std::size_t) {
            return row.cancel && ++ticks > 2;
        });
        EXPECT_FALSE(outcome.saved);
        EXPECT_EQ(outcome.cancelled, row.cancelledExpected);
        EXPECT_NE(outcome.error, "");
        // Under 4 s shows that the 5 s sleep in the slow script was cut short and not waited out.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
        EXPECT_EQ(rig.dir.Read("audit.inc"), before);
        // The book in memory also keeps its old verdict, even though verdicts.txt now says bad.
        EXPECT_EQ(rig.book.StatusOf("pong"), AuditStatus::BestAvailable);
    }
}

// Names from the folder never become options or patterns for the emulator.
TEST(RomAuditRunTest, ArchiveNamesThatWouldBeOptionsOrPatternsAreNeverPassed) {
    // A leading dash, a wildcard, a space, "..", a slash, an empty name or a semicolon each make a
    // name unfit to pass.
    const struct { const char* set; bool safe; } rows[] = {
        {"pong", true}, {"sf2ce", true}, {"-rompath", false}, {"gal*", false},
        {"a b", false}, {"..", false}, {"x/y", false}, {"", false}, {"name;rm", false},
    };
    for (const auto& row : rows) EXPECT_EQ(IsSafeSetName(row.set), row.safe) << row.set;
    AuditRig rig;
    rig.dir.Write("verdicts.txt", "pong good\n");
    // An entry whose stamp does not match the real archive makes pong a changed set, so the run
    // goes set by set and shows each name it passes.
    rig.book.Set("pong", {AuditStatus::Good, {1, 1}, 0});  // so the next run goes set by set
    rig.Archive("-listxml.zip", kEmptyZip);
    rig.Archive("pong.zip", kEmptyZip);
    ASSERT_TRUE(rig.Run(false).saved);
    EXPECT_EQ(rig.TakeCalls(), "-verifyroms pong\n");
    // The refused archive is neither passed to the emulator nor given an entry.
    EXPECT_EQ(rig.book.Find("-listxml"), nullptr);
}

// What is checked: present archives found in the ROM folders, once each, never a removed one.
TEST(RomAuditRunTest, OwnedArchivesArePresentRecordsFoundInTheFoldersOnceEach) {
    test::TempDir dir;
    dir.Write("a/pong.zip", kEmptyZip);
    dir.Write("b/PONG.zip", kEmptyZip + "x");
    dir.Write("b/galaxian.zip", kEmptyZip);
    dir.Write("b/-help.zip", kEmptyZip);
    dir.Write("b/qbert.zip", kEmptyZip);
    KeyedCollection records;
    const struct { const char* file; bool present; } rows[] = {
        {"pong.zip", true}, {"PONG.zip", true}, {"galaxian.zip", true}, {"-help.zip", true},
        {"^qbert.zip", true}, {"gone.zip", true}, {"absent.zip", false},
    };
    int n = 0;
    for (const auto& row : rows) {
        // The number prefix gives each record its own key, even where the file names differ only
        // in case.
        GameItem* record = records.Add(std::to_string(++n) + row.file);  // keys of their own
        ASSERT_NE(record, nullptr);
        record->RomFile = row.file;
        record->Present = row.present;
    }
    const std::vector<OwnedArchive> owned =
        OwnedArchives(records, {(dir / "a").string(), (dir / "b").string()});
    std::string sets;
    for (const OwnedArchive& archive : owned) sets += archive.set + " ";
    // pong.zip in folder a and PONG.zip in folder b give the same set, so it is listed once. The
    // other records add nothing to the list, and the order follows the records.
    EXPECT_EQ(sets, "pong galaxian ");
    ASSERT_FALSE(owned.empty());
    EXPECT_EQ(owned[0].stamp, *StampOf(dir / "a/pong.zip"));  // the first folder's archive
}

TEST(RealEmulatorAuditTest, PongIsBestAvailableAndAnEmptyGalaxianIsNotFound) {
    if (!fs::exists("/usr/games/mame")) GTEST_SKIP() << "no emulator at /usr/games/mame";
    test::TempDir dir;
    dir.Write("roms/pong.zip", kEmptyZip);
    dir.Write("roms/galaxian.zip", kEmptyZip);
    // The sets to check are named explicitly, so the emulator checks only these two in the roms
    // folder.
    AuditRequest request{"/usr/games/mame", (dir / "roms").string(), {"pong", "galaxian"}};
    const AuditRunResult result = RunVerifyRoms(request, RealProcesses(), {});
    ASSERT_TRUE(result.complete) << result.error;
    // The real emulator calls the empty galaxian archive not found, with no missing files counted.
    EXPECT_EQ(Verdicts(result.verdicts), "galaxian=not found/0 pong=best available/0 ");
}

}  // namespace
}  // namespace qv
