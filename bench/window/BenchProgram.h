#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "BenchData.h"
#include "SilentPrompt.h"
#include "platform/qt/QtEventYield.h"
#include "ui/Program.h"

namespace qv::bench {

// A program with its own home under the benchmark folder, English dates, the system clock, a
// silent prompt and a log left disabled (nothing is written).
inline void PrepareProgram(Program& program, const std::string& home) {
    program.appFolder = BenchFolder() / home;
    std::filesystem::create_directories(program.appFolder);
    program.regional = std::make_unique<EnglishRegional>();
    program.clock = std::make_unique<SystemClock>();
    program.yield = std::make_unique<QtEventYield>();
    program.prompt = std::make_unique<SilentPrompt>();
    program.OpenLog();
}

}  // namespace qv::bench
