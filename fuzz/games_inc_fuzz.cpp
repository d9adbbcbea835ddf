// games.inc is the user's own data: any bytes must load, and from the first save on, a saved
// file must load and save back to the same file.
#include "FuzzSupport.h"
#include "catalogue/GameRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::QuietLog quiet;
    qv::Options options;
    options.GamesFile = qv::fuzz::WriteInput("games.inc", qv::fuzz::Bytes(data, size)).string();
    options.DefaultROMdir = (qv::fuzz::WorkFolder() / "no-roms").string();
    const qv::HostConventions host = qv::HostConventions::Posix();
    // The first save may drop what a save drops by rule (removed games whose archive is gone).
    std::string saved;
    std::int32_t count = 0;
    for (int generation = 0; generation < 3; ++generation) {
        qv::KeyedCollection records;
        qv::LoadGameRecords(records, options, host, quiet.log, quiet.status);
        if (!qv::SaveGameRecords(records, options, host, quiet.regional, quiet.log).empty())
            __builtin_trap();
        std::string text = *qv::ReadFileBytes(options.GamesFile);
        if (generation == 2 && (text != saved || records.Count() != count)) __builtin_trap();
        saved = std::move(text);
        count = records.Count();
    }
    return 0;
}
