/*
 * Connects the main window's internet commands to one download engine, built with the program's
 * log, prompt and clock and shared by every command here. Picture downloads colour the current
 * tree node and send picturesChanged. Browsing a ROM server fetches its index and builds a tree
 * branch from it. A ROM download is fetched, checked by the emulator when one can check it, and
 * either undone at the user's request or recorded in the library and tree. Long operations are
 * bracketed by wait_.Begin and wait_.End, and a BusyCursor is scoped so it ends before any prompt
 * appears.
 */
#include "ui/NetController.h"


#include "catalogue/GameTree.h"
#include "catalogue/NodeLook.h"
#include "catalogue/RomFolderScan.h"
#include "app/EmulatorVersion.h"
#include "app/TextFile.h"
#include "net/ImageDownload.h"
#include "net/RomServer.h"
#include "ui/BusyCursor.h"
#include "ui/PlayForm.h"
#include "details/DetailsState.h"
#include "ui/Program.h"
#include "ui/RomUrlDialog.h"
#include "ui/UpdateWindow.h"
#include "ui/WaitWindow.h"

namespace qv {

NetController::NetController(PlayForm& form, ReferenceView& view, Program& program,
                             const DetailsState& details, WaitWindow* wait, HttpClient& http,
                             ProcessLauncher& launcher)
    : QObject(&form),
      form_(form),
      view_(view),
      program_(program),
      details_(details),
      wait_(wait),
      http_(http),
      launcher_(launcher),
      engine_(http, *program.log, *program.prompt, *program.clock) {
    // The engine reports progress to the wait window only when there is one; with a null wait
    // nothing is attached.
    if (wait) engine_.SetProgress(wait, wait);
}

void NetController::GameShown() { view_.ShowRomDownload(details_.downloadShown); }

void NetController::RemoveLeftovers() {
    // When hidden names were listed ahead for this folder, they are passed to the engine with it;
    // otherwise the engine gets the folder alone.
    const std::string& folder = program_.options.DefaultROMdir;
    // The load's listing of the ROM folder saw every name moments ago.
    if (auto hidden = TakeHiddenNamesListedAhead(folder)) engine_.RemoveLeftovers(folder, *hidden);
    else engine_.RemoveLeftovers(folder);
}

void NetController::Download(PictureDownload what) {
    // Only PictureDownload::Rom goes to the ROM download; every other kind is a picture.
    if (what == PictureDownload::Rom) DownloadSelectedRom();
    else DownloadPicture(what);
}

void NetController::DownloadPicture(PictureDownload kind) {
    const std::string key = details_.selectedGameKey;
    // With no selected game nothing is fetched and no signal is sent.
    if (key.empty()) return;
    BusyCursor busy;
    // Marquee maps to the marquee source; any other picture kind maps to a screenshot source.
    const ImageSource source = ChooseImageSource(
        kind == PictureDownload::Marquee ? PictureKind::Marquee : PictureKind::Screenshot,
        program_.options);
    // A failed download returns here, before the tree is touched or the signal is sent.
    if (!DownloadImage(engine_, *program_.prompt, *program_.log, source, key)) return;
    const NodeId node = form_.CurrentNode();
    if (node != NoNode) {
        // With a picture on disk the node takes the colour the tree gives such games.
        const GameItem* record = program_.gameRecords.Item(key);
        // The look is chosen for a server listing: whether the game has a record, and whether that
        // record is present, with a null check so a missing record gives false, false.
        form_.Tree().SetColour(node, LookOf(GameListing::Server,
                                            {record != nullptr, record && record->Present, true,
                                             true})
                                         .colour);
    }
    // Sent even when no node is current, in which case it carries NoNode.
    emit picturesChanged(node);
}

void NetController::DownloadScreenshots() {
    // The second argument offers Cancel, which is passed to the batch below with the status line.
    wait_.Begin("ROM: ", true);
    const BatchResult result = DownloadAllScreenshots(
        engine_, *program_.prompt, *program_.log, program_.romLibrary,
        ChooseImageSource(PictureKind::EmulatorScreenshot, program_.options, emulatorScreenshots_), wait_.Status(),
        wait_.Cancel(), *program_.yield);
    wait_.End();
    // Only a run with failures reports; when every screenshot arrives nothing is shown, and the
    // count fetched is given beside the failures.
    if (result.failed > 0)
        program_.prompt->Inform(std::to_string(result.fetched) + " screenshots downloaded, " +
                                    std::to_string(result.failed) +
                                    " could not be downloaded (see the activity log).",
                                PromptIcon::Information);
}


void NetController::BrowseRomServer() {
    Options& options = program_.options;
    RomUrlDialog dialog(options, &form_);
    dialog.exec();
    // Nothing is fetched unless the dialog left a confirmed address in the options.
    if (!TakeConfirmedAddress(options)) return;
    std::optional<std::string> page;
    std::string problem;
    {
        BusyCursor busy;
        wait_.Begin("Downloading roms.log ... ", true);
        page = FetchIndexPage(engine_, options, program_.appFolder, &problem);
    }
    if (!page) {
        wait_.End();
        // A refused password, a missing index or a missing HTTP module says so; an answer
        // that is simply no page (and an unresolved host, which had its own message) ends
        // quietly as before.
        if (problem.find("the server answered") != std::string::npos ||
            problem.find(kHttpModuleUnavailable) != std::string::npos)
            program_.prompt->Inform("Error: could not read the ROM server's index.\r\n" + problem,
                                    PromptIcon::Information);
        return;
    }
    // On success the wait window goes on with a new message, this time without Cancel.
    wait_.Begin("Adding ROMs ... ", false);
    const SnapshotIndex snapshots(options.SnapDir);
    int listed = 0;
    // The branch is built inside ChangeTree; listed is captured by reference so the count can be
    // logged afterwards.
    form_.ChangeTree([&] {
        listed = BuildServerBranch(form_.Tree(), *page, ServerName(options.RomsURL),
                                   program_.romLibrary, program_.gameRecords, snapshots);
    });
    program_.log->WriteLog("ROM server " + ServerName(options.RomsURL) + ": " +
                           std::to_string(listed) + " archives listed");
    wait_.End();
}

void NetController::DownloadSelectedRom() {
    const std::string file = details_.selectedGameKey;
    if (file.empty()) return;
    DownloadOutcome got;
    {
        BusyCursor busy;
        wait_.Begin("Downloading " + file + " ... ", true);
        got = FetchRomArchive(engine_, *program_.log, program_.options, file);
        wait_.End();
    }
    // Any body kind other than Binary counts as failure; the problem text is appended on a new
    // line only when there is one.
    if (got.kind != BodyKind::Binary) {
        // The engine never let a failed body replace the archive the user had, so there is
        // nothing to delete here.
        program_.prompt->Inform("Error: bad ROM download" +
                                    (got.problem.empty() ? std::string() : "\r\n" + got.problem),
                                PromptIcon::Information);
        program_.log->LogError("getROM", "Bad Result = " + BodyKindText(got.kind));
        return;
    }
    const std::optional<RomCheck> check = CheckDownloadedSet(file);
    // A set counts as verified when no check could run (nullopt) or the check passed. So without
    // an emulator the download goes straight to recording and the success message.
    const bool verified = !check || check->good;
    if (!verified) {
        // A non-empty backup path means an earlier archive was set aside, which picks the wording
        // of the question and of the log.
        const bool hadOne = !got.backup.empty();
        const PromptAnswer answer = program_.prompt->Ask(
            "", "The emulator reports a problem with " + file + ":\r\n" + check->verdict +
                    "\r\n\r\n" +
                    (hadOne ? "Put the previous archive back?" : "Remove the downloaded archive?"),
            PromptButtons::YesNo, PromptIcon::Exclamation);
        if (answer == PromptAnswer::Yes) {
            std::string why;
            // A successful undo returns before the tree or library records the download.
            if (UndoDownload(got, why)) {
                program_.log->WriteLog("getROM " + file + ": " +
                                       (hadOne ? "the previous archive is back"
                                               : "the downloaded archive was removed"));
                return;
            }
            // When the undo fails, the error names both the backup and the stored path, and the
            // user is told why.
            program_.log->LogErrorBecause("getROM", "UndoDownload",
                                          "cannot put back " + got.backup.string() + " as " +
                                              got.stored.string() + ": " + why);
            program_.prompt->Inform("Error: the previous archive could not be put back.\r\n" + why,
                                    PromptIcon::Exclamation);
            return;
        }
        // Keeping the set falls through to recording it, but the success message below is skipped
        // because verified is false.
        program_.log->WriteLog("getROM " + file + ": kept by the user despite the emulator's verdict");
    }
    const SnapshotIndex snapshots(program_.options.SnapDir);
    GameTree& tree = form_.Tree();
    form_.ChangeTree([&] {
        RecordDownloadedRom(program_.gameRecords, program_.romLibrary, tree, snapshots,
                            program_.options, file);
    });
    // The server's entry for the file is found by its prefixed key, coloured red and scrolled into
    // view; if it is not in the tree, nothing changes.
    const NodeId offered = tree.Find(kServerNodePrefix + file);
    if (offered != NoNode) {
        tree.SetColour(offered, colours::Red);
        form_.ShowNode(offered);
    }
    if (verified)
        program_.prompt->Inform(UpperAscii(file) + " downloaded successfully.", PromptIcon::Information);
}

void NetController::OpenLiveUpdate() {
    // The version check and the live update are built afresh for each call, and the window runs
    // modally on them.
    EmulatorVersionCheck versions(program_.options, program_.appFolder, program_.host,
                                  *program_.log, launcher_, *program_.yield);
    LiveUpdate update(program_.options, program_.appFolder, program_.host, engine_,
                      *program_.prompt, versions);
    UpdateWindow window(update, &form_);
    window.exec();
}

std::optional<RomCheck> NetController::CheckDownloadedSet(const std::string& fileName) {
    const Options& options = program_.options;
    EmulatorVersionCheck versions(options, program_.appFolder, program_.host, *program_.log,
                                  launcher_, *program_.yield);
    // Without a current emulator no check runs; the caller then treats the set as verified.
    if (!versions.Detect(options.MameExec, false).current) {
        program_.log->WriteLog("verifyroms " + fileName + ": no emulator here checks sets");
        return std::nullopt;
    }
    BusyCursor busy;
    // The check runs the emulator at MamePath/MameExec against the ROM folder and writes its
    // output to logs/verifyroms.log under the application folder.
    const RomCheck check = VerifyRomSet(
        launcher_, *program_.yield, program_.host.Join(options.MamePath, options.MameExec),
        fileName, options.DefaultROMdir, program_.appFolder / "logs" / "verifyroms.log");
    // A check that did not finish also yields nullopt, so the caller treats the set as unchecked
    // rather than bad.
    if (!check.ran) {
        program_.log->WriteLog("verifyroms " + fileName + ": the emulator's check did not finish");
        return std::nullopt;
    }
    program_.log->WriteLog("verifyroms " + fileName + ": " + check.verdict);
    return check;
}

}  // namespace qv
