#include "cli/LibraryCommand.h"

#include "library/RomLibraryBuild.h"

namespace qv {
namespace {

constexpr const char* kUsage =
    "Usage: quorvane-library build --out FILE [--emulator PROGRAM] [--catver FILE] [MACHINE...]\n"
    "\n"
    "Builds Quorvane's ROM library (mame_rom_lib.inc) from the emulator's machine list\n"
    "(PROGRAM -listxml, run directly, default /usr/games/mame): one line per runnable game\n"
    "that is neither a device nor a BIOS. Categories and the version that added each game\n"
    "come from catver.ini when --catver names one. MACHINE names restrict the list.\n"
    "The file is replaced only when the build succeeds. Exit code 0 on success.\n";

}  // namespace

int RunLibraryCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err, ProcessStream& process) {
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
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return 0;
        }
        std::string* value = arg == "--emulator" ? &request.emulator
                             : arg == "--catver" ? &request.catverFile
                             : arg == "--out"    ? &request.outFile
                                                 : nullptr;
        if (value) {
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
    if (request.outFile.empty()) {
        err << "quorvane-library: --out FILE is required (try --help)\n";
        return 2;
    }
    const LibraryBuildResult result = BuildRomLibrary(request, process, {});
    if (!result.ok) {
        err << "quorvane-library: " << result.error << "\n";
        return 1;
    }
    out << BuildSummary(result) << " -> " << request.outFile << "\n";
    return 0;
}

}  // namespace qv
