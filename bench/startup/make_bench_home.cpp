// Fills a home folder for scripts/startup-bench.sh with generated data: a library of GAMES
// entries, RECORDS game records and a ROM folder of as many archives. The settings file is
// the script's.
//   usage: make_bench_home DIR GAMES RECORDS
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "BenchData.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_bench_home DIR GAMES RECORDS\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path home = argv[1];
    const int games = std::atoi(argv[2]);
    const int records = std::atoi(argv[3]);
    fs::create_directories(home);
    const fs::path library = qv::bench::WriteRomLibrary(home, games);
    fs::rename(library, home / "mame_rom_lib.inc");
    const fs::path gamesFile = qv::bench::WriteGamesFile(home, records);
    fs::rename(gamesFile, home / "games.inc");
    const fs::path roms = qv::bench::WriteRomFolder(home, records, 0);
    fs::rename(roms, home / "roms");
    return 0;
}
