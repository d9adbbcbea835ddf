#include "library/ListXmlReader.h"

#include <algorithm>
#include <cstring>
#include <expat.h>

#include "app/XmlFeed.h"
#include "library/ElementLine.h"

namespace qv {

// Which text element of a machine the character data belongs to.
enum class TextField { None, Description, Year, Manufacturer };

struct ListXmlReader::State {
    ListXmlReader* owner = nullptr;
    OnMachine onMachine;
    XML_Parser parser = nullptr;
    ListedMachine machine;
    bool sawRoot = false, inMachine = false;
    int depth = 0;  // element depth; a machine's own children are at depth 3
    TextField field = TextField::None;
    std::string* text = nullptr;

    static const char* Attribute(const XML_Char** attributes, const char* name) {
        for (; *attributes; attributes += 2)
            if (std::strcmp(attributes[0], name) == 0) return attributes[1];
        return nullptr;
    }
    static bool Is(const char* value, const char* expected) {
        return value && std::strcmp(value, expected) == 0;
    }
    static bool Missing(const char* value) {
        return Is(value, "imperfect") || Is(value, "unemulated");
    }

    void Fail(const std::string& message) {
        if (owner->error_.empty()) owner->error_ = message;
        XML_StopParser(parser, XML_FALSE);
    }

    void StartMachine(const XML_Char** attributes) {
        machine = ListedMachine{};
        inMachine = true;
        for (; *attributes; attributes += 2) {
            const char* key = attributes[0];
            const char* value = attributes[1];
            if (std::strcmp(key, "name") == 0) machine.name = value;
            else if (std::strcmp(key, "cloneof") == 0) machine.cloneOf = value;
            else if (std::strcmp(key, "isbios") == 0) machine.bios = Is(value, "yes");
            else if (std::strcmp(key, "isdevice") == 0) machine.device = Is(value, "yes");
            else if (std::strcmp(key, "runnable") == 0) machine.runnable = !Is(value, "no");
            else if (std::strcmp(key, "ismechanical") == 0) machine.mechanical = Is(value, "yes");
        }
    }

    // A child element of the machine; most are roms, chips and inputs the library ignores.
    void StartChild(const XML_Char* name, const XML_Char** attributes) {
        switch (name[0]) {
        case 'd':
            if (std::strcmp(name, "description") == 0) Collect(TextField::Description);
            else if (std::strcmp(name, "driver") == 0) {
                const char* status = Attribute(attributes, "status");
                const char* emulation = Attribute(attributes, "emulation");
                if (status) machine.status = status;
                if (emulation || status) machine.emulation = emulation ? emulation : status;
                if (const char* cocktail = Attribute(attributes, "cocktail"))
                    machine.cocktail = cocktail;
            } else if (std::strcmp(name, "display") == 0) {
                machine.display = true;
            } else if (std::strcmp(name, "device") == 0) {
                const char* type = Attribute(attributes, "type");
                for (const char* medium : {"cartridge", "floppydisk", "cassette", "cdrom", "harddisk"})
                    if (Is(type, medium)) machine.media = true;
            }
            break;
        case 'y':
            if (std::strcmp(name, "year") == 0) Collect(TextField::Year);
            break;
        case 'm':
            if (std::strcmp(name, "manufacturer") == 0) Collect(TextField::Manufacturer);
            break;
        case 'f':
            if (std::strcmp(name, "feature") == 0) Feature(attributes);
            break;
        case 'i':
            if (std::strcmp(name, "input") == 0) {
                machine.players = Count(Attribute(attributes, "players"), 0);
                machine.coins = Count(Attribute(attributes, "coins"), -1);
            }
            break;
        case 's':
            if (std::strcmp(name, "softwarelist") == 0) machine.media = true;
            break;
        default:
            break;
        }
    }

    // Empty elements that say nothing the library keeps, wherever they stand (see StartChild
    // and StartGrandchild), the most frequent first. Together they are most of the list.
    static bool Ignored(std::string_view element) {
        static constexpr std::string_view kIgnored[] = {
            "dipvalue", "rom",    "device_ref", "slotoption", "confsetting", "chip",
            "diplocation", "biosset", "extension", "sound", "sample", "condition",
            "instance", "analog", "disk", "adjuster", "conflocation"};
        return std::find(std::begin(kIgnored), std::end(kIgnored), element) != std::end(kIgnored);
    }
    // Elements ignored with all they hold; the ones that hold only ignored empty elements
    // can be passed over whole.
    static bool IgnoredContainer(std::string_view element) {
        return element == "dipswitch" || element == "port" || element == "configuration" ||
               element == "slot";
    }

    // Between elements inside the root, with no text being collected: an empty element here
    // changes nothing the reader keeps.
    bool BetweenElements(char lastFed) const {
        return lastFed == '>' && depth >= 1 && field == TextField::None;
    }

    // A small count attribute; `absent` when missing or not a number.
    static int Count(const char* value, int absent) {
        if (!value || !*value) return absent;
        int count = 0;
        for (const char* c = value; *c; ++c) {
            if (*c < '0' || *c > '9' || count > 9999) return absent;
            count = count * 10 + (*c - '0');
        }
        return count;
    }

    // An element inside a machine's child: only the keyboard control of <input> matters.
    void StartGrandchild(const XML_Char* name, const XML_Char** attributes) {
        if (std::strcmp(name, "control") == 0 && Is(Attribute(attributes, "type"), "keyboard"))
            machine.keyboard = true;
    }

    void Feature(const XML_Char** attributes) {
        const char* type = Attribute(attributes, "type");
        const bool missing =
            Missing(Attribute(attributes, "status")) || Missing(Attribute(attributes, "overall"));
        if (!missing || !type) return;
        if (Is(type, "palette") || Is(type, "graphics")) machine.coloursImperfect = true;
        const bool unemulated = Is(Attribute(attributes, "status"), "unemulated") ||
                                Is(Attribute(attributes, "overall"), "unemulated");
        if (Is(type, "sound") && unemulated) machine.soundUnemulated = true;
    }

    // Character data is wanted only inside these three elements; elsewhere expat is told to
    // skip it, which keeps the whitespace between the many other elements cheap.
    void Collect(TextField which) {
        field = which;
        text = which == TextField::Description ? &machine.description
               : which == TextField::Year      ? &machine.year
                                               : &machine.manufacturer;
        text->clear();
        XML_SetCharacterDataHandler(parser, &State::OnText);
    }

    static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* s = static_cast<State*>(data);
        ++s->depth;
        if (s->depth == 1) {
            s->sawRoot = true;
            if (std::strcmp(name, "mame") != 0)
                return s->Fail("not a MAME machine list (the document starts with <" +
                               std::string(name) + ">)");
            if (const char* build = Attribute(attributes, "build")) s->owner->build_ = build;
        } else if (s->depth == 2) {
            if (std::strcmp(name, "machine") == 0) s->StartMachine(attributes);
        } else if (s->depth == 3 && s->inMachine) {
            s->StartChild(name, attributes);
        } else if (s->depth == 4 && s->inMachine) {
            s->StartGrandchild(name, attributes);
        }
    }

    static void XMLCALL OnEnd(void* data, const XML_Char*) {
        auto* s = static_cast<State*>(data);
        if (s->field != TextField::None && s->depth == 3) {
            s->field = TextField::None;
            XML_SetCharacterDataHandler(s->parser, nullptr);
        }
        if (s->depth == 2 && s->inMachine) {
            s->inMachine = false;
            ++s->owner->machines_;
            if (s->onMachine) s->onMachine(s->machine);
        }
        --s->depth;
    }

    static void XMLCALL OnText(void* data, const XML_Char* chars, int length) {
        auto* s = static_cast<State*>(data);
        if (s->text && length > 0) s->text->append(chars, static_cast<std::size_t>(length));
    }
};

ListXmlReader::ListXmlReader(OnMachine onMachine) : state_(std::make_unique<State>()) {
    state_->owner = this;
    state_->onMachine = std::move(onMachine);
    state_->parser = XML_ParserCreate(nullptr);
    if (!state_->parser) {
        error_ = "Cannot create the XML reader";
        return;
    }
    XML_SetUserData(state_->parser, state_.get());
    XML_SetElementHandler(state_->parser, &State::OnStart, &State::OnEnd);
}

ListXmlReader::~ListXmlReader() {
    if (state_->parser) XML_ParserFree(state_->parser);
}

namespace {

// A line longer than this without its end goes to expat as it comes.
constexpr std::size_t kLongestHeldLine = 4096;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool ListXmlReader::Parse(const char* data, std::size_t size, bool last) {
    if (!error_.empty()) return false;
    if (size == 0 && !last) return true;
    for (const char* c = data + size; c != data;)
        if (!Blank(*--c)) {
            lastFed_ = *c;
            break;
        }
    if (const auto failure = FeedXml(state_->parser, data, size, last, dropped_)) {
        if (error_.empty()) error_ = "not a MAME machine list: " + *failure;
        return false;
    }
    return error_.empty();
}

// Whole lines. Left out are the ones that are an ignored empty element between elements, and
// whole ignored containers of such lines. What comes before goes to expat first, so that the
// reader's state is that of the line.
bool ListXmlReader::Lines(const char* begin, const char* end) {
    using Kind = ElementLine::Kind;
    const char* kept = begin;       // not yet given to expat
    std::string_view container;     // an ignored container being passed over, from kept on
    long containerLines = 0;
    for (const char* line = begin; line != end;) {
        const char* next =
            static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line))) + 1;
        const char* start = line;
        const ElementLine tag = ReadElementLine({start, static_cast<std::size_t>(next - start)});
        line = next;
        if (!container.empty()) {
            ++containerLines;
            if (tag.kind == Kind::Empty && State::Ignored(tag.name)) continue;
            if (tag.kind == Kind::End && tag.name == container) {
                kept = next;
                dropped_ += containerLines;
            }
            container = {};  // at its end, or something else inside: expat reads it whole
            continue;
        }
        const bool empty = tag.kind == Kind::Empty && State::Ignored(tag.name);
        if (!empty && !(tag.kind == Kind::Start && State::IgnoredContainer(tag.name))) continue;
        if (!Parse(kept, static_cast<std::size_t>(start - kept), false)) return false;
        kept = start;
        if (!state_->BetweenElements(lastFed_)) continue;
        if (empty) {
            kept = next;
            ++dropped_;
        } else {
            container = tag.name;
            containerLines = 1;
        }
    }
    return Parse(kept, static_cast<std::size_t>(end - kept), false);
}

// The start of a line whose end is still to come.
bool ListXmlReader::Hold(const char* begin, const char* end) {
    if (heldGone_) return Parse(begin, static_cast<std::size_t>(end - begin), false);
    held_.append(begin, end);
    if (held_.size() <= kLongestHeldLine) return true;
    heldGone_ = true;
    const bool ok = Parse(held_.data(), held_.size(), false);
    held_.clear();
    return ok;
}

bool ListXmlReader::Feed(const char* data, std::size_t size) {
    fed_ += size;
    if (!error_.empty()) return false;
    const char* end = data + size;
    if (!held_.empty() || heldGone_) {
        const auto* newline = static_cast<const char*>(std::memchr(data, '\n', size));
        if (!newline) return Hold(data, end);
        const char* next = newline + 1;
        if (heldGone_) {
            heldGone_ = false;
            if (!Parse(data, static_cast<std::size_t>(next - data), false)) return false;
        } else {
            held_.append(data, next);
            if (!Lines(held_.data(), held_.data() + held_.size())) return false;
            held_.clear();
        }
        data = next;
    }
    const char* tail = data;  // after the last line end
    for (const char* c = end; c != data; --c)
        if (c[-1] == '\n') {
            tail = c;
            break;
        }
    return Lines(data, tail) && Hold(tail, end);
}

bool ListXmlReader::Finish() {
    if (error_.empty() && fed_ == 0) error_ = "not a MAME machine list: the output was empty";
    if (!held_.empty()) Parse(held_.data(), held_.size(), false);
    held_.clear();
    return Parse("", 0, true);
}

}  // namespace qv
