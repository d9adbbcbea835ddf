#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv {

// The emulator's verdict on a set's ROM files (its -verifyroms words).
enum class AuditStatus { Unknown, Good, BestAvailable, Bad, NotFound };

// "good", "best available", "bad", "not found"; Unknown is never written.
const char* AuditStatusWord(AuditStatus status);
std::optional<AuditStatus> AuditStatusFromWord(std::string_view word);

// Sets that are bad or not found cannot run; sets never checked are given the benefit.
inline bool IsPlayable(AuditStatus status) {
    return status != AuditStatus::Bad && status != AuditStatus::NotFound;
}

// The archive as it was when it was checked; a different size or time means check again.
struct ArchiveStamp {
    std::int64_t size = 0;
    std::int64_t mtime = 0;  // seconds since 1970
    bool operator==(const ArchiveStamp&) const = default;
};
// The archive's size and last-write time; nothing when it cannot be read.
std::optional<ArchiveStamp> StampOf(const std::filesystem::path& archive);

struct AuditEntry {
    AuditStatus status = AuditStatus::Unknown;
    ArchiveStamp stamp;
    int missingFiles = 0;  // ROM files the emulator did not find (bad sets)
};

// The verdicts by set name (the archive name without ".zip", any letter case).
class AuditBook {
public:
    const AuditEntry* Find(std::string_view set) const;
    AuditStatus StatusOf(std::string_view set) const {
        const AuditEntry* entry = Find(set);
        return entry ? entry->status : AuditStatus::Unknown;
    }
    void Set(std::string_view set, const AuditEntry& entry);
    void Erase(std::string_view set);
    void Reserve(std::size_t sets) { entries_.reserve(sets); }
    std::size_t Size() const { return entries_.size(); }
    // Whether the set must be checked again: never checked, or its archive changed since.
    bool NeedsCheck(std::string_view set, const ArchiveStamp& now) const;

    const std::unordered_map<std::string, AuditEntry>& Entries() const { return entries_; }

private:
    std::unordered_map<std::string, AuditEntry> entries_;  // keys in lower case
};

// The set name of a game key: "Pong.ZIP" -> "pong".
std::string SetNameOfKey(std::string_view gameKey);

// audit.inc: one line per set, "name TAB status TAB size TAB mtime" and, for a bad set with
// missing files, a fifth column "missing=N"; CR LF. A malformed line is skipped.
AuditBook ParseAuditFile(std::string_view bytes);
AuditBook ReadAuditFile(const std::filesystem::path& path);  // missing file: empty book
std::string AuditFileText(const AuditBook& book);            // sorted by name
// Written through a temporary file; returns an error text, empty on success.
std::string WriteAuditFile(const std::filesystem::path& path, const AuditBook& book);

// The details panel's line: "ROMs: good", "ROMs: bad, 3 files missing", "ROMs: not checked".
std::string AuditDetailsLine(const AuditEntry* entry);

// The archive of a game key in the first ROM folder that holds it.
std::optional<std::filesystem::path> FindArchive(const std::vector<std::string>& folders,
                                                 const std::string& gameKey);

inline constexpr const char* kAuditFile = "audit.inc";

}  // namespace qv
