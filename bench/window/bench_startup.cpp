// Start-up with a 39,000-game library: the library file is read, then the main window loads
// 10,000 records and a ROM folder of 10,000 archives, builds its tree and is shown. Run it on
// its own (--benchmark_filter=StartUp) to read the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "BenchData.h"
#include "BenchProgram.h"
#include "SilentPrompt.h"
#include "catalogue/RomLibrary.h"
#include "platform/qt/QtEventYield.h"
#include "ui/PlayForm.h"
#include "ui/Program.h"

namespace {

using namespace qv;

// A figure of /proc/self/status in MiB: "VmRSS:" resident now, "VmHWM:" the peak so far.
double StatusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (word == field) {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024;
        }
    }
    return 0;
}

void BM_StartUp39k(benchmark::State& run) {
    const auto folder = bench::BenchFolder();
    const std::string libraryFile = bench::WriteRomLibrary(folder, 39000).string();
    Options options;
    options.GamesFile = bench::WriteGamesFile(folder, 10000).string();
    options.DefaultROMdir = bench::WriteRomFolder(folder, 10000, 500).string();
    options.SnapDir = bench::WriteSnapshotFolder(folder, 45000, 3).string();
    double residentMiB = 0;
    for (auto _ : run) {
        auto program = std::make_unique<Program>();
        bench::PrepareProgram(*program, "startup-home");
        program->options = options;
        NoStatusDisplay status;
        LoadRomLibrary(program->romLibrary, libraryFile, *program->log, status);
        auto form = std::make_unique<PlayForm>(*program, nullptr);
        form->Load();
        benchmark::DoNotOptimize(form->Tree().Count());
        run.PauseTiming();  // closing the window is not part of start-up
        residentMiB = std::max(residentMiB, StatusMiB("VmRSS:"));
        form.reset();
        program.reset();
        run.ResumeTiming();
    }
    // Resident with the window loaded, and the peak; run alone, they are start-up's own.
    run.counters["rssMiB"] = residentMiB;
    run.counters["peakRssMiB"] = StatusMiB("VmHWM:");
}
BENCHMARK(BM_StartUp39k)->Unit(benchmark::kMillisecond);

}  // namespace
