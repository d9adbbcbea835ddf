// history.xml comes from the update site or the user's downloads: any bytes must be read
// without harm, where the pieces split must not change what is read, and a lookup through the
// index (the whole file first, then one entry at a time) finds for every system what the
// whole read finds: the first entry that lists it.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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

    std::unordered_map<std::string, std::string> first;
    std::vector<std::string> systems;
    qv::HistoryXmlReader reader([&](const qv::HistoryXmlEntry& entry) {
        for (const std::string& system : entry.systems)
            if (first.emplace(system, qv::HistoryViewText(entry.text)).second) systems.push_back(system);
        return true;
    });
    const bool whole = reader.Feed(bytes.data(), bytes.size(), true);
    const auto file = qv::fuzz::WriteInput("history.xml", bytes);
    qv::HistoryXmlIndex index;  // a new one: the file's name, size and time may repeat
    if (!whole && systems.empty()) {
        if (reader.Error().empty() || index.Find(file, "pacman")) __builtin_trap();
        return 0;
    }
    // Every system up to a bound (a lookup after the first reads one entry, or the whole file).
    for (std::size_t i = 0; i < systems.size() && i < 200; ++i) {
        const std::optional<qv::EntryText> found = index.Find(file, systems[i]);
        if (!found || !found->matched || found->text != first[systems[i]]) __builtin_trap();
    }
    const std::optional<qv::EntryText> none = index.Find(file, "\x01 listed by no entry");
    if (!none || none->matched) __builtin_trap();
    if (index.Builds() != 1) __builtin_trap();
    return 0;
}
