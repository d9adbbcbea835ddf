// history.xml comes from the update site or the user's downloads: any bytes must be read
// without harm, and where the pieces split must not change what is read.
#include <string>

#include "FuzzSupport.h"
#include "reference/HistoryXml.h"

namespace {

std::string Read(std::string_view bytes, std::size_t split) {
    std::string entries;
    qv::HistoryXmlReader reader([&](const qv::HistoryXmlEntry& entry) {
        for (const std::string& system : entry.systems) entries += system + ",";
        entries += "@" + std::to_string(entry.offset) + ":" + qv::HistoryViewText(entry.text) + "\n";
        return true;
    });
    const bool ok = reader.Feed(bytes.data(), split) &&
                    reader.Feed(bytes.data() + split, bytes.size() - split, true);
    return entries + (ok ? "ok " : "bad ") + reader.Version() + " " + reader.Date();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string_view bytes = qv::fuzz::Bytes(data + 1, size - 1);
    const std::size_t split = bytes.size() * data[0] / 255;
    if (Read(bytes, split) != Read(bytes, bytes.size())) __builtin_trap();
    return 0;
}
