// A start the emulator refuses: the watch takes the play back, and the user reads the
// emulator's own reason. Real processes: a script in the emulator's place prints and exits.
#include <gtest/gtest.h>

#include <filesystem>

#include "launch/GameLog.h"
#include "launch/LaunchFixture.h"
#include "launch/RunFailure.h"
#include "support/TempDir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// What 0.251 prints for galaxian with an empty archive (it exits with 2).
const char* const kGalaxianOutput =
    "error: XDG_RUNTIME_DIR is invalid or not set in the environment.\n"
    "ALSA lib seq_hw.c:466:(snd_seq_hw_open) open /dev/snd/seq failed: No such file or directory\n"
    "galmidw.u NOT FOUND (tried in galaxian)\n"
    "galmidw.v NOT FOUND (tried in galaxian)\n"
    "galmidw.w NOT FOUND (tried in galaxian)\n"
    "galmidw.y NOT FOUND (tried in galaxian)\n"
    "7l NOT FOUND (tried in galaxian)\n"
    "Fatal error: Required files are missing, the machine cannot be run.\n";

TEST(RunFailureTest, AFailedStartCountsNoPlayAndNoTimeAndAGoodEndCountsBoth) {
    // Each row is the body of a shell script that runs in the emulator's place. A failed end takes
    // back the play counted at the start, so plays drop back to 4, and it leaves PlaySeconds at
    // 100 and LastPlayed as it was. A good end keeps the fifth play and adds the watched seconds.
    const struct {
        const char* name;
        std::string script;  // after "#!/bin/sh"
        int intervalMs;
        bool failed;
        int plays;  // 4 before the start
        bool secondsAdded;
    } rows[] = {
        {"missing files", "printf '%s' \"$OUT\"; exit 2", 100, true, 4, false},
        {"fatal error, even late", "sleep 0.5; exit 3", 400, true, 4, false},
        {"unknown game", "exit 5", 100, true, 4, false},
        {"bad configuration", "exit 6", 100, true, 4, false},
        {"other code at once", "exit 1", 100, true, 4, false},
        {"crash at start", "kill -SEGV $$", 100, true, 4, false},
        {"a normal end", "exit 0", 100, false, 5, true},
        // Three ticks of a second: long enough to have been a game.
        {"other code after playing", "sleep 3.2; exit 1", 1000, false, 5, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        test::LaunchFixture f;
        // The children inherit this environment, which is how the first row's printf gets the
        // galaxian output. It is unset after the loop so later tests do not see it.
        setenv("OUT", kGalaxianOutput, 1);
        // WriteScript returns the script's path, and UseEmulator splits it into MamePath and
        // MameExec.
        f.UseEmulator(f.dir.WriteScript("bin/mame", row.script));
        GameItem& game = f.AddGame("galaxian.zip", "Galaxian");
        // These starting values let each check tell a restored count from an added one.
        game.Plays = 4;
        game.PlaySeconds = 100;
        game.LastPlayed = "3/1/2004 1:00:00 PM";
        RunRequest request;
        request.selectedGameKey = "galaxian.zip";
        request.romFolder = (f.dir / "roms").string();
        ASSERT_EQ(RunGame(request, f.Services()).outcome, RunOutcome::Started);
        // RunGame counts the play as soon as the process starts (4 becomes 5), before anyone knows
        // how it will end.
        EXPECT_EQ(game.Plays, 5);
        const GameWatch::TickResult end =
            f.TickUntilEnd("galaxian.zip", std::chrono::milliseconds(row.intervalMs));
        ASSERT_TRUE(end.ended);
        EXPECT_EQ(end.failed, row.failed);
        EXPECT_EQ(end.gameKey, "galaxian.zip");
        EXPECT_EQ(game.Plays, row.plays);
        // A good end that the watch timed at 1 s gives 100 + 1 = 101.
        EXPECT_EQ(game.PlaySeconds, row.secondsAdded ? 100 + end.seconds : 100);
        // The old stamp survives exactly when the start failed, so a good end must have written a
        // new LastPlayed.
        EXPECT_EQ(game.LastPlayed == "3/1/2004 1:00:00 PM", row.failed);
    }
    unsetenv("OUT");
}

TEST(RunFailureTest, TheMessageQuotesTheEmulatorsReasonWithoutTheHostsNoise) {
    test::TempDir dir;
    const struct {
        const char* name;
        std::string log;
        std::optional<int> code;
        std::string message;
    } rows[] = {
        {"missing files", kGalaxianOutput, 2,
         "MAME could not run Galaxian.\n\nIt ended with code 2 (missing files).\n\n"
         "galmidw.u NOT FOUND (tried in galaxian)\ngalmidw.v NOT FOUND (tried in galaxian)\n"
         "galmidw.w NOT FOUND (tried in galaxian)\n... and 2 more not found\n"
         "Fatal error: Required files are missing, the machine cannot be run."},
        {"unknown system", "Unknown system 'galaxian'\n\n\"galaxian\" approximately matches\n", 5,
         "MAME could not run Galaxian.\n\nIt ended with code 5 (unknown game).\n\n"
         "Unknown system 'galaxian'"},
        {"nothing said", "ALSA lib: nothing\n", std::nullopt, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path log = dir.Write("logs/galaxian.log", row.log);
        const std::string message = FailedStartMessage("Galaxian", row.code, log);
        if (row.message.empty()) {
            // The fallback names the log file, whose path depends on the temporary folder, so it
            // is built here instead of in the table.
            EXPECT_EQ(message, "MAME could not run Galaxian.\n\nThe game log " + log.string() +
                                   " may say more.");
        } else {
            EXPECT_EQ(message, row.message);
        }
    }
}

TEST(RunFailureTest, AFailedStartMarksTheSetBadInTheSavedAudit) {
    test::TempDir dir;
    dir.Write("roms/galaxian.zip", "12345");
    // pong's line must come through the rewrite untouched, and galaxian starts as good so the
    // change to bad can be seen.
    dir.Write("audit.inc", "pong\tbest available\t22\t1700000000\r\n"
                           "galaxian\tgood\t1\t1\r\n");
    AuditBook audit = ReadAuditFile(dir / "audit.inc");
    const fs::path log = dir.Write("logs/galaxian.log", kGalaxianOutput);
    // The first folder does not exist, so the archive's stamp has to come from the roms folder. An
    // empty return means the audit file was written.
    EXPECT_EQ(RecordFailedStart(audit, dir / "audit.inc", "galaxian.zip",
                                {(dir / "nowhere").string(), (dir / "roms").string()}, log),
              "");
    const AuditBook saved = ReadAuditFile(dir / "audit.inc");
    ASSERT_NE(saved.Find("galaxian"), nullptr);
    // The five missing files come from the five NOT FOUND lines in the game log.
    EXPECT_EQ(AuditDetailsLine(saved.Find("galaxian")), "ROMs: bad, 5 files missing");
    EXPECT_EQ(saved.Find("galaxian")->stamp, *StampOf(dir / "roms/galaxian.zip"));
    EXPECT_EQ(saved.StatusOf("pong"), AuditStatus::BestAvailable);
}

}  // namespace
}  // namespace qv
