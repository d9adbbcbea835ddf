/*
 * Finds one game's entry in a line-based reference file, where "$info=" lines open entries and
 * "$end" closes them, without scanning the whole file on every lookup. Build records, for each key
 * on each $info line, the byte offset of the line after it. Find rebuilds that map whenever the
 * file's Stamp differs from the stored one and, on later calls, reads from the stored offset with
 * ReadEntry. EntryCollector turns the lines from that offset into the entry text.
 */
#include "reference/ReferenceIndex.h"

#include <fstream>
#include <system_error>

#include "app/TextFile.h"

namespace qv {
namespace {

// Collects the lines of a matched entry until its "$end", with the same rules as the scan.
class EntryCollector {
public:
    explicit EntryCollector(ReferenceKind kind) : kind_(kind) {
        // The collector starts matched because it is fed from inside the keyed entry; the text
        // begins with the kind's prefix.
        entry_.matched = true;
        entry_.text = std::string(CollectedStart(kind));
    }
    // One raw line (without its line end); true once the entry is closed.
    bool Line(std::string_view raw) {
        std::string_view line = raw;
        // The trailing CR is dropped before trimming, so CR LF and LF files give the same lines.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = TrimSpaces(line);
        if (!line.empty() && line.front() == '#') return false;
        // Only "$end" closes the entry, and once closed every later call reports true; other
        // directives, such as a following $info, are passed over and collecting goes on.
        if (!line.empty() && line.front() == '$') {
            if (line == "$end") entry_.closed = true;
            return entry_.closed;
        }
        // For history, empty lines are dropped until some text has been collected.
        if (kind_ == ReferenceKind::History && line.empty() && entry_.text.empty()) return false;
        entry_.text.append(line);
        entry_.text.append("\r\n");
        return false;
    }
    EntryText Take() { return std::move(entry_); }

private:
    ReferenceKind kind_;
    EntryText entry_;
};

// Feeds the lines of bytes to the collector; returns true when it closed the entry.
bool FeedLines(std::string_view bytes, EntryCollector& collector) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // Splits on LF only; a last piece without LF is still fed, and empty input feeds nothing.
        if (end == std::string_view::npos) end = bytes.size();
        if (collector.Line(bytes.substr(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::optional<ReferenceIndex::Stamp> ReferenceIndex::StampOf(const std::filesystem::path& file) {
    std::error_code error;
    Stamp stamp;
    stamp.path = file;
    stamp.size = std::filesystem::file_size(file, error);
    // Any filesystem error gives nothing, which Find reports as an unreadable file.
    if (error) return std::nullopt;
    stamp.modified = std::filesystem::last_write_time(file, error);
    if (error) return std::nullopt;
    return stamp;
}

void ReferenceIndex::Build(std::string_view bytes) {
    starts_.clear();
    ++builds_;
    // Directive lines are rare, so jump from "$" to "$" and check that only spaces stand
    // between it and the start of its line. The first line starts after a byte-order mark.
    const std::size_t origin = bytes.size() - SkipUtf8Bom(bytes).size();
    std::size_t at = origin;
    while ((at = bytes.find('$', at)) != std::string_view::npos) {
        std::size_t lineStart = at;
        while (lineStart > 0 && bytes[lineStart - 1] == ' ') --lineStart;
        // A "$" that is not first on its line, apart from spaces, is ordinary text; the search
        // resumes one byte further on.
        if (lineStart != origin && bytes[lineStart - 1] != '\n') {
            ++at;
            continue;
        }
        std::size_t end = bytes.find('\n', at);
        // next is the start of the following line, or the end of the buffer on the last line; it
        // is both the recorded entry start and where the search resumes.
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = TrimSpaces(line);
        if (line.starts_with("$info=")) {
            std::string_view items = line.substr(6);
            std::size_t from = 0;
            while (true) {
                const std::size_t comma = items.find(',', from);
                const std::string_view item = items.substr(
                    from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
                // Empty items, as from "a,,b" or a trailing comma, are skipped; a key listed again
                // keeps its first offset, as the scan matches its first entry.
                if (!item.empty()) starts_.emplace(std::string(item), next);  // first one wins
                if (comma == std::string_view::npos) break;
                from = comma + 1;
            }
        }
        at = next;
    }
}

std::optional<EntryText> ReferenceIndex::ReadEntry(const std::filesystem::path& file,
                                                   std::uint64_t start) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(static_cast<std::streamoff>(start));
    // A failed seek gives nothing.
    if (!in) return std::nullopt;
    EntryCollector collector(kind_);
    std::string pending;
    std::string chunk(64 * 1024, '\0');
    while (true) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::streamsize got = in.gcount();
        if (got <= 0) break;
        pending.append(chunk.data(), static_cast<std::size_t>(got));
        const std::size_t lastBreak = pending.rfind('\n');
        // Only whole lines are fed; a partial last line waits in pending for the next chunk.
        if (lastBreak == std::string::npos) continue;
        if (FeedLines(std::string_view(pending).substr(0, lastBreak + 1), collector))
            return collector.Take();
        pending.erase(0, lastBreak + 1);
    }
    if (!pending.empty()) collector.Line(pending);  // a last line without a line end
    // The end of the file without "$end" gives the collected text with closed left false.
    return collector.Take();
}

std::optional<EntryText> ReferenceIndex::Find(const std::filesystem::path& file,
                                              std::string_view key) {
    const std::optional<Stamp> stamp = StampOf(file);
    if (!stamp) return std::nullopt;
    // A new or changed file is read whole for the build anyway, so this first lookup collects
    // straight from those bytes instead of opening the file again.
    if (!stamp_ || !(*stamp_ == *stamp)) {
        const std::optional<std::string> bytes = ReadFileBytes(file);
        if (!bytes) return std::nullopt;
        Build(*bytes);
        stamp_ = stamp;
        EntryText entry;
        entry.text = std::string(CollectedStart(kind_));
        const auto found = starts_.find(std::string(key));
        // A missing key gives an unmatched entry holding only the kind's prefix.
        if (found == starts_.end()) return entry;
        EntryCollector collector(kind_);
        FeedLines(std::string_view(*bytes).substr(found->second), collector);
        return collector.Take();
    }
    const auto found = starts_.find(std::string(key));
    if (found == starts_.end()) {
        EntryText entry;
        entry.text = std::string(CollectedStart(kind_));
        return entry;
    }
    return ReadEntry(file, found->second);
}

}  // namespace qv
