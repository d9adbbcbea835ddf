// The keyed collection and the tab-column scanner against what the standard library offers:
// a vector of owned items with an unordered_map on a case-folding hash, and string_view::find.
// Each benchmark reports the heap its collection holds, since a large library must not cost
// more memory than it does today.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/TextFile.h"
#include "catalogue/KeyedCollection.h"
#include "catalogue/TabColumns.h"

namespace {

// The size shared by every collection and scanner benchmark in this file.
constexpr int kGames = 45000;

// glibc's mallinfo2: bytes in allocated chunks plus bytes in mmapped blocks. A before-and-after
// difference gives what an iteration still holds.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Built once on first use and shared by every benchmark; keys are all lowercase.
const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kGames; ++i) out.push_back("game" + std::to_string(i) + ".zip");
        return out;
    }();
    return keys;
}

// Uppercase copies of Keys(), so every lookup has to match without regard to case.
const std::vector<std::string>& UpperKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const std::string& key : Keys()) out.push_back(qv::UpperAscii(key));
        return out;
    }();
    return keys;
}

// The standard way: items owned one by one, a map from the item's own key to the item.
struct FoldHash {
    // Folds 'A'..'Z' to lowercase before mixing each byte (xor, then multiply), so keys that
    // FoldEqual calls equal always hash equal, which the unordered_map requires. Other bytes pass
    // unchanged.
    std::size_t operator()(std::string_view key) const {
        std::size_t h = 1469598103934665603ull;
        for (const char c : key) {
            const unsigned char folded =
                static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            h = (h ^ folded) * 1099511628211ull;
        }
        return h;
    }
};
struct FoldEqual {
    // Compares sizes first, then folds both sides exactly as FoldHash does.
    bool operator()(std::string_view a, std::string_view b) const {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
                   return fold(x) == fold(y);
               });
    }
};
// The index keys are views built from item->Key(); moving the unique_ptr into `order` leaves the
// GameItem itself at the same address.
struct StandardCollection {
    std::vector<std::unique_ptr<qv::GameItem>> order;
    std::unordered_map<std::string_view, qv::GameItem*, FoldHash, FoldEqual> index;
    qv::GameItem* Add(const std::string& key) {
        auto item = std::make_unique<qv::GameItem>();
        item->SetKey(key);
        // On a duplicate key emplace fails, nullptr is returned and the new item is destroyed when
        // `item` leaves scope, so it never enters `order`.
        auto [at, added] = index.emplace(item->Key(), item.get());
        if (!added) return nullptr;
        order.push_back(std::move(item));
        return at->second;
    }
    qv::GameItem* Item(std::string_view key) {
        const auto at = index.find(key);
        return at == index.end() ? nullptr : at->second;
    }
};

// Adds every key, as a library load does, then finds each in capitals.
template <typename Collection>
void AddAndFindEach(benchmark::State& state) {
    // Keeps only the last iteration's heap growth.
    std::size_t heap = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        // Built inside the loop, so freeing the collection at the end of each round is timed too;
        // the heap is read before that, at the loop body's end.
        Collection games;
        games.Reserve(kGames);
        for (const std::string& key : Keys()) games.Add(key)->RomFile = key;
        // Uppercase lookups exercise the case-insensitive find of each collection.
        for (const std::string& key : UpperKeys()) benchmark::DoNotOptimize(games.Item(key));
        heap = HeapInUse() - before;
    }
    state.counters["heapKiB"] = static_cast<double>(heap) / 1024;
}

void BM_KeyedCollection45k(benchmark::State& state) { AddAndFindEach<qv::KeyedCollection>(state); }
BENCHMARK(BM_KeyedCollection45k)->Unit(benchmark::kMillisecond);

// The library's own entries: RomFile is the key, so its assignment keeps no copy.
void BM_LibraryEntries45k(benchmark::State& state) { AddAndFindEach<qv::LibraryEntries>(state); }
BENCHMARK(BM_LibraryEntries45k)->Unit(benchmark::kMillisecond);

// Mirrors AddAndFindEach by hand, since StandardCollection has no Reserve; both containers are
// sized up front.
void BM_StandardCollection45k(benchmark::State& state) {
    std::size_t heap = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        StandardCollection games;
        games.order.reserve(kGames);
        games.index.reserve(kGames);
        for (const std::string& key : Keys()) games.Add(key)->RomFile = key;
        for (const std::string& key : UpperKeys()) benchmark::DoNotOptimize(games.Item(key));
        heap = HeapInUse() - before;
    }
    state.counters["heapKiB"] = static_cast<double>(heap) / 1024;
}
BENCHMARK(BM_StandardCollection45k)->Unit(benchmark::kMillisecond);

// Library lines: ten columns, two of them quoted.
const std::vector<std::string>& LibraryLines() {
    // Each line has ten tab-separated columns with the title and category quoted, e.g. i = 5:
    // game5, "Generated Game 5", 1984, Maker 5, Yes, Yes, No, Yes, "Maze", .37b5.
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kGames; ++i)
            out.push_back("game" + std::to_string(i) + "\t\"Generated Game " + std::to_string(i) +
                          "\"\t1984\tMaker " + std::to_string(i % 400) +
                          "\tYes\tYes\tNo\tYes\t\"Maze\"\t.37b" + std::to_string(i % 16));
        return out;
    }();
    return lines;
}

void BM_TabColumnsScanner45k(benchmark::State& state) {
    // Declared outside the loops so its buffer is reused for every column.
    std::string text;
    for (auto _ : state) {
        for (const std::string& line : LibraryLines()) {
            const qv::TabColumns<10> columns(line);
            for (std::size_t i = 0; i < columns.Count(); ++i) {
                columns.AssignWithoutQuotes(text, i);
                benchmark::DoNotOptimize(text.data());
            }
        }
    }
}
BENCHMARK(BM_TabColumnsScanner45k)->Unit(benchmark::kMillisecond);

void BM_StringViewFind45k(benchmark::State& state) {
    std::string text;
    for (auto _ : state) {
        for (const std::string& line : LibraryLines()) {
            std::string_view rest = line;
            for (int column = 0; column < 10; ++column) {
                // The tenth column has no tab after it: find returns npos, substr(0, npos) takes
                // the rest of the line, and the break below ends the line.
                const std::size_t tab = rest.find('\t');
                qv::AssignWithoutQuotes(text, rest.substr(0, tab));
                benchmark::DoNotOptimize(text.data());
                if (tab == std::string_view::npos) break;
                rest.remove_prefix(tab + 1);
            }
        }
    }
}
BENCHMARK(BM_StringViewFind45k)->Unit(benchmark::kMillisecond);

}  // namespace
