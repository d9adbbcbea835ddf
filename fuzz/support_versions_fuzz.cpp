// The revision headers of the support files: every byte, in every one of the five files.
#include "FuzzSupport.h"
#include "app/SupportFileVersions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = qv::fuzz::Bytes(data, size);
    qv::Options options;
    options.MamePath = qv::fuzz::WorkFolder().string() + "/";
    options.CheatsFile = qv::fuzz::WriteInput("cheat.dat", bytes).string();
    options.HistoryFile = qv::fuzz::WriteInput("history.dat", bytes).string();
    options.MameInfoFile = qv::fuzz::WriteInput("mameinfo.dat", bytes).string();
    options.RomLibraryFile = qv::fuzz::WriteInput("mame_rom_lib.inc", bytes).string();
    qv::fuzz::WriteInput("HISCORE.DAT", bytes);
    const std::string versions[] = {
        qv::GetHiscoreVer(options, qv::HostConventions::Posix()), qv::GetHistoryVer(options),
        qv::GetMAMEInfoVer(options), qv::GetCheatVer(options), qv::GetROMLibVer(options)};
    // A revision is cut out of one header line, at most with " (Updated ...)" around a date
    // cut from another: never longer than the file and that wrapper.
    constexpr std::size_t kWrapper = sizeof " (Updated )" - 1;
    for (const std::string& version : versions)
        if (version != qv::kNotAvailable && version.size() > size + kWrapper) __builtin_trap();
    return 0;
}
