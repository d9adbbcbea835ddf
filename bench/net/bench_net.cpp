// The two waits of the ROM server: reading a large index page against the whole library, and
// fetching a large archive (beside curl on the same file, with the memory it costs).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchData.h"
#include "net/DownloadEngine.h"
#include "net/IndexPage.h"
#include "platform/Regional.h"
#include "platform/qt/QtHttpClient.h"
#include "support/LocalServers.h"
#include "support/ScriptedPrompt.h"

namespace {
namespace fs = std::filesystem;

// An nginx-style listing of `links` archives gameN.zip.
std::string IndexPage(int links) {
    std::string page = "<html>\r\n<head><title>Index of /roms/</title></head>\r\n<body>\r\n<pre>";
    for (int i = 0; i < links; ++i) {
        // Links use even numbers only, game0 to game39998, so each names an entry of the
        // 45,000-game library.
        const std::string name = "game" + std::to_string(i * 2) + ".zip";
        // The size column is 1000 + i.
        page += "<a href=\"" + name + "\">" + name + "</a>                 07-Dec-2026 01:00   " +
                std::to_string(1000 + i) + "\r\n";
    }
    return page + "</pre><hr></body>\r\n</html>\r\n";
}

void BM_ParseIndex20k(benchmark::State& state) {
    qv::LibraryEntries library;
    qv::bench::FillRomLibrary(library, 45000);
    const std::string page = IndexPage(20000);
    std::size_t listed = 0;
    for (auto _ : state) {
        listed = qv::ParseIndexPage(page, library).size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_ParseIndex20k)->Unit(benchmark::kMillisecond);

// Reads the process's peak resident size in KiB from Linux's /proc/self/status; stol skips the
// spaces after "VmHWM:" and stops before " kB". Returns 0 if the line is missing.
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void BM_DownloadArchive512MB(benchmark::State& state) {
    const fs::path folder = qv::bench::BenchFolder() / "download";
    fs::create_directories(folder / "www");
    const fs::path archive = folder / "www" / "big.zip";
    constexpr std::uintmax_t kSize = 512ull << 20;
    // Rewritten when missing or of any other size than 512 MiB.
    if (!fs::exists(archive) || fs::file_size(archive) != kSize) {
        std::ofstream out(archive, std::ios::binary);
        // Each 1 MiB block gets the same first four bytes, so the file is 512 copies of one block.
        std::string block(1 << 20, 'z');
        block.replace(0, 4, "PK\3\4");
        for (int i = 0; i < 512; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    qv::test::NginxServer nginx(folder / "www", folder / "nginx");
    if (!nginx.Ok()) {
        state.SkipWithError("nginx did not start");
        return;
    }
    const std::string url = nginx.Base() + "big.zip";
    qv::EnglishRegional regional;
    qv::SystemClock clock;
    qv::NoEventYield yield;
    qv::ActivityLog log(folder / "quorvane.log", regional, clock, yield);
    qv::test::ScriptedPrompt prompt;
    qv::QtHttpClient http;
    qv::Downloader engine(http, log, prompt, clock);
    // The peak is a high-water mark, so the growth reported covers the largest use reached over
    // all rounds, not each round.
    const long peakBefore = PeakKiB();
    double engineSeconds = 0, curlSeconds = 0;
    for (auto _ : state) {
        std::error_code error;
        // Cleared each round so both downloads write new files; the error_code form ignores a
        // missing folder.
        fs::remove_all(folder / "out", error);
        fs::create_directories(folder / "out");
        auto start = std::chrono::steady_clock::now();
        const qv::BodyKind kind = engine.DownloadFile(nginx.Base(), "big.zip",
                                                     (folder / "out").string(), true);
        engineSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The round is marked failed when the body isn't reported as binary or the file isn't
        // exactly 512 MiB.
        if (kind != qv::BodyKind::Binary || fs::file_size(folder / "out" / "big.zip") != kSize)
            state.SkipWithError("the engine's download is incomplete");
        start = std::chrono::steady_clock::now();
        qv::test::RunCommand({"curl", "-s", "-o", (folder / "out" / "curl.zip").string(),
                              "http://" + url});
        curlSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Each round moves 512 MB per client; an engine_vs_curl above 1 means the engine was slower.
    const double mb = 512.0 * static_cast<double>(state.iterations());
    state.counters["engine_MBps"] = mb / engineSeconds;
    state.counters["curl_MBps"] = mb / curlSeconds;
    state.counters["engine_vs_curl"] = engineSeconds / curlSeconds;
    state.counters["peak_growth_MB"] = static_cast<double>(PeakKiB() - peakBefore) / 1024.0;
    std::error_code error;
    fs::remove_all(folder / "out", error);
}
BENCHMARK(BM_DownloadArchive512MB)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
