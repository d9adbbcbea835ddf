#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reference/ReferenceScan.h"

namespace qv {

// One <entry> of today's history database (history.xml): the systems it is about and its
// text with the XML entities resolved.
struct HistoryXmlEntry {
    std::vector<std::string> systems;
    std::string text;
    std::uint64_t offset = 0;  // byte position of the entry's "<entry" in the document
};

// Streaming expat reader of history.xml, fed in pieces. It also reads a lone <entry> as its
// own document, or one after the document's start (declaration, DTD, root tag), which is how
// the index rereads one entry.
class HistoryXmlReader {
public:
    // Return false from the callback to stop reading.
    using OnEntry = std::function<bool(const HistoryXmlEntry&)>;
    explicit HistoryXmlReader(OnEntry onEntry);
    ~HistoryXmlReader();
    HistoryXmlReader(const HistoryXmlReader&) = delete;
    HistoryXmlReader& operator=(const HistoryXmlReader&) = delete;

    bool Feed(const char* data, std::size_t size, bool last = false);
    bool Stopped() const { return stopped_; }
    const std::string& Error() const { return error_; }
    // The root's attributes: <history version="2.73" date="2025-01-02">.
    const std::string& Version() const { return version_; }
    const std::string& Date() const { return date_; }
    // The byte position just past the root's start tag: what comes before it (the encoding,
    // the DTD's entities) is needed to read any entry. 0 before the root is read.
    std::uint64_t BodyStart() const { return bodyStart_; }

    struct State;

private:
    std::unique_ptr<State> state_;
    std::string error_, version_, date_;
    std::uint64_t bodyStart_ = 0;
    bool stopped_ = false;
    friend struct State;
};

// The text of an entry as the history view shows it: every line trimmed of spaces and ended by
// CR LF, the empty lines before the first content line dropped.
std::string HistoryViewText(std::string_view text);

// True for a path whose file name ends in ".xml" (any case).
bool IsXmlFile(const std::string& path);

// The history file a lookup uses: the configured one when it exists, else a history.xml
// beside it; the configured path when neither exists.
std::string HistoryFileInUse(const std::string& configured);

// "2.73 (Updated 2025-01-02)" from the root of a history.xml; nothing when unreadable.
std::optional<std::string> HistoryXmlVersion(const std::filesystem::path& file);

// Lookups in a history.xml: the first reads the whole file once and remembers where each
// system's entry starts; later ones read the document's start and that entry only. They find
// what a read of the whole file finds (the first entry that lists the system), also in a file
// cut off or damaged after some entries: those before the damage are found. Rebuilt when the
// file changes.
class HistoryXmlIndex {
public:
    // Nothing when the file cannot be read or holds no readable entry before a fault.
    std::optional<EntryText> Find(const std::filesystem::path& file, std::string_view key);
    int Builds() const { return builds_; }

private:
    bool Build(const std::filesystem::path& file);
    std::optional<EntryText> Reread(const std::filesystem::path& file, std::string_view key,
                                    std::uint64_t offset) const;

    std::filesystem::path path_;
    std::uintmax_t size_ = 0;
    std::filesystem::file_time_type modified_{};
    bool built_ = false;
    std::unordered_map<std::string, std::uint64_t> starts_;
    std::uint64_t bodyStart_ = 0;
    int builds_ = 0;
};

}  // namespace qv
