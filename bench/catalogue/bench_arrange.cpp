// Filters, clone grouping and sorting over a full set's all-games folder and 10,000 records.
#include <benchmark/benchmark.h>

#include "BenchData.h"
#include "catalogue/GameTreeBuilder.h"
#include "catalogue/TreeArrangement.h"

namespace {

constexpr int kFullSet = 39372;

struct ArrangeBench {
    qv::LibraryEntries library;
    qv::KeyedCollection records;
    qv::GameTree tree;
    ArrangeBench() {
        qv::bench::FillRomLibrary(library, kFullSet);
        // A third of the sets are clones of the set before them, as in a real library.
        for (int i = 1; i < kFullSet; i += 3)
            library.Item("game" + std::to_string(i) + ".zip")->Extra =
                "cloneof=game" + std::to_string(i - 1) + " players=2";
        qv::bench::FillGameRecords(records, 10000, kFullSet);
        qv::Options options;
        qv::BuildGameTree(tree, records, library, options, qv::SnapshotIndex());
        qv::NoStatusDisplay status;
        qv::NoEventYield yield;
        qv::AddAllEmulatedGames(tree, library, records, qv::SnapshotIndex(), status, yield);
        qv::SetGameFacts(tree, records, library, nullptr, {});
    }
};

// Each iteration changes one filter or the sort and arranges every folder again.
void BM_FilterTree39k(benchmark::State& state) {
    ArrangeBench b;
    int step = 0;
    for (auto _ : state) {
        qv::ViewChoices c;
        switch (step++ % 4) {
            case 0: c.yearFrom = 1990; break;
            case 1: c.maker = "Maker 7"; break;
            case 2: c.sort = qv::SortKey::Year; break;
            case 3: c.status = qv::EmulationStatus::Working; break;
        }
        benchmark::DoNotOptimize(qv::ArrangeTree(b.tree, c));
        benchmark::DoNotOptimize(b.tree.Children(b.tree.Find("MAME.ROMS")).size());
    }
    state.counters["nodes"] = b.tree.Count();
}
BENCHMARK(BM_FilterTree39k)->Unit(benchmark::kMillisecond);

// Grouping alone: the all-games folder arranged with clones grouped and then flat.
void BM_GroupClones39k(benchmark::State& state) {
    ArrangeBench b;
    bool grouped = false;
    for (auto _ : state) {
        qv::ViewChoices c;
        c.groupClones = grouped = !grouped;
        benchmark::DoNotOptimize(qv::ArrangeTree(b.tree, c));
        benchmark::DoNotOptimize(b.tree.Children(b.tree.Find("MAME.ROMS")).size());
    }
}
BENCHMARK(BM_GroupClones39k)->Unit(benchmark::kMillisecond);

// What a rebuild adds: the facts of every node read from the records and the library.
void BM_SetGameFacts39k(benchmark::State& state) {
    ArrangeBench b;
    for (auto _ : state) qv::SetGameFacts(b.tree, b.records, b.library, nullptr, {});
}
BENCHMARK(BM_SetGameFacts39k)->Unit(benchmark::kMillisecond);

}  // namespace
