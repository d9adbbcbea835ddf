#include "reference/HistoryXml.h"

#include <cstring>
#include <expat.h>
#include <fstream>
#include <system_error>

#include "app/TextFile.h"
#include "app/XmlFeed.h"

namespace qv {

struct HistoryXmlReader::State {
    HistoryXmlReader* owner = nullptr;
    OnEntry onEntry;
    XML_Parser parser = nullptr;
    HistoryXmlEntry entry;
    bool inEntry = false, inText = false;
    int depth = 0;

    static const char* Attribute(const XML_Char** attributes, const char* name) {
        for (; *attributes; attributes += 2)
            if (std::strcmp(attributes[0], name) == 0) return attributes[1];
        return nullptr;
    }

    static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* s = static_cast<State*>(data);
        ++s->depth;
        if (s->depth == 1 && std::strcmp(name, "history") == 0) {
            if (const char* v = Attribute(attributes, "version")) s->owner->version_ = v;
            if (const char* d = Attribute(attributes, "date")) s->owner->date_ = d;
        } else if (std::strcmp(name, "entry") == 0 && !s->inEntry) {
            s->inEntry = true;
            s->entry = HistoryXmlEntry{};
            s->entry.offset = static_cast<std::uint64_t>(XML_GetCurrentByteIndex(s->parser));
        } else if (s->inEntry && std::strcmp(name, "system") == 0) {
            if (const char* system = Attribute(attributes, "name")) s->entry.systems.push_back(system);
        } else if (s->inEntry && std::strcmp(name, "text") == 0) {
            s->inText = true;
        }
    }

    static void XMLCALL OnEnd(void* data, const XML_Char* name) {
        auto* s = static_cast<State*>(data);
        --s->depth;
        if (s->inText && std::strcmp(name, "text") == 0) {
            s->inText = false;
        } else if (s->inEntry && std::strcmp(name, "entry") == 0) {
            s->inEntry = false;
            if (s->onEntry && !s->onEntry(s->entry)) {
                s->owner->stopped_ = true;
                XML_StopParser(s->parser, XML_FALSE);
            }
        }
    }

    static void XMLCALL OnText(void* data, const XML_Char* chars, int length) {
        auto* s = static_cast<State*>(data);
        if (s->inText && length > 0) s->entry.text.append(chars, static_cast<std::size_t>(length));
    }
};

HistoryXmlReader::HistoryXmlReader(OnEntry onEntry) : state_(std::make_unique<State>()) {
    state_->owner = this;
    state_->onEntry = std::move(onEntry);
    state_->parser = XML_ParserCreate(nullptr);
    if (!state_->parser) {
        error_ = "Cannot create the XML reader";
        return;
    }
    XML_SetUserData(state_->parser, state_.get());
    XML_SetElementHandler(state_->parser, &State::OnStart, &State::OnEnd);
    XML_SetCharacterDataHandler(state_->parser, &State::OnText);
}

HistoryXmlReader::~HistoryXmlReader() {
    if (state_->parser) XML_ParserFree(state_->parser);
}

bool HistoryXmlReader::Feed(const char* data, std::size_t size, bool last) {
    if (!error_.empty() || stopped_) return false;
    if (const auto failure = FeedXml(state_->parser, data, size, last)) {
        if (!stopped_) error_ = *failure;
        return false;
    }
    return true;
}

std::string HistoryViewText(std::string_view text) {
    std::string out;
    ForEachLine(text, [&](std::string_view raw) {
        const std::string_view line = TrimSpaces(raw);
        if (line.empty() && out.empty()) return;
        out.append(line);
        out.append("\r\n");
    });
    return out;
}

bool IsXmlFile(const std::string& path) {
    return path.size() >= 4 && LowerAscii(path.substr(path.size() - 4)) == ".xml";
}

std::string HistoryFileInUse(const std::string& configured) {
    if (configured.empty() || FileExists(configured)) return configured;
    const auto beside = std::filesystem::path(configured).parent_path() / "history.xml";
    return FileExists(beside) ? beside.string() : configured;
}

namespace {

// Feeds a file (from an offset) to the reader until it stops, fails or the file ends.
bool FeedFile(const std::filesystem::path& file, std::uint64_t from, HistoryXmlReader& reader) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(static_cast<std::streamoff>(from));
    std::string chunk(256 * 1024, '\0');
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (!reader.Feed(chunk.data(), got, !in)) return reader.Stopped();
    }
    return true;
}

}  // namespace

std::optional<std::string> HistoryXmlVersion(const std::filesystem::path& file) {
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
        for (const auto& system : entry.systems) starts_.emplace(system, entry.offset);
        return true;
    });
    if (!FeedFile(file, 0, reader) || !reader.Error().empty()) return false;
    built_ = true;
    return true;
}

std::optional<EntryText> HistoryXmlIndex::Find(const std::filesystem::path& file,
                                               std::string_view key) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error) return std::nullopt;
    if (!built_ || path_ != file || size_ != size || modified_ != modified) {
        path_ = file;
        size_ = size;
        modified_ = modified;
        if (!Build(file)) return std::nullopt;
    }
    EntryText result;
    const auto found = starts_.find(std::string(key));
    if (found == starts_.end()) return result;
    // The entry alone is a document of its own: read it from its start to its end tag.
    HistoryXmlReader reader([&](const HistoryXmlEntry& entry) {
        result.matched = result.closed = true;
        result.text = HistoryViewText(entry.text);
        return false;
    });
    if (!FeedFile(file, found->second, reader) && !result.matched) return std::nullopt;
    return result;
}

}  // namespace qv
