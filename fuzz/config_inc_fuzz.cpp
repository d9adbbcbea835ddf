// config.inc is edited by hand; reading it must survive every byte, and a file the writer
// made must read back to the same settings.
#include "FuzzSupport.h"
#include "app/OptionsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::QuietLog quiet;
    const auto file = qv::fuzz::WriteInput("config.inc", qv::fuzz::Bytes(data, size));
    qv::Options options;
    qv::LoadOptions(options, file, quiet.log, quiet.status);
    if (options.Volume < -32 || options.Volume > 0) __builtin_trap();

    // The first write may normalise what no writer produces (a lone CR in a value becomes a
    // space, then is trimmed); from then on a written file must read back to itself.
    const qv::HostConventions host = qv::HostConventions::Posix();
    std::string written = qv::OptionsFileText(options, host, "now");
    for (int generation = 0; generation < 2; ++generation) {
        qv::Options back;
        qv::LoadOptions(back, qv::fuzz::WriteInput("config.inc", written), quiet.log, quiet.status);
        const std::string again = qv::OptionsFileText(back, host, "now");
        if (generation == 1 && again != written) __builtin_trap();
        written = again;
    }
    return 0;
}
