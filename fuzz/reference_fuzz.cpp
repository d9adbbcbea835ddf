// history.dat and mameinfo.dat: the indexed lookup must give exactly the answer of the plain
// scan for any file and any name. Input: a kind byte, the name up to a line break, the file.
#include "FuzzSupport.h"
#include "reference/ReferenceIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const auto kind = data[0] & 1 ? qv::ReferenceKind::Info : qv::ReferenceKind::History;
    const std::string_view rest = qv::fuzz::Bytes(data + 1, size - 1);
    const std::size_t nameEnd = std::min(rest.find('\n'), rest.size());
    const std::string_view name = rest.substr(0, nameEnd);
    const std::string_view database = rest.substr(std::min(nameEnd + 1, rest.size()));

    const auto file = qv::fuzz::WriteInput("history.dat", database);
    // A fresh index each time: the file changes faster than its modification time.
    qv::ReferenceIndex index(kind);
    const std::string key = qv::ReferenceKey(name);
    const std::optional<qv::EntryText> found = index.Find(file, key);
    const qv::EntryText scanned = qv::ScanReference(database, key, kind);
    if (!found || found->matched != scanned.matched || found->closed != scanned.closed ||
        found->text != scanned.text)
        __builtin_trap();
    // A second lookup answers from the positions, and must not change its answer.
    const std::optional<qv::EntryText> again = index.Find(file, key);
    if (!again || again->text != found->text || index.Builds() != 1) __builtin_trap();
    return 0;
}
