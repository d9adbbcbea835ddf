/*
 * Turns an emulator location into the program's settings. DeriveLocations sets MamePath and
 * MameExec, then either fills the fixed classic layout or runs the emulator with -showconfig and
 * applies its search paths. ShowConfig launches the process, polls until it ends or times out, and
 * stores the output in EmulatorSettingsCache. CachedShowConfig asks that cache first and runs the
 * emulator only on a miss. ParseShowConfig picks the wanted keys from the output, and
 * ApplyEmulatorPaths writes only the non-empty ones into Options.
 */
#include "app/EmulatorLocations.h"

#include <array>
#include <thread>

#include "app/EmulatorSettingsCache.h"
#include "app/TextFile.h"

namespace qv {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A forward slash counts as a separator on every host, besides the host's own separator.
bool IsSeparator(char c, const HostConventions& host) {
    return c == host.separator || c == '/';
}

// The first absolute entry of a search path ("a;b;c"), quotes removed. A relative entry means
// "beside wherever the emulator was started", which names no folder this program can use.
std::vector<std::string> AbsoluteEntries(std::string_view value, const std::string& homeFolder) {
    std::vector<std::string> entries;
    value = TrimSpaces(value);
    // Quotes are removed only when one pair wraps the whole value; quotes inside entries stay.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    while (!value.empty()) {
        const std::size_t end = value.find(';');
        std::string entry =
            ExpandHome(std::string(TrimSpaces(value.substr(0, end))), homeFolder);
        while (entry.size() > 1 && entry.back() == '/') entry.pop_back();
        // Only entries starting with '/' after $HOME expansion are kept: "roms;$HOME/roms" with
        // home "/home/a" gives just "/home/a/roms".
        if (!entry.empty() && entry.front() == '/') entries.push_back(std::move(entry));
        // An entry with no ';' after it is the last; a trailing ';' leaves an empty rest, which
        // ends the loop.
        if (end == std::string_view::npos) break;
        value.remove_prefix(end + 1);
    }
    return entries;
}

std::string FirstEntry(std::string_view value, const std::string& homeFolder) {
    std::vector<std::string> entries = AbsoluteEntries(value, homeFolder);
    return entries.empty() ? std::string() : std::move(entries.front());
}

// A name with no folder part, so joining it to the emulator folder stays inside that folder; "."
// and ".." are refused as well.
bool IsBareName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

bool IsAcceptedExecutable(const std::string& fileName, const HostConventions& host) {
    static const std::array<const char*, 4> withExtension{"MAMEPP.EXE", "MAME.EXE",
                                                          "FASTMAME.EXE", "MAMEANALOG.EXE"};
    static const std::array<const char*, 4> bare{"MAMEPP", "MAME", "FASTMAME", "MAMEANALOG"};
    const std::string upper = UpperAscii(fileName);
    // The host picks the list, so with extensions only the .EXE names match and otherwise only the
    // bare names do.
    for (const char* name : host.executablesHaveExtension ? withExtension : bare)
        if (upper == name) return true;
    return false;
}

std::string EmulatorFolderOf(const std::string& location, const std::string& executable,
                             const HostConventions& host) {
    std::string folder = location;
    // "/opt/mame/mame" with executable "mame" gives "/opt/mame/". "/opt/xmame" keeps its text and
    // only gains a trailing "/", because "mame" there is not a whole last part. The comparison is
    // case-sensitive.
    if (!executable.empty() && EndsWith(folder, executable)) {
        const std::size_t start = folder.size() - executable.size();
        if (start == 0 || IsSeparator(folder[start - 1], host)) folder.erase(start);
    }
    // An empty location stays empty instead of becoming a lone separator.
    if (!folder.empty() && !IsSeparator(folder.back(), host)) folder += host.separator;
    return folder;
}

void DeriveClassicLocations(Options& o) {
    // MamePath already ends in the separator, so the names are appended directly.
    const std::string& m = o.MamePath;
    o.DefaultROMdir = m + "ROMS";
    o.CheatsFile = m + "CHEAT.DAT";
    o.CtrlrFile = "DEFAULT.ZIP";
    o.CtrlrDir = m;
    o.SnapDir = m + "SNAP";
    o.HighDir = m + "HI";
    o.ArtworkDir = m + "ARTWORK";
    o.HistoryFile = m + "HISTORY.DAT";
    o.MameInfoFile = m + "MAMEINFO.DAT";
    o.StateDir = m + "STA";
    o.MarqueeDir = m + "MARQUEE";
}

EmulatorPaths ParseShowConfig(std::string_view output, const std::string& homeFolder) {
    EmulatorPaths paths;
    const std::array<std::pair<std::string_view, std::string*>, 7> wanted{{
        {"rompath", &paths.rompath},
        {"snapshot_directory", &paths.snapshot_directory},
        {"artpath", &paths.artpath},
        {"cheatpath", &paths.cheatpath},
        {"ctrlrpath", &paths.ctrlrpath},
        {"state_directory", &paths.state_directory},
        {"samplepath", &paths.samplepath},
    }};
    // A line is a key, then a space or tab, then its value. Blank lines, '#' comments and keys
    // without a value are skipped.
    ForEachLine(output, [&](std::string_view line) {
        line = TrimSpaces(line);
        const std::size_t end = line.find_first_of(" \t");
        if (line.empty() || line.front() == '#' || end == std::string_view::npos) return;
        const std::string_view key = line.substr(0, end);
        // A field is filled by the first line of its key that yields an absolute entry; once set,
        // later lines of that key are ignored. romFolders follows the same rule.
        for (const auto& [name, target] : wanted)
            if (key == name && target->empty())
                *target = FirstEntry(line.substr(end + 1), homeFolder);
        if (key == "rompath" && paths.romFolders.empty())
            paths.romFolders = AbsoluteEntries(line.substr(end + 1), homeFolder);
    });
    return paths;
}

void ApplyEmulatorPaths(Options& o, const EmulatorPaths& p, const HostConventions& host) {
    // Empty values leave the setting alone, so anything -showconfig did not name keeps its earlier
    // value.
    const auto set = [](std::string& setting, const std::string& value) {
        if (!value.empty()) setting = value;
    };
    set(o.DefaultROMdir, p.rompath);
    set(o.SnapDir, p.snapshot_directory);
    set(o.ArtworkDir, p.artpath);
    set(o.CtrlrDir, p.ctrlrpath);
    set(o.StateDir, p.state_directory);
    set(o.SamplesDir, p.samplepath);
    if (!p.cheatpath.empty()) {
        // Only the file name of the current cheat file survives; an empty one falls back to
        // "cheat.dat".
        std::string name = std::filesystem::path(o.CheatsFile).filename().string();
        if (name.empty()) name = "cheat.dat";
        o.CheatsFile = host.Join(p.cheatpath, name);
    }
}

EmulatorSettingsQuery::EmulatorSettingsQuery(std::filesystem::path appFolder,
                                             HostConventions host, ActivityLog& log,
                                             ProcessLauncher& launcher, EventYield& yield,
                                             std::chrono::milliseconds maxWait)
    : appFolder_(std::move(appFolder)),
      host_(host),
      log_(log),
      launcher_(launcher),
      yield_(yield),
      maxWait_(maxWait) {}

std::optional<std::string> EmulatorSettingsQuery::CachedShowConfig(const std::string& mamePath,
                                                                   const std::string& name,
                                                                   const std::string& homeFolder) {
    // A name with a folder part is refused before the cache or the emulator is touched.
    if (!IsBareName(name)) return std::nullopt;
    std::error_code error;
    // Relative inipath entries are resolved against the current folder, the same folder ShowConfig
    // uses when it stores.
    const EmulatorSettingsCache cache(appFolder_, homeFolder, std::filesystem::current_path(error));
    // A miss or a damaged cache falls through to a fresh run, which stores its own answer.
    if (auto answer = cache.Answer(host_.Join(mamePath, name), log_)) return answer;
    return ShowConfig(mamePath, name, homeFolder);
}

std::optional<std::string> EmulatorSettingsQuery::ShowConfig(const std::string& mamePath,
                                                             const std::string& name,
                                                             const std::string& homeFolder) {
    if (!IsBareName(name)) return std::nullopt;
    const std::string program = host_.Join(mamePath, name);
    const auto output = appFolder_ / "logs" / (name + "-showconfig.log");
    const ProcessId id = launcher_.Start({program, {"-showconfig"}, output.string(), ""});
    // The launcher returns an id of 0 when the start failed; nothing is waited for or stored then.
    if (id == 0) {
        log_.WriteLog("Failed to run " + program + " -showconfig");
        return std::nullopt;
    }
    // Polls every 10 ms, yielding to the event loop each time, until the process ends; reaching
    // maxWait first gives no answer and stores nothing.
    const auto deadline = std::chrono::steady_clock::now() + maxWait_;
    while (launcher_.IsRunning(id)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            log_.WriteLog(program + " -showconfig did not end in time");
            return std::nullopt;
        }
        yield_.Yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A failed read returns nothing, and nothing is stored.
    auto answer = ReadFileBytes(output);
    // The emulator is started in this program's own folder: relative inipath entries are there.
    std::error_code error;
    if (answer)
        EmulatorSettingsCache(appFolder_, homeFolder, std::filesystem::current_path(error))
            .Store(program, *answer);
    return answer;
}

EmulatorVersion DeriveLocations(Options& o, const std::string& location,
                                const std::string& executable, const HostConventions& host,
                                EmulatorVersionCheck& versionCheck,
                                EmulatorSettingsQuery& settingsQuery,
                                const std::string& homeFolder) {
    o.MamePath = EmulatorFolderOf(location, executable, host);
    // On case-insensitive hosts the executable is kept upper-cased, like the classic layout's
    // names.
    o.MameExec = host.caseInsensitivePaths ? UpperAscii(executable) : executable;
    const EmulatorVersion version = versionCheck.Detect(o.MameExec, true);
    // Case-insensitive hosts and a readable but non-current version get the classic layout. On
    // other hosts an unreadable version (kNotAvailable) changes nothing beyond the two fields
    // above.
    if (host.caseInsensitivePaths || (version.text != kNotAvailable && !version.current)) {
        DeriveClassicLocations(o);
    } else if (version.current) {
        // Calls ShowConfig, not CachedShowConfig, so the emulator is always run here and its
        // answer stored. A failed or late run leaves the locations as they were.
        if (const auto output = settingsQuery.ShowConfig(o.MamePath, o.MameExec, homeFolder))
            ApplyEmulatorPaths(o, ParseShowConfig(*output, homeFolder), host);
    }
    return version;
}

}  // namespace qv
