#pragma once
#include <QObject>
#include <string>

#include "ui/WaitWindow.h"

namespace qv {

class PlayForm;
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
    // The window is closing: a build in progress stops as Cancel stops it.
    void StopForClosing() { closing_ = true; }

signals:
    // A new ROM library was built and loaded.
    void libraryBuilt();

private:
    PlayForm& form_;
    Program& program_;
    Waiting wait_;
    bool closing_ = false;
};

}  // namespace qv
