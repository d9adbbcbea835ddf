/*
 * Turns the command-line arguments into an ArgumentsOutcome: whether to open the Cabinet view,
 * whether to start at all, text to print and an exit status. At most one argument is accepted:
 * --cabinet starts the program, --help and --version only print, and anything else, or any second
 * argument, yields a one-line message and status 2.
 */
#include "app/ProgramArguments.h"

#include "app/AppVersion.h"

namespace qv {
namespace {

// help2man turns this text into the manual page, so its layout follows the GNU conventions.
constexpr const char* kUsage =
    "Usage: quorvane [OPTION]\n"
    "A desktop front-end for the MAME arcade emulator: it keeps a catalogue of the\n"
    "games you own, shows them in a tree with their details, pictures and notes,\n"
    "and starts them in the emulator.\n"
    "\n"
    "Without an option it opens its main window, or on the first start the set-up\n"
    "wizard, on its application folder.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "      --cabinet  open in the Cabinet view: full screen, large type, only the\n"
    "                 game tree and the game's picture, for a gamepad or an arcade\n"
    "                 stick (Escape, or Start and B held together, leaves it)\n"
    "\n"
    "Environment:\n"
    "  QUORVANE_HOME  the application folder (settings, game records, ROM library,\n"
    "                 activity log); when it is not set, $XDG_DATA_HOME/quorvane,\n"
    "                 or ~/.local/share/quorvane\n"
    "\n"
    "Exit status: 0 when the program ends normally, 1 when another copy already uses\n"
    "the application folder, 2 for a wrong command line.\n";

// A wrong argument is quoted on one line, whatever bytes it holds.
std::string Quoted(const std::string& argument) {
    std::string shown;
    // Bytes below 0x20 and DEL become '?', so a tab or line break cannot split the message. The
    // cast keeps bytes from 0x80 up, such as UTF-8 sequences, from counting as negative and being
    // replaced.
    for (const char c : argument) shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    return "'" + shown + "'";
}

ArgumentsOutcome Wrong(const std::string& argument) {
    // "-x" gives "unknown option '-x'", while "foo" gives "unexpected argument 'foo'".
    const bool option = !argument.empty() && argument[0] == '-';
    return {false, 2, "",
            std::string("quorvane: ") + (option ? "unknown option " : "unexpected argument ") +
                Quoted(argument) + " (try --help)\n"};
}

}  // namespace

ArgumentsOutcome ReadProgramArguments(const std::vector<std::string>& arguments) {
    ArgumentsOutcome outcome;
    // No arguments leave the outcome default-constructed.
    if (arguments.empty()) return outcome;
    const std::string& first = arguments[0];
    if (first == "--cabinet") {
        outcome.cabinet = true;
        // --cabinet counts only as the first argument: "--cabinet --help" reports --help as an
        // unknown option.
        return arguments.size() > 1 ? Wrong(arguments[1]) : outcome;
    }
    // Every case from here prints or fails, so the program does not start.
    outcome.run = false;
    if (first == "--help" || first == "-h") {
        outcome.out = kUsage;
    } else if (first == "--version") {
        outcome.out = std::string("quorvane ") + app_version::Version + "\n" + "Build " +
                      std::to_string(app_version::Build) + " (" + app_version::DateStamp + ")\n";
    } else {
        return Wrong(first);
    }
    // "--help extra": the extra word is a mistake worth saying rather than ignoring.
    return arguments.size() > 1 ? Wrong(arguments[1]) : outcome;
}

}  // namespace qv
