/*
 * Runs the emulator's ROM check on the owned archives and reports the outcome. OfferVerify plans a
 * partial check and asks the user before calling Verify. Verify plans on its own, runs the audit
 * with a progress callback, and then logs the summary, rebuilds the tree and informs the user. The
 * callback updates the wait window, lets pending events run, and returns the Cancel request.
 */
#include "ui/AuditController.h"

#include "app/AppVersion.h"
#include "launch/VerifyRoms.h"
#include "platform/PosixProcessStream.h"
#include "ui/BusyCursor.h"
#include "ui/PlayForm.h"
#include "ui/Program.h"
#include "ui/WaitWindow.h"

namespace qv {

AuditController::AuditController(PlayForm& form, Program& program, WaitWindow* wait)
    : QObject(&form), form_(form), program_(program), wait_(wait) {}

void AuditController::OfferVerify(const char* why) {
    const AuditPlan plan = PlanAudit(program_.audit, OwnedArchives(program_.gameRecords,
                                                                   program_.RomFolders()),
                                     false);
    // No question is asked when the plan has nothing to check or when no archive is owned.
    if (plan.Nothing() || plan.owned.empty()) return;
    const std::string question = std::string(why) + "\n\nLet MAME check the ROM files now?";
    if (program_.prompt->Ask(app_version::ProgramName, question, PromptButtons::YesNo,
                             PromptIcon::Question) == PromptAnswer::Yes)
        Verify(false);
}

bool AuditController::Verify(bool full) {
    const Options& options = program_.options;
    const std::vector<std::string> folders = program_.RomFolders();
    // The plan is made again here because Verify is also called without OfferVerify, and full
    // widens it to every archive.
    const AuditPlan plan =
        PlanAudit(program_.audit, OwnedArchives(program_.gameRecords, folders), full);
    const std::string emulator = program_.host.Join(options.MamePath, options.MameExec);
    program_.log->WriteLog(plan.wholeRun ? "Verifying ROMs: " + emulator + " -verifyroms"
                                         : "Verifying ROMs: " + std::to_string(plan.sets.size()) +
                                               " new or changed sets");
    BusyCursor busy;
    // The wait window opens only when there is work; End is still called afterwards in every case.
    if (!plan.Nothing()) wait_.Begin("Verifying ROMs ...", true);
    const AuditOutcome outcome = RunAudit(
        program_.audit, program_.appFolder / kAuditFile, plan, emulator, JoinRomPath(folders),
        [] { return std::make_unique<PosixProcessStream>(); },
        [this](std::size_t done, std::size_t total) {
            // With a total of 0 only the count done is shown, for example "Verifying ROMs ... 12
            // sets checked".
            wait_.Status().SetStatus(total > 0 ? "Verifying ROMs ... " + std::to_string(done) + " of " +
                                                 std::to_string(total)
                                           : "Verifying ROMs ... " + std::to_string(done) +
                                                 " sets checked");
            // Yielding keeps the window and its Cancel button responsive while the emulator runs.
            program_.yield->Yield();
            return wait_.CancelRequested();
        });
    wait_.End();
    if (!outcome.saved) {
        program_.log->WriteLog("ROM check not saved: " + outcome.error);
        // A cancelled run is only logged; any other failure also shows a critical message, and
        // both cases return false.
        if (!outcome.cancelled)
            program_.prompt->Inform("The ROMs could not be verified.\n\n" + outcome.error,
                                    PromptIcon::Critical, app_version::ProgramName);
        return false;
    }
    const std::string summary = AuditSummary(program_.audit, plan.owned);
    program_.log->WriteLog(summary);
    // The tree is rebuilt even when nothing was checked, but the summary box appears only when the
    // plan had work.
    form_.RebuildTree();
    if (!plan.Nothing()) program_.prompt->Inform(summary, PromptIcon::Information,
                                                 app_version::ProgramName);
    return true;
}

}  // namespace qv
