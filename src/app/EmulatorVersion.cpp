/*
 * Works out an emulator build's version from the first line of its "-help" output, which is sent
 * to a log file for that build under logs/. DetectFrom is the only path: Detect and DetectAtStart
 * only choose where the line may come from, which is a fresh run, an existing log, or the version
 * cache. A run that ends in time stores its line in emulator_version.inc, keyed by the
 * executable's stamp. A name that is not bare, or that lacks ".EXE" under Windows conventions, is
 * never run and gives the default version.
 */
#include "app/EmulatorVersion.h"

#include <cstdio>
#include <thread>

#include "app/TextFile.h"
#include "app/VersionCache.h"

namespace qv {

namespace {

constexpr std::string_view kClassicMarker = "Multiple Arcade Machine Emulator";
constexpr std::string_view kCurrentPrefix = "MAME v";

// A bare file name: anything with a folder in it could run a program outside the emulator
// folder and write its log outside the logs folder.
bool IsBareName(const std::string& name) {
    // "." and ".." hold no separator, so the search alone would let them through as folder names.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

bool EndsWith(std::string_view text, std::string_view end) {
    // The size check comes first so that the start given to substr is never past the end of the
    // text.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string FirstLineOf(const std::filesystem::path& path) {
    // stdio: a file stream would build the C++ locale on the start's path for one line.
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return {};
    std::string line;
    // Reads bytes up to the first newline or the end of the file; a missing file gives an empty
    // line, which VersionFromBanner turns into the default version.
    for (int c; (c = std::getc(in)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
    std::fclose(in);
    // Drops the carriage return of a CRLF line ending, so the version text never ends in '\r'.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

EmulatorVersion VersionFromBanner(std::string_view firstLine) {
    EmulatorVersion version;
    if (firstLine.find(kClassicMarker) != std::string_view::npos) {
        // The four characters at offset 10 are taken as they are; the marker alone makes the line
        // at least 32 characters long, so the substr cannot run out of range.
        version.text = std::string(firstLine.substr(10, 4));
    } else if (firstLine.starts_with(kCurrentPrefix)) {
        std::string_view number = firstLine.substr(kCurrentPrefix.size());
        // Example: "MAME v0.251 (mame0251)" gives "0.251"; with no space the rest of the line is
        // used, and a bare "MAME v" leaves the default, non-current version.
        number = number.substr(0, number.find(' '));
        if (!number.empty()) {
            version.text = std::string(number);
            version.current = true;
        }
    }
    return version;
}

EmulatorVersionCheck::EmulatorVersionCheck(const Options& options,
                                           std::filesystem::path appFolder, HostConventions host,
                                           ActivityLog& log, ProcessLauncher& launcher,
                                           EventYield& yield, std::chrono::milliseconds maxWait)
    : options_(options),
      appFolder_(std::move(appFolder)),
      host_(host),
      log_(log),
      launcher_(launcher),
      yield_(yield),
      maxWait_(maxWait) {}

std::filesystem::path EmulatorVersionCheck::VersionLogPath(const std::string& name) const {
    // Example under Windows conventions: "mamepp.exe" becomes "MAMEPP", so the path is
    // logs/MAMEPP.log; each ".EXE" is removed, and the search resumes at the same place after each
    // erase.
    std::string base = UpperAscii(name);
    if (host_.executablesHaveExtension)
        for (auto at = base.find(".EXE"); at != std::string::npos; at = base.find(".EXE", at))
            base.erase(at, 4);
    return appFolder_ / "logs" / (base + ".log");
}

bool EmulatorVersionCheck::WaitForEnd(ProcessId id) {
    // Checks every 10 ms and lets events run in between; at the deadline it returns false and
    // leaves the process running.
    const auto deadline = std::chrono::steady_clock::now() + maxWait_;
    while (launcher_.IsRunning(id)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        yield_.Yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

EmulatorVersion EmulatorVersionCheck::Detect(const std::string& name, bool refresh) {
    return DetectFrom(name, refresh ? Source::Run : Source::LogOrRun);
}

EmulatorVersion EmulatorVersionCheck::DetectAtStart(const std::string& name) {
    return DetectFrom(name, Source::CacheOrRun);
}

EmulatorVersion EmulatorVersionCheck::DetectFrom(const std::string& name, Source source) {
    const std::string program = host_.Join(options_.MamePath, name);
    EmulatorVersion version;
    std::string firstLine;

    // Only a name that passes this test is started or looked up; any other still gets the version
    // line logged below, with an empty first line.
    const bool runnable = IsBareName(name) &&
                          (!host_.executablesHaveExtension || EndsWith(UpperAscii(name), ".EXE"));
    if (runnable) {
        const auto logPath = VersionLogPath(name);
        const VersionCache cache(appFolder_ / "emulator_version.inc");
        const std::optional<ExecutableStamp> stamp = StampOf(program);
        std::optional<std::string> cached;
        // The cache is read only for the start's check, and only with a stamp and an existing log,
        // so a deleted log forces a run.
        if (source == Source::CacheOrRun && stamp && FileExists(logPath))
            cached = cache.FirstLine(*stamp);
        bool readLog = true;
        if (cached) {
            firstLine = std::move(*cached);
            readLog = false;
        } else if (source != Source::LogOrRun || !FileExists(logPath)) {
            std::error_code error;
            std::filesystem::create_directories(logPath.parent_path(), error);
            // This early return skips the "Version of" log line.
            if (error) {
                log_.LogError("Globals", "GetMAMEVer",
                              PendingError{76, "Cannot create " + logPath.parent_path().string() +
                                                   ": " + error.message()});
                return version;
            }
            // The command text is used only in the failure message; the launcher gets the program,
            // its argument and the output file separately.
            std::string command = program + " -help > \"" + logPath.string() + "\"";
            if (host_.startThroughShell)
                command = (options_.Windows2000XP ? "Cmd.exe /C " : "Command.com /C ") + command;
            const ProcessId id = launcher_.Start({program, {"-help"}, logPath.string(), ""});
            if (id == 0) {
                log_.WriteLog("Failed to run " + command);
                // Whatever the log holds now is not this emulator's answer.
                readLog = false;
            } else if (WaitForEnd(id)) {
                firstLine = FirstLineOf(logPath);
                readLog = false;
                // An answer the next start may reuse; a failed save only means a run then.
                if (stamp && !firstLine.empty()) cache.Store(*stamp, firstLine);
            }
        }
        // After a timeout the log is still read for whatever it holds so far, but nothing is
        // cached.
        if (readLog) firstLine = FirstLineOf(logPath);
        version = VersionFromBanner(firstLine);
    }
    log_.WriteLog("Version of " + program + ": " + version.text + " -- " + firstLine);
    return version;
}

}  // namespace qv
