/*
 * Turns quorvane-library's arguments into a LibraryBuildRequest, runs BuildRomLibrary and maps its
 * outcome to an exit code. Help exits with 0, a wrong command line with 2, a failed build with 1,
 * and a stop signal with 128 plus the signal. While the build runs, its progress callback does two
 * jobs. It redraws one progress line on err when err is a terminal. It also tells the build to
 * stop once the stop-signal source reports a signal.
 */
#include "cli/LibraryCommand.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "library/RomLibraryBuild.h"
#include "platform/StopSignalPipe.h"

namespace qv {
namespace {

constexpr const char* kUsage =
    "Usage: quorvane-library build --out FILE [--emulator PROGRAM] [--catver FILE]\n"
    "                              [--idle-timeout SECONDS] [MACHINE...]\n"
    "\n"
    "Builds Quorvane's ROM library (mame_rom_lib.inc) from the emulator's machine list\n"
    "(PROGRAM -listxml, run directly, default /usr/games/mame): one line per runnable game\n"
    "that is neither a device nor a BIOS. Categories and the version that added each game\n"
    "come from catver.ini when --catver names one. MACHINE names restrict the list.\n"
    "An emulator that prints nothing for SECONDS (default 120; 0: wait for ever) is stopped.\n"
    "The file is replaced only when the build succeeds. Exit code 0 on success, 1 when the\n"
    "build fails, 2 for a wrong command line, 128 + the signal number after Ctrl+C (130),\n"
    "SIGTERM (143) or SIGHUP (129), which also stop the emulator.\n";

// "12,345 machines, 45.6 MB read, 12 s": how far the build is, for a terminal.
std::string TickText(const LibraryBuildTick& tick) {
    // snprintf cuts the text to fit the 96 bytes. Dividing the bytes by 1048576 gives mebibytes,
    // so 47815066 bytes show as "45.6 MB".
    char text[96];
    std::snprintf(text, sizeof text, "%ld machines, %.1f MB read, %.0f s", tick.machines,
                  static_cast<double>(tick.bytes) / 1048576.0, tick.seconds);
    return text;
}

// Seconds for --idle-timeout: a number from 0 up; nothing when the text is not one.
std::optional<double> Seconds(const std::string& text) {
    char* end = nullptr;
    // The text is accepted only when strtod consumed at least one character and stopped exactly at
    // the end. "12" and "0.5" pass, while "12s", "" and "-1" are rejected, and so are "inf" and
    // "nan" through isfinite.
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

}  // namespace

int RunLibraryCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err, ProcessStream& process,
                      const CommandSurroundings& surroundings) {
    // With no arguments at all, the usage goes to err as an error with exit code 2. An explicit
    // help request prints it to out and succeeds.
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
        (arguments.empty() ? err : out) << kUsage;
        return arguments.empty() ? 2 : 0;
    }
    if (arguments[0] != "build") {
        err << "quorvane-library: unknown command '" << arguments[0] << "' (try --help)\n";
        return 2;
    }
    LibraryBuildRequest request;
    request.emulator = "/usr/games/mame";
    std::string idleTimeout;
    // Options and machine names may come in any order. Repeating an option overwrites its earlier
    // value.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return 0;
        }
        // Points at the string this option fills; nullptr means arg takes no value.
        std::string* value = arg == "--emulator" ? &request.emulator
                             : arg == "--catver" ? &request.catverFile
                             : arg == "--out"    ? &request.outFile
                             : arg == "--idle-timeout" ? &idleTimeout
                                                 : nullptr;
        if (value) {
            // Only a missing or empty next argument is refused. A next argument starting with '-',
            // as in "--out --catver", is taken as the value.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                err << "quorvane-library: " << arg << " needs a value\n";
                return 2;
            }
            *value = arguments[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            err << "quorvane-library: unknown option '" << arg << "' (try --help)\n";
            return 2;
        } else {
            request.machines.push_back(arg);
        }
    }
    // Checked after the loop, so --out may appear anywhere on the line.
    if (request.outFile.empty()) {
        err << "quorvane-library: --out FILE is required (try --help)\n";
        return 2;
    }
    // Without --idle-timeout the request keeps its own default.
    if (!idleTimeout.empty()) {
        const auto seconds = Seconds(idleTimeout);
        if (!seconds) {
            err << "quorvane-library: --idle-timeout needs a number of seconds, not '"
                << idleTimeout << "'\n";
            return 2;
        }
        request.idleSeconds = *seconds;
    }
    // A missing stopSignal function counts as "no signal".
    const auto stopSignal = [&] { return surroundings.stopSignal ? surroundings.stopSignal() : 0; };
    bool shown = false;
    // Starting at -1 lets the first tick print, since 0 - (-1) >= 0.5. After that, ticks at 0.0,
    // 0.3 and 0.6 s print only at 0.0 and 0.6.
    double shownAt = -1;
    const LibraryBuildResult result =
        BuildRomLibrary(request, process, [&](const LibraryBuildTick& tick) {
            if (surroundings.terminal && tick.seconds - shownAt >= 0.5) {
                // The carriage return redraws the same line, and the trailing spaces blank
                // leftovers of a longer earlier text.
                err << "\rReading " << TickText(tick) << "   " << std::flush;
                shown = true;
                shownAt = tick.seconds;
            }
            // Returning true asks the build to stop.
            return stopSignal() != 0;
        });
    // Ends the progress line so the next message starts on a fresh line.
    if (shown) err << "\n";
    // The signal is checked before result.ok, so a stop overrides success. SIGINT (2) gives 130,
    // and the message says whether the file had already been written.
    if (const int signal = stopSignal(); signal != 0) {
        // The build may have been just past its last look when the signal came.
        err << "quorvane-library: stopped by " << stop_signal_pipe::Name(signal)
            << (result.ok ? " after the ROM library was written" : "; the ROM library was not changed")
            << "\n";
        return 128 + signal;
    }
    if (!result.ok) {
        err << "quorvane-library: " << result.error << "\n";
        return 1;
    }
    // Only the success summary goes to out; everything else goes to err.
    out << BuildSummary(result) << " -> " << request.outFile << "\n";
    return 0;
}

}  // namespace qv
