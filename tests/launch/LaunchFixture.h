#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "launch/GameLauncher.h"
#include "platform/PosixProcessLauncher.h"
#include "support/FixedLog.h"
#include "support/RecordingSpeechEngine.h"
#include "support/ScriptedPrompt.h"

namespace qv::test {

// Every option the current layout has a piece for, and the classic-only ones that must not
// show, with the files and folders they name made under root so the emulator accepts them.
inline void SetEveryOption(Options& o, const TempDir& root) {
    const std::string d = (root / "mame").string();
    root.Write("mame/cheat.dat", "");
    root.Write("mame/ctrlr/pad.cfg", "<?xml version=\"1.0\"?>\n<mameconfig version=\"10\">\n"
                                     "<system name=\"default\">\n</system>\n</mameconfig>\n");
    for (const char* folder : {"snap", "artwork", "samples", "sta"}) std::filesystem::create_directories(root / "mame" / folder);
    o.CheatsFile = d + "/cheat.dat";
    o.CtrlrDir = d + "/ctrlr";
    o.CtrlrFile = "pad.zip";
    o.SnapDir = d + "/snap";
    o.ArtworkDir = d + "/artwork";
    o.SamplesDir = d + "/samples";
    o.StateDir = d + "/sta";
    o.HighDir = d + "/hi";
    o.HistoryFile = d + "/history.dat";
    o.MameInfoFile = d + "/mameinfo.dat";
    o.SteadyKey = true;
    o.Volume = -12;
    o.Sound = false;
    o.Joystick = true;
}

// RunGame's collaborators on a real application folder, log and process launcher; speech and
// message boxes are recorded.
struct LaunchFixture : LogFixture {
    Options options;
    KeyedCollection records;
    PosixProcessLauncher launcher;
    GameWatch watch{launcher};
    RecordingSpeechEngine engine;
    Speaker speaker{engine, options, log};
    ScriptedPrompt prompt;

    LaunchFixture() {
        speaker.SetReady(true);
        options.Joystick = false;
    }
    GameLauncherServices Services() {
        return {records, options, HostConventions::Posix(), dir.path().string(), log, launcher,
                watch, speaker, prompt, clock, regional};
    }
    // MamePath is the program's folder, MameExec its name.
    void UseEmulator(const std::filesystem::path& program) {
        options.MamePath = program.parent_path().string() + "/";
        options.MameExec = program.filename().string();
    }
    GameItem& AddGame(const std::string& key, const std::string& title) {
        GameItem* game = records.Add(key);
        game->RomFile = key;
        game->Title = title;
        game->Working = game->Present = true;
        return *game;
    }
    // Ticks the watch every `interval` until the game has ended (at most `limit`).
    GameWatch::TickResult TickUntilEnd(const std::string& selectedKey,
                                       std::chrono::milliseconds interval,
                                       std::chrono::seconds limit = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(interval);
            const GameWatch::TickResult tick = watch.Tick(records, selectedKey);
            if (tick.ended) return tick;
        }
        return {};
    }
};

}  // namespace qv::test
