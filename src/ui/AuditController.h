#pragma once
#include <QObject>

#include "ui/WaitWindow.h"

namespace qv {

class PlayForm;
struct Program;

// "Verify ROMs" and "Verify All ROMs Again" (File menu) and "View Playable Only" (View menu):
// the emulator's own check of the owned archives (src/launch/VerifyRoms does the work), with
// progress and Cancel in the wait window; the verdicts go to audit.inc and show in the tree.
class AuditController final : public QObject {
    Q_OBJECT
public:
    // wait may be null (no progress, no Cancel).
    AuditController(PlayForm& form, Program& program, WaitWindow* wait);

    // Checks the new or changed archives (full: every archive). True when the verdicts were
    // saved (also when nothing needed a check).
    bool Verify(bool full);
    // After a library build or a scan: offers the check when some archive needs one.
    void OfferVerify(const char* why);

private:
    PlayForm& form_;
    Program& program_;
    Waiting wait_;
};

}  // namespace qv
