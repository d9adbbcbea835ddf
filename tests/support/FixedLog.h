#pragma once
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "app/ActivityLog.h"
#include "app/TextFile.h"
#include "platform/Clock.h"
#include "platform/EventYield.h"
#include "platform/HostInfo.h"
#include "platform/Regional.h"
#include "platform/StatusDisplay.h"
#include "support/TempDir.h"

namespace qv {

// The lines of a file's bytes as ForEachLine sees them, for comparing whole files in tests.
inline std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    ForEachLine(bytes, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

}  // namespace qv

namespace qv::test {

// Every log line carries the same time, so tests can compare whole lines.
struct FixedClock final : Clock {
    std::time_t Now() const override { return now; }
    std::time_t now = 1079537400;  // March 2004
};

// A host with a fixed name and address that counts how often the address is looked up.
struct FixedHostInfo final : HostInfo {
    std::string GetLocalIP() override {
        ++lookups;
        return ip;
    }
    std::string GetLocalHostName() override { return "arcade"; }
    std::string ip = "10.0.0.5";
    int lookups = 0;
};

// A wait window (shown unless told otherwise) that remembers every status text it was given.
class RecordingStatus final : public StatusDisplay {
public:
    bool IsVisible() const override { return visible; }
    void SetStatus(const std::string& text) override { texts.push_back(text); }
    bool visible = true;
    std::vector<std::string> texts;
};

// A real, enabled activity log in a fresh temporary folder.
struct LogFixture {
    TempDir dir;
    EnglishRegional regional;
    FixedClock clock;
    NoEventYield yield;
    ActivityLog log{dir / "quorvane.log", regional, clock, yield};
    LogFixture() { log.SetEnabled(true); }
    std::string LogText() const { return dir.Read("quorvane.log"); }
    std::vector<std::string> Lines() const { return SplitLines(LogText()); }
    // The time stamp every line of this log carries.
    std::string Time() const { return regional.LongTime(clock.now); }
};

}  // namespace qv::test
