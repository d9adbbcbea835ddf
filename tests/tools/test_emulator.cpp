// A stand-in for the emulator, started as a real process by the launch tests.
// Usage: test_emulator [--classic|--current] [--seconds N] [--fps X | --speed X] [--inipath P]
//                      [anything...]
// With -showconfig it prints settings the way a current emulator does, and nothing else.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

// Prints a banner in one of two styles and every argument, optionally sleeps, then prints average
// frame rate or speed lines. With -showconfig it instead prints only the search-path settings.
int main(int argc, char** argv) {
    bool classic = false;
    double seconds = 0;
    std::string fps, speed, inipath = "$HOME/.mame;/etc/mame";
    // Unrecognised arguments are skipped, and a value option given last without its value is
    // ignored.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--classic") classic = true;
        else if (arg == "--current") classic = false;
        else if (arg == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (arg == "--fps" && i + 1 < argc) fps = argv[++i];
        else if (arg == "--speed" && i + 1 < argc) speed = argv[++i];
        else if (arg == "--inipath" && i + 1 < argc) inipath = argv[++i];
        else if (arg == "-showconfig") {
            // The program prints the settings and ends here, so arguments after -showconfig are
            // not read and no banner appears.
            std::printf("#\n# CORE SEARCH PATH OPTIONS\n#\nhomepath                  .\n"
                        "inipath                   %s\n", inipath.c_str());
            std::printf("rompath                   $HOME/mame/roms;/usr/share/games/mame/roms\n"
                        "samplepath                $HOME/mame/samples\n"
                        "artpath                   artwork;$HOME/mame/artwork\n"
                        "cheatpath                 $HOME/mame/cheat\n"
                        "state_directory           \"$HOME/saved states\"\n"
                        "snapshot_directory        /var/tmp/qv-snap/\n");
            return 0;
        }
    }
    std::printf(classic ? "M.A.M.E. v0.78 (Nov  1 2003) - Multiple Arcade Machine Emulator\n"
                        : "MAME v0.251 (unknown)\n");
    std::printf("arguments:");
    // Brackets mark where each argument begins and ends, even when it is empty or holds spaces.
    for (int i = 1; i < argc; ++i) std::printf(" [%s]", argv[i]);
    std::printf("\n");
    // The output is flushed before the sleep so a reader sees it while the process is still
    // running.
    std::fflush(stdout);
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
    if (!fps.empty()) std::printf("Average FPS: %s (%d frames)\n", fps.c_str(), 600);
    // The seconds count is --seconds truncated, so 2.7 prints as 2.
    if (!speed.empty()) std::printf("Average speed: %s%% (%d seconds)\n", speed.c_str(), static_cast<int>(seconds));
    return 0;
}
