// The game tree shown in the main window: 10,000 records of the user's own, and the all-games
// folder of a 45,000-game library, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QTreeView>

#include "BenchData.h"
#include "BenchProgram.h"
#include "SilentPrompt.h"
#include "catalogue/GameTreeBuilder.h"
#include "catalogue/TreeArrangement.h"
#include "platform/qt/QtEventYield.h"
#include "ui/GameTreeModel.h"
#include "ui/PlayForm.h"
#include "ui/Program.h"
#include "ui/TreePane.h"

namespace {

using namespace qv;

struct WindowBench {
    Program program;
    std::unique_ptr<PlayForm> form;
    QTreeView* view = nullptr;

    explicit WindowBench(int owned) {
        const auto folder = bench::BenchFolder();
        bench::PrepareProgram(program, "window-home");
        program.options.SnapDir = bench::WriteSnapshotFolder(folder, 45000, 3).string();
        program.options.ShowHidden = false;
        bench::FillRomLibrary(program.romLibrary, 45000);
        bench::FillGameRecords(program.gameRecords, owned, 45000);
        form = std::make_unique<PlayForm>(program, nullptr);
        form->resize(1280, 900);
        form->show();
        view = form->findChild<QTreeView*>("TreeView1");
    }

    // Opens a top-level folder and paints what the view shows.
    void ShowFolder(const char* key) {
        const QModelIndex folder = form->Pane().Model().IndexOf(form->Tree().Find(key));
        view->expand(folder);
        view->scrollTo(folder, QAbstractItemView::PositionAtTop);
        view->viewport()->repaint();
    }
};

void BM_ShowTreeInWindow10k(benchmark::State& run) {
    WindowBench bench(10000);
    for (auto _ : run) {
        bench.form->RebuildTree();
        bench.ShowFolder("alpha_");
    }
    run.counters["nodes"] = bench.form->Tree().Count();
}
BENCHMARK(BM_ShowTreeInWindow10k)->Unit(benchmark::kMillisecond);

void BM_ShowAllGamesInWindow45k(benchmark::State& run) {
    WindowBench bench(10000);
    for (auto _ : run) {
        run.PauseTiming();
        bench.form->RebuildTree();
        run.ResumeTiming();
        bench.form->AddAllEmulatedGames();
        bench.ShowFolder("MAME.ROMS");
    }
    run.counters["nodes"] = bench.form->Tree().Count();
}
BENCHMARK(BM_ShowAllGamesInWindow45k)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The all-games folder of a full set opened in the window with its facts and arrangement, and
// then one search character typed: the model's layout change and the view's next paint.
struct ArrangedWindow : WindowBench {
    qv::ViewChoices choices;
    ArrangedWindow() : WindowBench(10000) {
        QObject::connect(form.get(), &PlayForm::treeFilled, [this](bool) {
            SetGameFacts(form->Tree(), program.gameRecords, program.romLibrary, nullptr, {});
            ArrangeTree(form->Tree(), choices);
        });
    }
};

void BM_OpenAllGamesArranged(benchmark::State& run) {
    ArrangedWindow bench;
    for (auto _ : run) {
        run.PauseTiming();
        bench.form->RebuildTree();
        run.ResumeTiming();
        bench.form->AddAllEmulatedGames();
        bench.ShowFolder("MAME.ROMS");
    }
}
BENCHMARK(BM_OpenAllGamesArranged)->Unit(benchmark::kMillisecond);

void BM_SearchCharacterAllGamesOpen(benchmark::State& run) {
    ArrangedWindow bench;
    bench.form->AddAllEmulatedGames();
    bench.ShowFolder("MAME.ROMS");
    int step = 0;
    for (auto _ : run) {
        bench.choices.search = step++ % 2 ? "Game 1" : "Game 12";
        ArrangeTree(bench.form->Tree(), bench.choices);  // the tree tells the model
        bench.view->viewport()->repaint();
    }
}
BENCHMARK(BM_SearchCharacterAllGamesOpen)->Unit(benchmark::kMillisecond);

}  // namespace
