// A game log is whatever the emulator printed; the frame-rate reader and the log view must
// survive every byte.
#include "FuzzSupport.h"
#include "launch/GameLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const qv::EnglishRegional regional;
    const auto file = qv::fuzz::WriteInput("pacman.log", qv::fuzz::Bytes(data, size));
    const qv::FrameRateReport report = qv::ReadFrameRate(file, regional);
    if (report.available == (report.text == qv::kFpsNotAvailable)) __builtin_trap();
    const qv::LogView view = qv::ReadLogView(file);
    if (!view.found || view.text.size() < size / 2) __builtin_trap();
    (void)qv::SpokenFrameRate(report.text);
    return 0;
}
