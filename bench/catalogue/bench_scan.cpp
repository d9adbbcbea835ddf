/*
 * Times turning a big ROM folder into records: listing it, merging a listing against the library
 * to identify games, the whole load doing both, reading an audit file, and one real audit by the
 * installed emulator. The 45,000-archive folder is made once per process and shared. Most
 * benchmarks prepare their inputs before the loop and reset the records with timing paused, so
 * only the step named is measured.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchData.h"
#include "app/ActivityLog.h"
#include "catalogue/GameRecords.h"
#include "catalogue/RomAudit.h"
#include "catalogue/RomFolderScan.h"
#include "platform/Clock.h"
#include "platform/EventYield.h"

namespace {

namespace fs = std::filesystem;

// Fewer library games than archives, so game39000 to game44999 stay unknown.
constexpr int kLibraryGames = 39000;
constexpr int kArchives = 45000;

// 45,000 empty archives gameN.zip: 39,000 the library knows and 6,000 it does not.
const fs::path& BigRomFolder() {
    // Built once per process on first use.
    static const fs::path folder = [] {
        const fs::path dir = qv::bench::BenchFolder() / "roms45k";
        std::error_code ignored;
        // Archives are written in order, so the last one being present means an earlier run
        // finished; the error_code overload counts a failed check as absent instead of throwing.
        if (!fs::exists(dir / "game44999.zip", ignored)) {
            fs::create_directories(dir);
            // A default ofstream creates each archive empty.
            for (int i = 0; i < kArchives; ++i)
                std::ofstream(dir / ("game" + std::to_string(i) + ".zip"));
        }
        return dir;
    }();
    return folder;
}

struct QuietLog {
    qv::EnglishRegional regional;
    qv::SystemClock clock;
    qv::NoEventYield yield;
    qv::ActivityLog log{qv::bench::BenchFolder() / "bench.log", regional, clock, yield};
};

// The scan merge of a first start: no games.inc, every archive new, the known ones identified.
// The folder's listing is read once before; BM_LoadIdentify45k measures both together.
void BM_ScanIdentify45k(benchmark::State& state) {
    qv::LibraryEntries library;
    qv::bench::FillRomLibrary(library, kLibraryGames);
    const std::vector<std::vector<qv::FolderFile>> listings{
        qv::ListFolderFiles(BigRomFolder().string())};
    qv::KeyedCollection records;
    qv::RecordCounts counts;
    for (auto _ : state) {
        state.PauseTiming();
        records = qv::KeyedCollection();
        // Counts are reset together with the records, so each round starts from zero.
        counts = {};
        state.ResumeTiming();
        qv::MergeRomFolders(records, listings, &library, counts);
        benchmark::DoNotOptimize(counts);
    }
    long identified = 0;
    // A record counts as identified when its Title differs from its RomFile; at most 39,000 of the
    // 45,000 can be.
    for (const qv::GameItem& record : records) identified += record.Title != record.RomFile;
    state.counters["records"] = records.Count();
    state.counters["identified"] = static_cast<double>(identified);
}
BENCHMARK(BM_ScanIdentify45k)->Unit(benchmark::kMillisecond);

void BM_LoadIdentify45k(benchmark::State& state) {
    qv::LibraryEntries library;
    qv::bench::FillRomLibrary(library, kLibraryGames);
    qv::Options options;
    // This code never writes no-games.inc, so the load starts without a games file.
    options.GamesFile = (qv::bench::BenchFolder() / "no-games.inc").string();
    options.DefaultROMdir = BigRomFolder().string();
    const qv::HostConventions host = qv::HostConventions::Posix();
    QuietLog quiet;
    qv::NoStatusDisplay status;
    qv::KeyedCollection records;
    qv::RecordCounts counts;
    for (auto _ : state) {
        state.PauseTiming();
        records = qv::KeyedCollection();
        state.ResumeTiming();
        // Passing the library makes the load identify archives as it merges them.
        counts = qv::LoadGameRecords(records, options, host, quiet.log, status, &library);
        benchmark::DoNotOptimize(counts);
    }
    long identified = 0;
    for (const qv::GameItem& record : records) identified += record.Title != record.RomFile;
    state.counters["records"] = records.Count();
    state.counters["identified"] = static_cast<double>(identified);
}
BENCHMARK(BM_LoadIdentify45k)->Unit(benchmark::kMillisecond);

void BM_ReadAudit45k(benchmark::State& state) {
    const fs::path path = qv::bench::BenchFolder() / "audit45k.inc";
    {
        qv::AuditBook book;
        const qv::AuditStatus kinds[] = {qv::AuditStatus::Good, qv::AuditStatus::BestAvailable,
                                         qv::AuditStatus::Bad, qv::AuditStatus::NotFound};
        // Kinds cycle every four sets, e.g. i = 2 is Bad with stamp {10002, 1700000002} and 3 in
        // the last field; every other kind gets 0 there.
        for (int i = 0; i < kArchives; ++i)
            book.Set("game" + std::to_string(i),
                     {kinds[i % 4], {10000 + i, 1700000000 + i}, i % 4 == 2 ? 3 : 0});
        qv::WriteAuditFile(path, book);
    }
    std::size_t sets = 0;
    for (auto _ : state) {
        // Each round reads the whole file into a new book.
        const qv::AuditBook book = qv::ReadAuditFile(path);
        sets = book.Size();
        benchmark::DoNotOptimize(sets);
    }
    state.counters["sets"] = static_cast<double>(sets);
}
BENCHMARK(BM_ReadAudit45k)->Unit(benchmark::kMillisecond);

}  // namespace
namespace {
// The floor under the load: listing the folder with every archive's size.
void BM_ListFolder45k(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(qv::ListFolderFiles(BigRomFolder().string()));
}
BENCHMARK(BM_ListFolder45k)->Unit(benchmark::kMillisecond);
}

#include "launch/VerifyRoms.h"
#include "platform/PosixProcessStream.h"

namespace {

// The wall time of a whole ROM check with the installed emulator over a folder of 100 empty
// archives of real machine names (the emulator checks every machine it knows in that run).
void BM_FullAudit100(benchmark::State& state) {
    // Skips rather than failing where no emulator is installed.
    if (!fs::exists("/usr/games/mame")) {
        state.SkipWithError("no emulator at /usr/games/mame");
        return;
    }
    const fs::path dir = qv::bench::BenchFolder() / "audit100";
    fs::create_directories(dir / "roms");
    const char* const names[] = {"pong", "galaxian", "pacman", "galaga", "dkong", "mspacman",
                                 "qbert", "joust", "robotron", "defender"};
    std::vector<qv::OwnedArchive> owned;
    // The same 22 bytes go into each of the 100 archives.
    const std::string kEmptyZip("PK\x05\x06" + std::string(18, '\0'));
    for (int i = 0; i < 100; ++i) {
        // Ten archives carry names from the list above; the other 90 are unknown10 to unknown99.
        const std::string set = i < 10 ? names[i] : "unknown" + std::to_string(i);
        std::ofstream(dir / "roms" / (set + ".zip"), std::ios::binary) << kEmptyZip;
        // The temporary stream is closed at the end of the previous statement, so the stamp is
        // taken of the finished file.
        owned.push_back({set, *qv::StampOf(dir / "roms" / (set + ".zip"))});
    }
    std::size_t sets = 0;
    for (auto _ : state) {
        // A new empty book each round, so no earlier result carries into the plan.
        qv::AuditBook book;
        const qv::AuditPlan plan = qv::PlanAudit(book, owned, true);
        const qv::AuditOutcome outcome = qv::RunAudit(
            book, dir / "audit.inc", plan, "/usr/games/mame", (dir / "roms").string(),
            [] { return std::make_unique<qv::PosixProcessStream>(); }, {});
        if (!outcome.saved) state.SkipWithError(outcome.error.c_str());
        sets = book.Size();
    }
    state.counters["sets"] = static_cast<double>(sets);
}
// A single round timed by wall clock, since the work happens in another process whose CPU time
// this process does not count.
BENCHMARK(BM_FullAudit100)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
