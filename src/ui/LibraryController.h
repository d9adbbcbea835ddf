#pragma once
#include <QObject>
#include <string>

namespace qv {

class PlayForm;
class WaitWindow;
struct Program;

// "Build ROM Library from MAME": runs the configured emulator's machine list into
// mame_rom_lib.inc (src/library does the work) with the wait window's progress and Cancel,
// then reloads the library and rebuilds the tree. Cancel and the main window closing stop
// the emulator and leave the library as it was.
class LibraryController final : public QObject {
    Q_OBJECT
public:
    // wait may be null (no progress, no Cancel).
    LibraryController(PlayForm& form, Program& program, WaitWindow* wait);

    // True when a new library was written and loaded.
    bool BuildLibrary();

private:
    PlayForm& form_;
    Program& program_;
    WaitWindow* wait_;
    bool closing_ = false;
};

}  // namespace qv
