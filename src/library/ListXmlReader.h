#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qv {

// What the library needs of one <machine> of the emulator's -listxml output.
struct ListedMachine {
    std::string name, description, year, manufacturer, cloneOf;
    bool bios = false, device = false, runnable = true;
    std::string emulation;           // the driver's emulation: good or preliminary
    std::string status;              // the driver's overall status: good, imperfect, preliminary
    std::string cocktail;            // the driver's cocktail status, empty when not given
    bool coloursImperfect = false;   // a palette or graphics feature imperfect or unemulated
    bool soundUnemulated = false;    // the sound feature unemulated
    bool mechanical = false;         // ismechanical: reels, pinball, electromechanical
    int players = 0;                 // <input players=...>, 0 when not given
    int coins = -1;                  // <input coins=...>, -1 when the machine takes no coin
    bool keyboard = false;           // an input control of type keyboard
    bool display = false;            // at least one <display>
    bool media = false;              // a software list or a cartridge, disk or tape slot
};

// Streaming reader of the emulator's machine list: bytes go in as they arrive from the pipe,
// each machine is handed on when its closing tag is read, so the document is never held whole.
// Built on expat. Anything that is not well-formed XML with a <mame> root is an error.
// Most of the list is one-line empty elements the library ignores (roms, DIP values, device
// references) and switches and ports made of them. Lines that are surely such an element, or
// such a switch or port whole, never reach expat, which would spend most of the build on them;
// expat's line numbers in errors still count them.
class ListXmlReader {
public:
    using OnMachine = std::function<void(const ListedMachine&)>;
    explicit ListXmlReader(OnMachine onMachine);
    ~ListXmlReader();
    ListXmlReader(const ListXmlReader&) = delete;
    ListXmlReader& operator=(const ListXmlReader&) = delete;

    // False once the document is known to be bad (see Error()); later calls do nothing.
    bool Feed(const char* data, std::size_t size);
    // The end of the document: false when it was cut off, empty or not a machine list.
    bool Finish();

    const std::string& Error() const { return error_; }
    // The emulator's build from the root element, e.g. "0.251 (unknown)".
    const std::string& Build() const { return build_; }
    long Machines() const { return machines_; }

    struct State;  // the expat callbacks' view of the reader

private:
    bool Parse(const char* data, std::size_t size, bool last);
    bool Lines(const char* begin, const char* end);
    bool Hold(const char* begin, const char* end);
    bool MayDrop(std::string_view line) const;

    std::unique_ptr<State> state_;
    std::string error_, build_;
    long machines_ = 0;
    std::size_t fed_ = 0;
    std::string held_;          // the start of a line the last piece ended in
    bool heldGone_ = false;     // that line was too long to hold and went to expat as it came
    long dropped_ = 0;          // lines kept from expat, for its line numbers
    char lastFed_ = 0;          // the last byte other than whitespace given to expat
    friend struct State;
};

}  // namespace qv
