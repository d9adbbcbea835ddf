#pragma once
// What the file-reading targets share: the input written to a real file (the loaders read
// files, and reading is part of what is fuzzed) and a disabled activity log.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "app/ActivityLog.h"
#include "app/TextFile.h"
#include "platform/Clock.h"
#include "platform/EventYield.h"
#include "platform/Regional.h"
#include "platform/StatusDisplay.h"

namespace qv::fuzz {

// A folder of this process's own, in memory where the system offers one; removed at exit.
inline const std::filesystem::path& WorkFolder() {
    static const struct Folder {
        std::filesystem::path path;
        Folder() {
            const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
            std::string pattern = base + "/quorvane-fuzz-XXXXXX";
            if (!mkdtemp(pattern.data())) std::abort();
            path = pattern;
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

// Writes the bytes to WorkFolder()/name and returns the path.
inline std::filesystem::path WriteInput(const std::string& name, std::string_view bytes) {
    const auto path = WorkFolder() / name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        std::abort();
    std::fclose(file);
    return path;
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The log the loaders write to; left disabled, so nothing is written.
struct QuietLog {
    EnglishRegional regional;
    SystemClock clock;
    NoEventYield yield;
    ActivityLog log{WorkFolder() / "quorvane.log", regional, clock, yield};
    NoStatusDisplay status;
};

}  // namespace qv::fuzz
