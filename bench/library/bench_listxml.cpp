/*
 * Times the machine-list import over a large document, saved from the installed emulator where one
 * exists and generated otherwise. The document is cached in the bench folder and fed to the reader
 * in fixed chunks, as a pipe would deliver it.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <sys/wait.h>

#include "BenchData.h"
#include "app/TextFile.h"
#include "library/LibraryImport.h"

namespace qv::bench {
namespace {

// The emulator's real machine list, saved once under the temporary folder; where no emulator
// is installed, a generated document of the same size and shape.
std::filesystem::path ListXmlFile() {
    const auto path = BenchFolder() / "listxml.xml";
    // Only a file over 1,000,000 bytes is reused, so an empty or cut-short file is made again.
    if (std::filesystem::exists(path) && std::filesystem::file_size(path) > 1000000) return path;
    if (FileExists("/usr/games/mame")) {
        const std::string command = "/usr/games/mame -listxml > '" + path.string() + "'";
        // A non-zero exit falls through, and the generated document below replaces whatever the
        // command left.
        if (std::system(command.c_str()) == 0) return path;
    }
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\"?>\n<mame build=\"0.251 (generated)\">\n";
    // 45,000 machines, each with 40 rom lines and 6 dipswitches; two in three are clones of game0,
    // and every 4th has an unemulated feature.
    for (int i = 0; i < 45000; ++i) {
        out << "\t<machine name=\"game" << i << "\" sourcefile=\"gen/gen" << i % 900 << ".cpp\""
            << (i % 3 ? " cloneof=\"game0\"" : "") << ">\n\t\t<description>Generated Game " << i
            << " &amp; friends</description>\n\t\t<year>19" << 70 + i % 30
            << "</year>\n\t\t<manufacturer>Maker " << i % 400 << "</manufacturer>\n";
        for (int r = 0; r < 40; ++r)
            out << "\t\t<rom name=\"g" << i << "_" << r << ".bin\" size=\"4096\" crc=\"0123abcd\" "
                << "sha1=\"0123456789abcdef0123456789abcdef01234567\" region=\"maincpu\" offset=\""
                << r * 4096 << "\"/>\n";
        out << "\t\t<chip type=\"cpu\" tag=\"maincpu\" name=\"Zilog Z80\" clock=\"3072000\"/>\n"
            << "\t\t<display tag=\"screen\" type=\"raster\" rotate=\"90\" width=\"288\" height=\"224\" refresh=\"60.606061\"/>\n"
            << "\t\t<input players=\"2\" coins=\"2\"><control type=\"joy\" player=\"1\" buttons=\"1\" ways=\"4\"/></input>\n";
        for (int d = 0; d < 6; ++d)
            out << "\t\t<dipswitch name=\"Coinage\" tag=\"DSW1\" mask=\"3\">\n\t\t\t<diplocation name=\"SW1\" number=\"1\"/>\n"
                << "\t\t\t<dipvalue name=\"1 Coin/1 Credit\" value=\"1\" default=\"yes\"/>\n\t\t</dipswitch>\n";
        out << "\t\t<driver status=\"good\" emulation=\"good\" savestate=\"supported\"/>\n"
            << (i % 4 ? "" : "\t\t<feature type=\"sound\" status=\"unemulated\"/>\n") << "\t</machine>\n";
    }
    out << "</mame>\n";
    return path;
}

// The reader over the whole document held in memory, fed as the pipe would feed it.
void BM_ParseListXml(benchmark::State& state) {
    const auto bytes = ReadFileBytes(ListXmlFile());
    if (!bytes) {
        state.SkipWithError("no listxml document");
        return;
    }
    const Catver catver;
    long games = 0;
    for (auto _ : state) {
        LibraryImport import(catver);
        constexpr std::size_t kChunk = 256 * 1024;
        for (std::size_t at = 0; at < bytes->size(); at += kChunk)
            import.Feed(bytes->data() + at, std::min(kChunk, bytes->size() - at));
        if (!import.Finish()) state.SkipWithError(import.Error().c_str());
        games = import.Games();
        benchmark::DoNotOptimize(import.Document("mame", "now"));
    }
    // Throughput counts the whole document once per round.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes->size()));
    state.counters["games"] = static_cast<double>(games);
    state.counters["MB"] = static_cast<double>(bytes->size()) / 1e6;
}
BENCHMARK(BM_ParseListXml)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace qv::bench
