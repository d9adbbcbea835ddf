/*
 * Runs the emulator's -listxml and feeds its output in pieces to a LibraryImport while the process
 * is still printing. The document is written only after every check has passed. A polling loop
 * reads with a short wait and reports progress through tell. It stops on end of output, a read
 * failure, a parse error, a cancel, or silence longer than idleSeconds. Each way out goes through
 * finish, which records the elapsed time and sets ok from an empty error. BuildSummary turns the
 * result into one log line.
 */
#include "library/RomLibraryBuild.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/TextFile.h"
#include "library/LibraryImport.h"

namespace qv {
namespace {

// Local time as text for the written document; localtime_r is the POSIX reentrant form.
std::string LocalDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// The last non-empty line of the emulator's error output, which names the problem.
std::string LastLine(const std::string& text) {
    std::string last;
    // Each line is trimmed and the last non-empty one wins, so trailing blank lines are skipped.
    ForEachLine(text, [&](std::string_view line) {
        if (!TrimSpaces(line).empty()) last = std::string(TrimSpaces(line));
    });
    return last;
}

std::string Grouped(long number) {
    std::string digits = std::to_string(number);
    // Commas go in from the right every three digits: for 1234567, at is 4 and then 1, giving
    // "1234,567" and then "1,234,567". Because the loop stops above 0, no comma ever leads.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

}  // namespace

LibraryBuildResult BuildRomLibrary(const LibraryBuildRequest& request, ProcessStream& process,
                                   const LibraryBuildProgress& progress) {
    const auto started = std::chrono::steady_clock::now();
    LibraryBuildResult result;
    auto finish = [&](std::string error) {
        result.error = std::move(error);
        result.ok = result.error.empty();
        result.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return result;
    };

    Catver catver;
    // A catver file is optional. When one is named but cannot be read, the build stops before the
    // emulator is started.
    if (!request.catverFile.empty()) {
        auto read = ReadCatver(request.catverFile);
        if (!read) return finish("Cannot read " + request.catverFile);
        catver = std::move(*read);
    }
    if (!FileExists(request.emulator)) return finish("Cannot find the emulator " + request.emulator);

    std::vector<std::string> arguments{"-listxml"};
    arguments.insert(arguments.end(), request.machines.begin(), request.machines.end());
    if (!process.Start(request.emulator, arguments))
        return finish("Cannot start " + request.emulator + ": " + process.StartError());

    LibraryImport import(catver);
    std::vector<char> buffer(1024 * 1024);  // a whole pipe per read
    using Clock = std::chrono::steady_clock;
    const auto secondsSince = [](Clock::time_point from) {
        return std::chrono::duration<double>(Clock::now() - from).count();
    };
    LibraryBuildTick tick;
    auto lastData = started;
    auto lastTold = started;
    // Starting at -1 makes the first pass through the loop always report.
    long toldMachines = -1;
    // False when the caller cancels; the first read always reports.
    const auto tell = [&] {
        tick.machines = import.Machines();
        tick.seconds = secondsSince(started);
        lastTold = Clock::now();
        toldMachines = tick.machines;
        if (progress && progress(tick)) result.cancelled = true;
        return !result.cancelled;
    };
    bool readFailed = false, stalled = false;
    while (true) {
        const auto read = process.Read(buffer.data(), buffer.size(), 100);
        if (read.status == ProcessStream::ReadStatus::End) break;
        if (read.status == ProcessStream::ReadStatus::Failed) {
            readFailed = true;
            break;
        }
        if (read.status == ProcessStream::ReadStatus::Data) {
            lastData = Clock::now();
            tick.bytes += read.bytes;
            if (!import.Feed(buffer.data(), read.bytes)) break;
        } else if (request.idleSeconds > 0 && secondsSince(lastData) >= request.idleSeconds) {
            // Waiting longer would wait forever: an emulator that hangs never says so.
            stalled = true;
            break;
        }
        // A report goes out on every idle read, on the first pass, whenever the machine count
        // crosses a multiple of 1000, or after a quarter second. For example, going from 1999 to
        // 2003 machines reports at once.
        if (read.status == ProcessStream::ReadStatus::Idle || toldMachines < 0 ||
            import.Machines() / 1000 != toldMachines / 1000 || secondsSince(lastTold) >= 0.25) {
            if (!tell()) break;
        }
    }
    // A parse error also ends the loop, through Feed returning false. In each of these cases the
    // emulator may still be printing, so it is stopped before Wait.
    const bool stoppedEarly = result.cancelled || readFailed || stalled || !import.Error().empty();
    if (stoppedEarly) process.Stop();
    const int exitCode = process.Wait();
    result.machines = import.Machines();
    if (result.cancelled) return finish("Cancelled; the ROM library was not changed");
    if (readFailed) return finish("Cannot read the output of " + request.emulator);
    if (stalled) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", request.idleSeconds);
        return finish(request.emulator + " -listxml printed nothing for " + seconds +
                      " seconds and was stopped; the ROM library was not changed");
    }
    // The exit code matters only when the output was read to its end. After a stop, the earlier
    // reason is reported instead.
    if (!stoppedEarly && exitCode != 0) {
        const std::string said = LastLine(process.ErrorOutput());
        return finish(request.emulator + " -listxml failed (exit code " +
                      std::to_string(exitCode) + ")" + (said.empty() ? "" : ": " + said));
    }
    // Cancel, read failure and stall have already returned. Here stoppedEarly can only mean the
    // reader failed, and that error is reported next.
    if (!stoppedEarly) import.Finish();
    if (!import.Error().empty())
        return finish(request.emulator + " -listxml printed " + import.Error());
    // A list with no games counts as a failure, so the previous file is not replaced by an empty
    // one.
    if (import.Games() == 0) return finish(request.emulator + " -listxml listed no games");

    result.games = import.Games();
    result.version = import.Version();
    // The last chance to stop before the file is replaced.
    if (!tell()) return finish("Cancelled; the ROM library was not changed");
    // WriteFileAtomically returns an empty string on success and the error text otherwise.
    const std::string written =
        WriteFileAtomically(request.outFile, import.Document(request.emulator, LocalDate()));
    if (!written.empty()) return finish(written);
    return finish({});
}

std::string BuildSummary(const LibraryBuildResult& result) {
    if (!result.ok) return "ROM library not built: " + result.error;
    char seconds[32];
    // One decimal place: 11.24 seconds prints as "11.2".
    std::snprintf(seconds, sizeof seconds, "%.1f", result.seconds);
    return "Built the ROM library from MAME " + result.version + ": " + Grouped(result.games) +
           " games in " + seconds + " seconds";
}

}  // namespace qv
