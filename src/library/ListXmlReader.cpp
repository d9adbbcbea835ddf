#include "library/ListXmlReader.h"

#include <cstring>
#include <expat.h>

#include "app/XmlFeed.h"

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

bool ListXmlReader::Parse(const char* data, std::size_t size, bool last) {
    if (!error_.empty()) return false;
    if (const auto failure = FeedXml(state_->parser, data, size, last)) {
        if (error_.empty()) error_ = "not a MAME machine list: " + *failure;
        return false;
    }
    return error_.empty();
}

bool ListXmlReader::Feed(const char* data, std::size_t size) {
    fed_ += size;
    return Parse(data, size, false);
}

bool ListXmlReader::Finish() {
    if (error_.empty() && fed_ == 0) error_ = "not a MAME machine list: the output was empty";
    return Parse("", 0, true);
}

}  // namespace qv
