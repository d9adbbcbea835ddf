/*
 * Generates synthetic benchmark data, either as files under a shared temporary folder or straight
 * into in-memory collections. Every item is keyed gameN.zip, and its title, year and maker come
 * from N by modular arithmetic, so a file and an in-memory set agree on the same N. Each file
 * writer puts its size parameters in the output name and returns early when that output, or a
 * marker inside it, already exists, so later runs reuse the files. Callers get the folder from
 * BenchFolder first and pass it to the writers.
 */
#include "BenchData.h"

#include <fstream>

namespace qv::bench {

// Called by every writer's caller; create_directories does nothing when the folder exists and
// throws if it cannot be made.
std::filesystem::path BenchFolder() {
    auto folder = std::filesystem::temp_directory_path() / "quorvane-bench";
    std::filesystem::create_directories(folder);
    return folder;
}

std::filesystem::path WriteRomLibrary(const std::filesystem::path& folder, int games) {
    static const char* kCategories[] = {"Maze", "Shooter", "Platform", "Sports", "Racing",
                                        "Puzzle", "Fighter", "Climbing", "Driving", "Casino",
                                        "Quiz", "Ball & Paddle"};
    // Only the file's existence is checked, so a file of the same name is returned with whatever
    // it holds.
    const auto path = folder / ("mame_rom_lib_" + std::to_string(games) + ".inc");
    if (std::filesystem::exists(path)) return path;
    std::ofstream out(path, std::ios::binary);
    // Binary mode keeps the CRLF line ends exactly as written on every platform.
    out << "# Generated ROM library\r\n#\r\n# Revision: 0.251\r\n";
    for (int i = 0; i < games; ++i) {
        // Worked example, i = 37: year 1978 + 7 = 1985, "Maker 37", 37 % 7 = 2 gives "Yes", 37 % 3
        // = 1 gives "Yes", kCategories[1] is "Shooter", and the last column is ".37b5".
        out << "game" << i << "\t\"Generated Game " << i << "\"\t" << 1978 + i % 30
            << "\tMaker " << i % 400 << "\t" << (i % 7 ? "Yes" : "No") << "\tYes\t"
            << (i % 3 ? "Yes" : "No") << "\tYes\t" << kCategories[i % 12] << "\t.37b" << i % 16
            << "\r\n";
    }
    return path;
}

void FillRomLibrary(LibraryEntries& library, int games) {
    static const char* kGenres[] = {"Maze", "Shooter", "Platform", "Sports", "Racing",
                                    "Puzzle", "Fighter", "Climbing", "Driving", "Casino",
                                    "Quiz", "Ball & Paddle"};
    library.Reserve(static_cast<std::size_t>(games));
    for (int i = 0; i < games; ++i) {
        const std::string romFile = "game" + std::to_string(i) + ".zip";
        // A null result skips the entry instead of filling it.
        LibraryEntry* entry = library.Add(romFile);
        if (entry == nullptr) continue;
        entry->RomFile = romFile;
        entry->Title = "Generated Game " + std::to_string(i);
        entry->Year = std::to_string(1978 + i % 30);
        entry->Company = "Maker " + std::to_string(i % 400);
        // False for every 7th game, which matches the "No" that WriteRomLibrary writes for the
        // same N.
        entry->EmuWorking = i % 7 != 0;
        // Every 50th game gets an empty category (game0, game50, ...), a case the file writer
        // never produces.
        entry->Category = i % 50 == 0 ? "" : kGenres[i % 12];
    }
}

void FillGameRecords(KeyedCollection& records, int owned, int libraryGames) {
    records.Reserve(static_cast<std::size_t>(owned));
    // Spreads the records evenly over the library, e.g. 10,000 of 45,000 gives step 4 and keys
    // game0, game4, ... game39996; with owned 0 or owned >= libraryGames the step is 1.
    const int step = owned > 0 && libraryGames > owned ? libraryGames / owned : 1;
    for (int n = 0; n < owned; ++n) {
        const int game = n * step;
        const std::string romFile = "game" + std::to_string(game) + ".zip";
        GameItem* record = records.Add(romFile);
        if (record == nullptr) continue;
        // Record 0 meets every special case: it is removed ("^"), titled by its file name,
        // non-working, hidden and not present. The key passed to Add stays without the "^".
        record->RomFile = n % 97 == 0 ? "^" + romFile : romFile;
        record->Title = n % 41 == 0 ? romFile : "Generated Game " + std::to_string(game);
        record->Working = n % 9 != 0;
        record->Hidden = n % 23 == 0;
        record->Present = n % 13 != 0;
        record->LastPlayed = "Never";
    }
}

std::filesystem::path WriteSnapshotFolder(const std::filesystem::path& folder, int games,
                                          int every) {
    // Both parameters are in the name, so different densities get separate folders.
    const auto snap = folder / ("snap_" + std::to_string(games) + "_" + std::to_string(every));
    // The "done" marker is written last, so an interrupted run has no marker and the folder is
    // filled again.
    if (std::filesystem::exists(snap / "done")) return snap;
    std::filesystem::create_directories(snap);
    // `every` must be positive or the loop never ends; 45,000 games with every 7 gives 6,429 empty
    // files, game0 to game44996.
    for (int i = 0; i < games; i += every)
        std::ofstream(snap / ("game" + std::to_string(i) + ".png"), std::ios::binary);
    std::ofstream(snap / "done", std::ios::binary);
    return snap;
}

std::filesystem::path WriteGamesFile(const std::filesystem::path& folder, int records) {
    static const char* kRatings[] = {"", "*", "**", "***", "****", "*****"};
    const auto path = folder / ("games_" + std::to_string(records) + ".inc");
    if (std::filesystem::exists(path)) return path;
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < records; ++i) {
        const std::string romFile = "game" + std::to_string(i) + ".zip";
        // Worked example, i = 0: "^game0.zip", note "Beat level<crlf><tab>0", "False", "True",
        // 1978, "Maker 0", empty rating, empty group, "True", 0, "Never", "640x480", 0. The <crlf>
        // and <tab> stay literal text, so each record stays on one line.
        out << (i % 97 == 0 ? "^" : "") << romFile << "\t\"Generated Game " << i << "\"\t"
            << (i % 5 == 0 ? "Beat level<crlf><tab>" + std::to_string(i) : "") << "\t"
            << (i % 9 ? "True" : "False") << "\t" << (i % 17 ? "False" : "True") << "\t"
            << 1978 + i % 30 << "\tMaker " << i % 400 << "\t" << kRatings[i % 6] << "\t"
            << (i % 3 ? "Favourites" : "") << "\t" << (i % 23 ? "False" : "True") << "\t"
            << i % 300 << "\t" << (i % 4 ? "3/17/2004 3:30:00 PM" : "Never") << "\t"
            << (i % 11 ? "" : "640x480") << "\t" << i * 37 << "\r\n";
    }
    return path;
}

std::filesystem::path WriteRomFolder(const std::filesystem::path& folder, int archives,
                                     int first) {
    const auto roms =
        folder / ("roms_" + std::to_string(archives) + "_" + std::to_string(first));
    if (std::filesystem::exists(roms / "readme.txt")) return roms;
    std::filesystem::create_directories(roms);
    const std::string bytes(64, 'z');
    // Names run from game<first> to game<first + archives - 1>; with 10,000 and 500 that is
    // game500 to game10499.
    for (int i = first; i < first + archives; ++i) {
        std::ofstream archive(roms / ("game" + std::to_string(i) + ".zip"), std::ios::binary);
        // Sizes vary from 33 to 64 bytes, e.g. game500 gets 64 - 20 = 44 bytes; the content is
        // only 'z' bytes.
        archive.write(bytes.data(), static_cast<std::streamsize>(bytes.size()) - i % 32);
    }
    // Written last: its presence says the folder is complete.
    std::ofstream(roms / "readme.txt", std::ios::binary) << "Generated ROM folder\r\n";
    return roms;
}

}  // namespace qv::bench
