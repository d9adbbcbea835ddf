#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ProcessStream.h"

namespace qv {

struct LibraryBuildRequest {
    std::string emulator;               // the emulator executable, run directly
    std::vector<std::string> machines;  // only these machines; empty: every machine
    std::string catverFile;             // empty: no categories
    std::string outFile;                // mame_rom_lib.inc
    double idleSeconds = 120;           // an emulator silent this long is stopped; 0: no limit
};

struct LibraryBuildResult {
    bool ok = false;
    bool cancelled = false;
    std::string error;    // one line for the user when not ok
    long games = 0;       // lines written
    long machines = 0;    // machines read
    std::string version;  // the emulator's version, the file's revision
    double seconds = 0;
};

// How far a build is: machines and bytes read so far, seconds since it started.
struct LibraryBuildTick {
    long machines = 0;
    std::uint64_t bytes = 0;
    double seconds = 0;
};

// Told how far the build is, at least every quarter second (also while the emulator is
// silent) and once more before the file is written; returning true cancels the build.
using LibraryBuildProgress = std::function<bool(const LibraryBuildTick& tick)>;

// Runs "emulator -listxml [machines]" and turns its output, while it is still printing, into
// the library file, written through a temporary file and a rename. A missing emulator, a
// failing or stalled one, output that is not a machine list, a cancel or a write error leave
// the previous file as it was and say why in the result.
LibraryBuildResult BuildRomLibrary(const LibraryBuildRequest& request, ProcessStream& process,
                                   const LibraryBuildProgress& progress);

// "Built the ROM library: 39,123 games in 11.2 seconds" and the failure texts, for the log.
std::string BuildSummary(const LibraryBuildResult& result);

}  // namespace qv
