/*
 * Keeps the ROM audit verdicts by lower-case set name, each with the archive's size and write time
 * at the moment it was checked. ParseAuditFile and ReadAuditFile load the tab-separated lines of
 * audit.inc into an AuditBook. NeedsCheck compares a stored stamp with the one StampOf reads now.
 * AuditFileText and WriteAuditFile write the known verdicts back, sorted by name. FindArchive
 * finds a game's archive across the ROM folders, and AuditDetailsLine words a verdict for the
 * details panel.
 */
#include "catalogue/RomAudit.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <system_error>
#include <vector>

#include "app/TextFile.h"
#include "catalogue/TabColumns.h"

namespace qv {
namespace {

// Reading and writing share these words. Unknown has none, so AuditStatusWord gives "unknown" for
// it and AuditStatusFromWord rejects that word.
constexpr struct {
    AuditStatus status;
    const char* word;
} kWords[] = {
    {AuditStatus::Good, "good"},
    {AuditStatus::BestAvailable, "best available"},
    {AuditStatus::Bad, "bad"},
    {AuditStatus::NotFound, "not found"},
};

// Only a complete decimal number passes, so "12x", " 12" or an empty text fail and the line that
// holds it is dropped.
bool ReadNumber(std::string_view text, std::int64_t& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* AuditStatusWord(AuditStatus status) {
    for (const auto& w : kWords)
        if (w.status == status) return w.word;
    return "unknown";
}

std::optional<AuditStatus> AuditStatusFromWord(std::string_view word) {
    for (const auto& w : kWords)
        if (word == w.word) return w.status;
    return std::nullopt;
}

std::optional<ArchiveStamp> StampOf(const std::filesystem::path& archive) {
    namespace fs = std::filesystem;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(archive, error);
    if (error) return std::nullopt;
    const fs::file_time_type written = fs::last_write_time(archive, error);
    if (error) return std::nullopt;
    // The file clock is converted to the system clock so that mtime counts seconds since 1970, as
    // the file records it.
    const auto system = std::chrono::file_clock::to_sys(written);
    return ArchiveStamp{static_cast<std::int64_t>(size),
                        std::chrono::duration_cast<std::chrono::seconds>(
                            system.time_since_epoch()).count()};
}

const AuditEntry* AuditBook::Find(std::string_view set) const {
    // Lowering the name on every call makes "Pong" and "pong" the same set.
    const auto it = entries_.find(LowerAscii(set));
    return it == entries_.end() ? nullptr : &it->second;
}

void AuditBook::Set(std::string_view set, const AuditEntry& entry) {
    entries_[LowerAscii(set)] = entry;
}

void AuditBook::Erase(std::string_view set) { entries_.erase(LowerAscii(set)); }

bool AuditBook::NeedsCheck(std::string_view set, const ArchiveStamp& now) const {
    const AuditEntry* entry = Find(set);
    // Unknown counts as never checked even when the stamp matches, and any change in size or time
    // also asks for a new check.
    return entry == nullptr || entry->status == AuditStatus::Unknown || !(entry->stamp == now);
}

std::string SetNameOfKey(std::string_view gameKey) {
    std::string name = LowerAscii(gameKey);
    // "Pong.ZIP" becomes "pong.zip" and loses its last four characters. A bare ".zip" is kept
    // whole, because the name must be longer than 4.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".zip") == 0)
        name.resize(name.size() - 4);
    return name;
}

AuditBook ParseAuditFile(std::string_view bytes) {
    AuditBook book;
    // This reserves one slot per newline, plus one for a last line without one, so loading does
    // not rehash.
    book.Reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    ForEachLine(SkipUtf8Bom(bytes), [&](std::string_view line) {
        const TabColumns<5> columns(line);
        // A line needs columns up to index 3 and a non-empty name, or it is skipped.
        if (!columns.Has(3) || columns[0].empty()) return;
        const std::optional<AuditStatus> status = AuditStatusFromWord(columns[1]);
        AuditEntry entry;
        // A bad status, size or time drops the whole line instead of storing part of an entry.
        if (!status || !ReadNumber(columns[2], entry.stamp.size) ||
            !ReadNumber(columns[3], entry.stamp.mtime))
            return;
        entry.status = *status;
        constexpr std::string_view kMissing = "missing=";
        // The fifth column is optional. A count outside 1 to 99,999 leaves missingFiles at 0.
        if (columns.Has(4) && columns[4].substr(0, kMissing.size()) == kMissing) {
            std::int64_t missing = 0;
            if (ReadNumber(columns[4].substr(kMissing.size()), missing) && missing > 0 &&
                missing < 100000)
                entry.missingFiles = static_cast<int>(missing);
        }
        // A set listed twice keeps its later line, since Set overwrites.
        book.Set(columns[0], entry);
    });
    return book;
}

AuditBook ReadAuditFile(const std::filesystem::path& path) {
    RemoveStaleTemporaries(path);
    const std::optional<std::string> bytes = ReadFileBytes(path);
    // A file that cannot be read gives an empty book, in which every set needs checking.
    return bytes ? ParseAuditFile(*bytes) : AuditBook();
}

std::string AuditFileText(const AuditBook& book) {
    // Pointers into the map are sorted so that no entry is copied. The book is const here, so they
    // stay valid.
    std::vector<const std::pair<const std::string, AuditEntry>*> sorted;
    sorted.reserve(book.Size());
    for (const auto& item : book.Entries())
        if (item.second.status != AuditStatus::Unknown) sorted.push_back(&item);
    // Sorting by the lower-case key writes the same order every time.
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
    std::string text;
    text.reserve(sorted.size() * 40);
    for (const auto* item : sorted) {
        const AuditEntry& entry = item->second;
        text += item->first;
        text += '\t';
        text += AuditStatusWord(entry.status);
        text += '\t';
        text += std::to_string(entry.stamp.size);
        text += '\t';
        text += std::to_string(entry.stamp.mtime);
        // missing= is written only for counts above 0, which matches what the parser accepts.
        if (entry.missingFiles > 0) text += "\tmissing=" + std::to_string(entry.missingFiles);
        text += "\r\n";
    }
    return text;
}

std::string WriteAuditFile(const std::filesystem::path& path, const AuditBook& book) {
    return WriteFileAtomically(path, AuditFileText(book));
}

std::optional<std::filesystem::path> FindArchive(const std::vector<std::string>& folders,
                                                 const std::string& gameKey) {
    // A key read from a file must name a file inside the folder, nothing above or beside it.
    if (gameKey.empty() || gameKey.find('/') != std::string::npos || gameKey == "." ||
        gameKey == "..")
        return std::nullopt;
    for (const std::string& folder : folders) {
        // An empty folder is skipped, because path("") / gameKey would be gameKey relative to the
        // current directory.
        if (folder.empty()) continue;
        const std::filesystem::path path = std::filesystem::path(folder) / gameKey;
        // The first folder that holds the file wins, so the order of the folders sets the
        // priority.
        if (FileExists(path)) return path;
    }
    return std::nullopt;
}

std::string AuditDetailsLine(const AuditEntry* entry) {
    // A null entry and an Unknown one both read as not checked.
    if (entry == nullptr || entry->status == AuditStatus::Unknown) return "ROMs: not checked";
    std::string line = std::string("ROMs: ") + AuditStatusWord(entry->status);
    // One missing file gets the singular, and 0 adds nothing.
    if (entry->missingFiles == 1) line += ", 1 file missing";
    if (entry->missingFiles > 1) line += ", " + std::to_string(entry->missingFiles) + " files missing";
    return line;
}

}  // namespace qv
