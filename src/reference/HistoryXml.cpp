/*
 * Reads an XML history database with expat as a stream and answers per-system lookups from it. A
 * HistoryXmlReader owns an expat parser whose callbacks live in State: OnStart, OnEnd and OnText
 * build one HistoryXmlEntry at a time and hand it to the caller's OnEntry, which can stop the
 * parse by returning false. FeedFile pushes a file's bytes, or a byte range of them, into a reader
 * in chunks. HistoryXmlIndex::Find builds a map from system name to entry offset once per file
 * state, then feeds the document's prefix up to BodyStart plus the one entry at the stored offset,
 * and reads the whole file again only when that gives nothing.
 */
#include "reference/HistoryXml.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <expat.h>
#include <fstream>
#include <system_error>

#include "app/TextFile.h"
#include "app/XmlFeed.h"

namespace qv {

// Parser state shared by the three expat callbacks through the user-data pointer: the entry being
// built, whether the parse is inside an entry and inside its text, and the depths at which those
// were opened, so only the matching end tag closes them. owner lets the callbacks write the
// reader's root attributes, body start and stop flag.
struct HistoryXmlReader::State {
    HistoryXmlReader* owner = nullptr;
    OnEntry onEntry;
    XML_Parser parser = nullptr;
    HistoryXmlEntry entry;
    bool inEntry = false, inText = false;
    int depth = 0, entryDepth = 0, textDepth = 0;

    // expat passes attributes as a null-terminated array of alternating name and value pointers,
    // so the walk steps by two; the first matching name wins and nullptr means absent.
    static const char* Attribute(const XML_Char** attributes, const char* name) {
        for (; *attributes; attributes += 2)
            if (std::strcmp(attributes[0], name) == 0) return attributes[1];
        return nullptr;
    }

    static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* s = static_cast<State*>(data);
        ++s->depth;
        // For the root, whatever its name, the start tag's byte index plus its byte count is the
        // first byte after the tag, recorded as the reader's body start.
        if (s->depth == 1) {
            s->owner->bodyStart_ = static_cast<std::uint64_t>(XML_GetCurrentByteIndex(s->parser)) +
                                   static_cast<std::uint64_t>(XML_GetCurrentByteCount(s->parser));
        }
        if (s->depth == 1 && std::strcmp(name, "history") == 0) {
            if (const char* v = Attribute(attributes, "version")) s->owner->version_ = v;
            if (const char* d = Attribute(attributes, "date")) s->owner->date_ = d;
        } else if (std::strcmp(name, "entry") == 0 && !s->inEntry) {
            s->inEntry = true;
            s->inText = false;
            s->entryDepth = s->depth;
            s->entry = HistoryXmlEntry{};
            // The offset is the byte index of the start tag's '<', which is where FeedFile later
            // seeks to reread the entry.
            s->entry.offset = static_cast<std::uint64_t>(XML_GetCurrentByteIndex(s->parser));
        } else if (s->inEntry && std::strcmp(name, "system") == 0) {
            // Each <system> at any depth inside the entry adds its name; one without a name
            // attribute adds nothing, and duplicates are kept.
            if (const char* system = Attribute(attributes, "name")) s->entry.systems.push_back(system);
        } else if (s->inEntry && !s->inText && std::strcmp(name, "text") == 0) {
            // A <text> inside an open <text> is skipped; after the first closes, a later <text> in
            // the same entry appends to the same string.
            s->inText = true;
            s->textDepth = s->depth;
        }
    }

    // Only the end tag of the element that opened the entry (or its text) closes it, so an
    // <entry> inside another one neither cuts it short nor leaks its text into the next.
    static void XMLCALL OnEnd(void* data, const XML_Char* name) {
        auto* s = static_cast<State*>(data);
        // depth is the level of the element being closed; the counter drops on every end tag so it
        // stays balanced with OnStart.
        const int depth = s->depth--;
        if (s->inText && depth == s->textDepth && std::strcmp(name, "text") == 0) {
            s->inText = false;
        } else if (s->inEntry && depth == s->entryDepth && std::strcmp(name, "entry") == 0) {
            s->inEntry = s->inText = false;
            // stopped_ is set before halting expat so Feed can tell a requested stop from a parse
            // error. With no callback, reading simply goes on.
            if (s->onEntry && !s->onEntry(s->entry)) {
                s->owner->stopped_ = true;
                XML_StopParser(s->parser, XML_FALSE);
            }
        }
    }

    static void XMLCALL OnText(void* data, const XML_Char* chars, int length) {
        auto* s = static_cast<State*>(data);
        // expat may split one run of text into several calls, so pieces are appended; entities
        // arrive already resolved. Character data outside <text> is dropped.
        if (s->inText && length > 0) s->entry.text.append(chars, static_cast<std::size_t>(length));
    }
};

HistoryXmlReader::HistoryXmlReader(OnEntry onEntry) : state_(std::make_unique<State>()) {
    state_->owner = this;
    state_->onEntry = std::move(onEntry);
    state_->parser = XML_ParserCreate(nullptr);
    // Without a parser no handlers are installed and error_ is set, so every later Feed returns
    // false at once.
    if (!state_->parser) {
        error_ = "Cannot create the XML reader";
        return;
    }
    // The user data is the State rather than the reader because the static handlers need the
    // parser handle and the current entry; owner leads back to the reader.
    XML_SetUserData(state_->parser, state_.get());
    XML_SetElementHandler(state_->parser, &State::OnStart, &State::OnEnd);
    XML_SetCharacterDataHandler(state_->parser, &State::OnText);
}

HistoryXmlReader::~HistoryXmlReader() {
    if (state_->parser) XML_ParserFree(state_->parser);
}

bool HistoryXmlReader::Feed(const char* data, std::size_t size, bool last) {
    // After an error or a stop, input is refused, so a halted parser is never fed again.
    if (!error_.empty() || stopped_) return false;
    if (const auto failure = FeedXml(state_->parser, data, size, last)) {
        // A failure caused by the callback's own stop is not recorded, so Error() stays empty for
        // a deliberate stop and only real parse failures set it.
        if (!stopped_) error_ = *failure;
        return false;
    }
    return true;
}

std::string HistoryViewText(std::string_view text) {
    std::string out;
    ForEachLine(text, [&](std::string_view raw) {
        const std::string_view line = TrimSpaces(raw);
        // Empty lines are dropped only while nothing has been written; later ones stay. Lines "",
        // "  a ", "", "b" give "a\r\n\r\nb\r\n".
        if (line.empty() && out.empty()) return;
        out.append(line);
        out.append("\r\n");
    });
    return out;
}

bool IsXmlFile(const std::string& path) {
    // Only the last four characters are compared, so ".XML" or a path that is just ".xml" also
    // counts.
    return path.size() >= 4 && LowerAscii(path.substr(path.size() - 4)) == ".xml";
}

std::string HistoryFileInUse(const std::string& configured) {
    // An empty configured path is returned as it is, without any lookup.
    if (configured.empty() || FileExists(configured)) return configured;
    // For a bare file name parent_path is empty, so the fallback is history.xml relative to the
    // working directory.
    const auto beside = std::filesystem::path(configured).parent_path() / "history.xml";
    return FileExists(beside) ? beside.string() : configured;
}

namespace {

// Feeds a file's bytes from `from` up to `to` (the end when 0) to the reader until it stops,
// fails or the bytes end; last marks the end of the document. False when the file cannot be
// read or the bytes did not parse.
bool FeedFile(const std::filesystem::path& file, std::uint64_t from, HistoryXmlReader& reader,
              std::uint64_t to = 0, bool last = true) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(static_cast<std::streamoff>(from));
    std::string chunk(256 * 1024, '\0');
    // to at or below from means read to the end. Example: from 100, to 4196 gives left 4096, so
    // one read of 4096 bytes ends the range.
    std::uint64_t left = to > from ? to - from : UINT64_MAX;
    while (in && left > 0) {
        const auto want = static_cast<std::streamsize>(std::min<std::uint64_t>(chunk.size(), left));
        in.read(chunk.data(), want);
        const auto got = static_cast<std::size_t>(in.gcount());
        left -= got;
        // The document is declared finished only when the read fell short or the range ran out,
        // and only when last is set; a prefix fed with last false leaves the parser open for the
        // entry that follows.
        const bool end = !in || left == 0;
        // A refused feed counts as success when the reader's callback stopped it, the usual way a
        // lookup ends early; a parse error gives false.
        if (!reader.Feed(chunk.data(), got, end && last)) return reader.Stopped();
    }
    // Reaching end of file sets failbit but not badbit, so only a read error makes the result
    // false.
    return !in.bad();
}

bool Lists(const HistoryXmlEntry& entry, std::string_view key) {
    return std::find(entry.systems.begin(), entry.systems.end(), key) != entry.systems.end();
}

EntryText Shown(const HistoryXmlEntry& entry) {
    EntryText result;
    // Both flags are set because the callback only ever sees an entry after its end tag, so it is
    // complete.
    result.matched = result.closed = true;
    result.text = HistoryViewText(entry.text);
    return result;
}

}  // namespace

std::optional<std::string> HistoryXmlVersion(const std::filesystem::path& file) {
    // Stopping at the first complete entry is enough, since the root's attributes come before it;
    // FeedFile's result is ignored because a stop or error after the root keeps them. A missing
    // date still gives "2.73 (Updated )".
    HistoryXmlReader reader([](const HistoryXmlEntry&) { return false; });
    FeedFile(file, 0, reader);  // stops at the first entry
    if (reader.Version().empty()) return std::nullopt;
    return reader.Version() + " (Updated " + reader.Date() + ")";
}

bool HistoryXmlIndex::Build(const std::filesystem::path& file) {
    starts_.clear();
    built_ = false;
    ++builds_;
    HistoryXmlReader reader([&](const HistoryXmlEntry& entry) {
        // emplace keeps the first offset seen for a system, matching a whole read, which finds the
        // first entry that lists it.
        for (const auto& system : entry.systems) starts_.emplace(system, entry.offset);
        return true;
    });
    // A document damaged or cut off after some entries still gives those entries.
    if (!FeedFile(file, 0, reader) && (reader.Error().empty() || starts_.empty())) return false;
    // bodyStart_ stays 0 when no root was reached, which makes Reread feed the entry as a document
    // of its own.
    bodyStart_ = reader.BodyStart();
    built_ = true;
    return true;
}

// The entry at the offset, read after the document's start; nothing when it is not there or
// does not list the key (an entry that the whole read found inside an entity, say).
std::optional<EntryText> HistoryXmlIndex::Reread(const std::filesystem::path& file,
                                                 std::string_view key,
                                                 std::uint64_t offset) const {
    std::optional<EntryText> result;
    HistoryXmlReader reader([&](const HistoryXmlEntry& entry) {
        if (Lists(entry, key)) result = Shown(entry);
        // Stopping after the first entry, whatever it lists, means only the entry at the offset is
        // examined.
        return false;
    });
    // The prolog and root start tag are fed first without ending the document, so the encoding and
    // the DTD's entities apply to the entry; if that prefix cannot be fed, the lookup gives
    // nothing.
    if (bodyStart_ > 0 && bodyStart_ <= offset && !FeedFile(file, 0, reader, bodyStart_, false))
        return std::nullopt;
    // A parse error here leaves result unset, which sends Find to the whole read.
    FeedFile(file, offset, reader);
    return result;
}

std::optional<EntryText> HistoryXmlIndex::Find(const std::filesystem::path& file,
                                               std::string_view key) {
    std::error_code error;
    // Size and write time together form the change stamp; an error on either gives nothing.
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error) return std::nullopt;
    if (!built_ || path_ != file || size_ != size || modified_ != modified) {
        // The stamp is stored before Build, but a failed build leaves built_ false, so the next
        // call builds again.
        path_ = file;
        size_ = size;
        modified_ = modified;
        if (!Build(file)) return std::nullopt;
    }
    const auto found = starts_.find(std::string(key));
    // A key no entry lists gives an empty, unmatched EntryText, unlike nothing, which means the
    // file could not be read.
    if (found == starts_.end()) return EntryText{};
    if (auto entry = Reread(file, key, found->second)) return entry;
    // The slow way, which gives what the whole read gives.
    std::optional<EntryText> result;
    HistoryXmlReader reader([&](const HistoryXmlEntry& entry) {
        if (Lists(entry, key)) result = Shown(entry);
        // Returning !result reads on until the first entry that lists the key, then stops.
        return !result;
    });
    FeedFile(file, 0, reader);
    if (!result) return std::nullopt;
    return result;
}

}  // namespace qv
