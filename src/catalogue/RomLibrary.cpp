#include "catalogue/RomLibrary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/TextFile.h"
#include "app/VersionCache.h"
#include "catalogue/TabColumns.h"
#include "platform/BackgroundThread.h"

namespace qv {
namespace {

constexpr std::size_t kLibraryColumns = 11;

// A library flag: "Yes", "YES" and "yes, imperfect" are true; "Y", "No" and "" are false.
bool LibraryFlag(std::string_view text) {
    if (text.size() < 3) return false;
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return upper(text[0]) == 'Y' && upper(text[1]) == 'E' && upper(text[2]) == 'S';
}

// About how many entries the file holds, from the entry lines in its first 64 KiB (library
// lines are much alike), with a little to spare. Counting every line would cost a third of
// reading. The guess only sizes the first reservation: a damaged file (60 MB of empty lines,
// one game repeated) must not make it ask for gigabytes, so it is capped well above any real
// library; past the cap the collection grows with what is really read.
constexpr std::size_t kLargestFirstReserve = 1u << 18;  // MAME 0.251 lists about 48,000 machines

std::size_t EstimateEntries(std::string_view bytes) {
    const std::size_t sampleSize = std::min<std::size_t>(bytes.size(), 65536);
    std::size_t entries = 0;
    // Whole lines only: one cut at the sample's end must not count as an entry of its own.
    std::size_t sampled = 0;
    for (std::size_t start = 0; start < sampleSize;) {
        const std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos || end >= sampleSize) break;
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = TrimSpaces(line);
        if (!line.empty() && line.front() != '#') ++entries;
        start = sampled = end + 1;
    }
    if (sampled == 0) return 16;  // no whole line in the sample: growth decides
    const double perByte = static_cast<double>(entries) / static_cast<double>(sampled);
    const double estimate = perByte * static_cast<double>(bytes.size()) * 1.0625 + 16;
    const std::size_t guess = estimate >= static_cast<double>(kLargestFirstReserve)
                                  ? kLargestFirstReserve
                                  : static_cast<std::size_t>(estimate);
    // The guess runs ahead of a real library by a tenth (600 KB of items); the file has no
    // more entries than lines, and counting line ends alone is one fast pass.
    std::size_t lines = 1;
    for (const char *at = bytes.data(), *end = at + bytes.size(); lines < guess; ++lines) {
        at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (!at) break;
        ++at;
    }
    return lines;
}

// The text kept among the buffer's texts; a view of it, valid until the next text is kept.
std::string_view Keep(TextBuffer& buffer, std::string_view text) {
    const std::size_t at = buffer.derived.size();
    buffer.derived.append(text);
    return std::string_view(buffer.derived).substr(at);
}

// The texts of the columns that repeat (year, maker, category, version, extra), each
// distinct one kept once among the buffer's texts and referred to by every entry that has it:
// the emulator's 45,000 machines have about 60 years and a few thousand makers. Those that
// entries name by number are numbered when first asked for. Lives only while a file is read.
// Shared texts are never changed: an assigned field gets its own copy.
class SharedTexts {
public:
    explicit SharedTexts(TextBuffer& buffer) : buffer_(buffer), slots_(1024) {}

    // The one copy of the text among the buffer's texts; valid until the next text is kept.
    std::string_view Keep(std::string_view text) { return Find(text, false).text; }
    // The same text as one more than its number among the buffer's numbered texts; 0 when it
    // has none (empty, past the cap of shared texts, or beyond a place's reach).
    std::uint32_t Number(std::string_view text) { return Find(text, true).number; }

private:
    static constexpr std::size_t kMostShared = 1u << 16;
    struct Slot {
        std::uint64_t head = 0;  // the text's first eight bytes, zero-padded
        std::uint32_t at = 0;
        std::uint32_t size = 0;    // 0: a free slot
        std::uint32_t number = 0;  // as Number gives it; 0: not numbered yet
    };
    struct Kept {
        std::string_view text;
        std::uint32_t number = 0;
    };

    Kept Find(std::string_view text, bool numbered) {
        if (text.empty()) return {};
        std::uint64_t head = 0;
        std::size_t at = Hash(text, head);
        for (; slots_[at].size != 0; at = (at + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[at];
            // Most of these texts fit the eight bytes kept in the slot: no look into the buffer.
            if (slot.head != head || slot.size != text.size()) continue;
            const char* known = buffer_.derived.data() + slot.at;
            if (text.size() <= 8 || std::memcmp(known + 8, text.data() + 8, text.size() - 8) == 0) {
                const std::string_view kept(known, text.size());
                if (numbered && slot.number == 0) slot.number = NumberOf(kept);
                return {kept, slot.number};
            }
        }
        const std::size_t offset = buffer_.derived.size();
        buffer_.derived.append(text);
        const std::string_view kept = std::string_view(buffer_.derived).substr(offset);
        // A damaged file of endless distinct texts: past the cap (or 4 GB) they are kept
        // unshared and unnumbered, so that the table stays within three megabytes.
        if (used_ >= kMostShared || buffer_.derived.size() > UINT32_MAX) return {kept, 0};
        slots_[at] = {head, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(text.size()),
                      numbered ? NumberOf(kept) : 0};
        const std::uint32_t number = slots_[at].number;
        if (++used_ * 2 > slots_.size()) Grow();
        return {kept, number};
    }
    std::uint32_t NumberOf(std::string_view kept) {
        std::uint32_t place = 0;
        if (!buffer_.PlaceOf(kept, place)) return 0;
        buffer_.numbered.push_back(place);
        return static_cast<std::uint32_t>(buffer_.numbered.size());
    }

    // One to eight bytes as a word, zero-padded and in text order (so that equal words are
    // equal texts of one size), in a few loads rather than a byte loop.
    static std::uint64_t Word(const char* at, std::size_t count) {
        const auto byte = [&](std::size_t i) {
            return std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
        };
        if constexpr (std::endian::native != std::endian::little) {
            std::uint64_t word = 0;
            for (std::size_t i = 0; i < count; ++i) word |= byte(i);
            return word;
        }
        if (count < 4) return byte(0) | byte(count / 2) | byte(count - 1);
        std::uint32_t low = 0, high = 0;  // overlapping when fewer than eight
        std::memcpy(&low, at, 4);
        std::memcpy(&high, at + count - 4, 4);
        return std::uint64_t{low} | std::uint64_t{high} << (8 * (count - 4));
    }
    // A multiply-and-fold hash over eight bytes at a time: these texts are short, and a
    // general-purpose string hash cost a tenth of the load.
    std::size_t Hash(std::string_view text, std::uint64_t& head) const {
        constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
        std::uint64_t hash = text.size();
        for (std::size_t from = 0; from < text.size(); from += 8) {
            const std::uint64_t word =
                Word(text.data() + from, std::min<std::size_t>(8, text.size() - from));
            if (from == 0) head = word;
            hash = ((hash ^ word) * kMix) ^ (hash >> 29);
        }
        // The product's high bits are its best mixed: they pick the slot.
        return static_cast<std::size_t>((hash * kMix) >> (64 - std::bit_width(slots_.size() - 1)));
    }
    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.size == 0) continue;
            std::uint64_t head = 0;
            std::size_t at = Hash(std::string_view(buffer_.derived).substr(slot.at, slot.size), head);
            while (slots_[at].size != 0) at = (at + 1) & (slots_.size() - 1);
            slots_[at] = slot;
        }
    }

    TextBuffer& buffer_;
    std::vector<Slot> slots_;  // open addressing; a power of two, at most half full
    std::size_t used_ = 0;
};

void ReadLibraryLine(LibraryEntries& library, TextBuffer& buffer, SharedTexts& shared,
                     std::string_view line, std::string& scratch) {
    TabColumns<kLibraryColumns> columns(line);
    // The key is the short name + ".zip"; RomFile reads it.
    const std::size_t made = buffer.derived.size();
    buffer.derived.append(columns[0]);
    buffer.derived += ".zip";
    const std::string_view key = std::string_view(buffer.derived).substr(made);
    LibraryEntry* entry = library.AddIn(buffer, key);
    if (!entry) {
        // A later line for the same game updates the entry that is already there.
        entry = library.Item(key);
        if (entry) entry->RomFile = key;
        buffer.derived.resize(made);
        if (!entry) return;
    }
    const auto text = [&](auto& field, std::string_view value) { field.Refer(Keep(buffer, value)); };
    const auto common = [&](auto& field, std::string_view value) {
        field.Refer(shared.Keep(value));
    };
    const auto numbered = [&](auto& field, std::string_view value) {
        if (const std::uint32_t number = shared.Number(value))
            field.Refer(std::size_t{number - 1});
        else
            field = value;
    };
    if (columns.Has(1)) text(entry->Title, columns.WithoutQuotes(1, scratch));
    if (columns.Has(2)) numbered(entry->Year, columns.WithoutQuotes(2, scratch));
    if (columns.Has(3)) numbered(entry->Company, columns.WithoutQuotes(3, scratch));
    if (columns.Has(4)) entry->EmuWorking = LibraryFlag(columns[4]);
    if (columns.Has(5)) entry->EmuColors = LibraryFlag(columns[5]);
    if (columns.Has(6)) entry->EmuSound = LibraryFlag(columns[6]);
    if (columns.Has(7)) entry->EmuScreenFlip = LibraryFlag(columns[7]);
    if (columns.Has(8)) numbered(entry->Category, columns[8]);
    if (columns.Has(9)) numbered(entry->MameVersion, columns[9]);
    if (columns.Has(10)) common(entry->Extra, columns[10]);
}

// The entries of a library file's bytes added to the collection.
void AddLibraryEntries(LibraryEntries& library, const std::string& bytes) {
    // Reserving avoids regrowing the key index while loading (a third of the load's time).
    const std::size_t entries = EstimateEntries(bytes);
    library.Reserve(static_cast<std::size_t>(library.Count()) + entries);
    // The entries' texts are kept, one after the other, in one buffer of the collection's;
    // the file's own bytes (tabs, flags, quotes, comments) go once it is read.
    // A line's texts are never longer than the line, but for the key's ".zip".
    TextBuffer& buffer = library.AdoptBuffer({}, bytes.size() + 4 * entries);
    buffer.derived.reserve(std::min(bytes.size(), entries * 64));
    std::string scratch;
    SharedTexts shared(buffer);
    ForEachLine(bytes, [&](std::string_view raw) {
        const std::string_view line = TrimSpaces(raw);
        if (line.empty() || line.front() == '#') return;
        ReadLibraryLine(library, buffer, shared, line, scratch);
    });
    buffer.derived.shrink_to_fit();
    buffer.numbered.shrink_to_fit();
}

bool SameStamp(const std::optional<ExecutableStamp>& a, const std::optional<ExecutableStamp>& b) {
    return a && b && a->size == b->size && a->modified == b->modified;
}

struct AheadLibrary {
    std::string file;
    std::optional<ExecutableStamp> stamp;  // of the file that was read; none: nothing read
    LibraryEntries library;
};

AheadLibrary ReadAhead(const std::string& file) {
    AheadLibrary out;
    out.file = file;
    const std::optional<ExecutableStamp> before = StampOf(file);
    if (!before) return out;
    const auto bytes = ReadFileBytes(file);
    if (!bytes) return out;
    AddLibraryEntries(out.library, *bytes);
    // Rewritten meanwhile: what was read may be half of either; the load reads it again.
    if (SameStamp(before, StampOf(file))) out.stamp = before;
    return out;
}

struct Ahead {
    std::mutex lock;
    std::future<AheadLibrary> reading;
};

Ahead& Pending() {
    static Ahead ahead;
    return ahead;
}

// What the read made ahead gives for this load, if it can stand for reading the file now.
bool TakeAhead(LibraryEntries& library, const std::string& libraryFile) {
    Ahead& ahead = Pending();
    std::future<AheadLibrary> reading;
    {
        const std::lock_guard<std::mutex> hold(ahead.lock);
        reading = std::move(ahead.reading);
    }
    if (!reading.valid()) return false;
    AheadLibrary read = reading.get();
    if (read.file != libraryFile || library.Count() != 0 || !SameStamp(read.stamp, StampOf(libraryFile)))
        return false;
    library = std::move(read.library);
    return true;
}

}  // namespace

void LoadRomLibraryAhead(const std::string& libraryFile) {
    Ahead& ahead = Pending();
    const std::lock_guard<std::mutex> hold(ahead.lock);
    try {
        ahead.reading = std::async(std::launch::async, [libraryFile] {
            RunThisThreadInBackground();
            return ReadAhead(libraryFile);
        });
    } catch (const std::system_error&) {
        ahead.reading = {};  // no thread to be had: the load reads the file
    }
}

void LoadRomLibrary(LibraryEntries& library, const std::string& libraryFile, ActivityLog& log,
                    StatusDisplay& status) {
    log.WriteLog("Loading MAME Info...");
    status.ShowStatusIfVisible("Loading MAME ROMs Library ...");
    RemoveStaleTemporaries(libraryFile);  // quorvane-library saves it
    if (!FileExists(libraryFile)) {
        log.WriteLog("Cannot find MAME ROMs Library: " + libraryFile);
        TakeAhead(library, {});  // a read made ahead is no longer of use
        return;
    }
    if (TakeAhead(library, libraryFile)) return;
    const auto bytes = ReadFileBytes(libraryFile);
    if (!bytes) {
        log.WriteLog("Cannot read MAME ROMs Library: " + libraryFile);
        return;
    }
    AddLibraryEntries(library, *bytes);
}

std::string SizeText(std::int64_t bytes, const Regional& regional) {
    if (bytes < 1) return "0 KB";
    const double kilobytes = static_cast<double>(bytes) / 1024.0;
    if (kilobytes < 1000.0) {
        const double whole = std::floor(kilobytes - 0.001) + 1.0;
        return regional.FormatNumber(whole, 0) + " KB";
    }
    return regional.FormatNumber(static_cast<double>(bytes) / 1048576.0, 1) + " MB";
}

}  // namespace qv
