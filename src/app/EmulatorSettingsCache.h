#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/ActivityLog.h"

namespace qv {

// A path as the emulator reads it: "$HOME" anywhere and a leading "~" name the home folder.
std::string ExpandHome(std::string path, const std::string& homeFolder);

// The mame.ini files an emulator's answer depends on: the one in every folder of the inipath it
// reports and in the emulator's default places ($HOME/.mame, ., ini, /etc/mame), relative ones
// taken from the folder it is started in. One line per file: path, size and modification time,
// or path and "absent".
std::string IniStamps(std::string_view showConfig, const std::string& homeFolder,
                      const std::filesystem::path& startFolder);

// emulator_settings.inc in the application folder: each emulator build's -showconfig answer,
// trusted while the executable and all of its mame.ini files are as they were when it was given.
class EmulatorSettingsCache {
public:
    EmulatorSettingsCache(const std::filesystem::path& appFolder, std::string homeFolder,
                          std::filesystem::path startFolder);

    // The stored answer for the program, or nothing. A damaged or foreign file gives a log line.
    std::optional<std::string> Answer(const std::string& program, ActivityLog& log) const;
    // Keeps the answer; a failed save only means a run next time.
    void Store(const std::string& program, std::string_view answer) const;

private:
    std::filesystem::path file_;
    std::string homeFolder_;
    std::filesystem::path startFolder_;
};

}  // namespace qv
