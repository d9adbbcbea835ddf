/*
 * Assembles the main window. BuildMainWindow creates the PlayForm and one controller per concern,
 * then wires the form's views, the controllers and the optional gamepad to each other with Qt
 * connections. Menu commands from the form and from the tree view controller both pass through
 * RunCommand, which maps each MenuCommand to one controller call. Construction order matters:
 * later controllers take the details controller or its state by reference, and the pad wiring
 * connects to the cabinet view. The lambdas capture the MainWindow by address and read its
 * pointers when they run.
 */
#include "ui/MainWindow.h"

#include <QMenuBar>
#include <QTreeView>

#include "input/PadBindings.h"

#include "ui/AuditController.h"
#include "ui/CabinetView.h"
#include "ui/DetailsController.h"
#include "ui/DetailsPanel.h"
#include "ui/GameRunController.h"
#include "ui/LibraryController.h"
#include "ui/NetController.h"
#include "ui/PadActions.h"
#include "ui/PadController.h"
#include "ui/PlayForm.h"
#include "ui/Program.h"
#include "ui/ReferenceController.h"
#include "ui/ReferenceView.h"
#include "ui/SearchController.h"
#include "ui/SetupController.h"
#include "ui/TreePane.h"
#include "ui/TreeViewController.h"
#include "ui/VoiceController.h"

namespace qv {

// Defaulted here, where the types the window owns are complete.
MainWindow::~MainWindow() = default;

namespace {

// Routes each click, hover and key step of the details panel to the DetailsController slot with
// the same meaning. Each event of the reference view goes to the ReferenceController, or to the
// NetController for downloads.
void ConnectPanels(MainWindow& w) {
    DetailsPanel& panel = w.form->Details();
    DetailsController* details = w.details;
    QObject::connect(&panel, &DetailsPanel::switchClicked, details, &DetailsController::ClickSwitch);
    QObject::connect(&panel, &DetailsPanel::ratingClicked, details, &DetailsController::ClickRating);
    QObject::connect(&panel, &DetailsPanel::ratingStepped, details, &DetailsController::StepRating);
    QObject::connect(&panel, &DetailsPanel::labelClicked, details, &DetailsController::ClickLabel);
    QObject::connect(&panel, &DetailsPanel::playClicked, details, &DetailsController::ClickPlay);
    QObject::connect(&panel, &DetailsPanel::playHovered, details, &DetailsController::HoverPlay);
    QObject::connect(&panel, &DetailsPanel::backgroundHovered, details,
                     &DetailsController::HoverBackground);
    QObject::connect(&panel, &DetailsPanel::executableClicked, details,
                     &DetailsController::NextExecutable);
    QObject::connect(&panel, &DetailsPanel::versionDoubleClicked, details,
                     &DetailsController::RefreshVersion);
    QObject::connect(&panel, &DetailsPanel::resolutionClicked, details,
                     &DetailsController::NextResolution);
    // Once the library is built the list is what the keyboard is for.
    QTreeView* list = w.form->Pane().View();
    QObject::connect(&panel, &DetailsPanel::buildOfferWithdrawn, list,
                     [list] { list->setFocus(Qt::OtherFocusReason); });

    ReferenceView& view = w.form->Reference();
    ReferenceController* reference = w.reference;
    QObject::connect(&view, &ReferenceView::tabClicked, reference, &ReferenceController::ClickTab);
    QObject::connect(&view, &ReferenceView::notesTabDoubleClicked, reference,
                     &ReferenceController::ViewLog);
    QObject::connect(&view, &ReferenceView::downloadClicked, w.net, &NetController::Download);
    QObject::connect(&view, &ReferenceView::textEdited, reference, &ReferenceController::TextEdited);
    // Notes typed in the reference view but not yet stored go into the records before the form
    // saves them.
    QObject::connect(w.form.get(), &PlayForm::recordsAboutToBeSaved, reference,
                     &ReferenceController::StorePendingNotes);
    QObject::connect(&view, &ReferenceView::textDoubleClicked, reference,
                     &ReferenceController::SpeakText);
    // The lambda drops the PictureSlot argument, because PressPicture takes only the buttons and
    // the point.
    QObject::connect(&view, &ReferenceView::picturePressed, reference,
                     [reference](PictureSlot, int buttons, QPointF at) {
                         reference->PressPicture(buttons, at);
                     });
    QObject::connect(&view, &ReferenceView::pictureDragged, reference,
                     &ReferenceController::DragPicture);
    QObject::connect(&view, &ReferenceView::screenshotDoubleClicked, reference,
                     &ReferenceController::ZoomScreenshot);
}

// checked matters only for the two toggles, Voice and SafeMode. Notes, History, Screenshot and
// Info open their tab as a click on it would, and HideGame acts like clicking the panel's Hidden
// switch. A command with no case does nothing.
void RunCommand(MainWindow& w, MenuCommand command, bool checked) {
    switch (command) {
        case MenuCommand::Voice: w.voice->UseVoice(checked); break;
        case MenuCommand::Options: w.setup->OpenOptions(); break;
        case MenuCommand::LiveUpdate: w.net->OpenLiveUpdate(); break;
        case MenuCommand::DownloadScreenshots: w.net->DownloadScreenshots(); break;
        case MenuCommand::InitializeMame: w.setup->OpenWizard(); break;
        case MenuCommand::SafeMode: w.runs->SetSafeMode(checked); break;
        case MenuCommand::BuildLibrary: w.library->BuildLibrary(); break;
        case MenuCommand::VerifyRoms: w.audit->Verify(false); break;
        case MenuCommand::VerifyAll: w.audit->Verify(true); break;
        case MenuCommand::Rename: w.reference->Rename(); break;
        case MenuCommand::Delete: w.reference->Delete(); break;
        case MenuCommand::Notes: w.reference->ClickTab(ViewTab::Notes); break;
        case MenuCommand::History: w.reference->ClickTab(ViewTab::History); break;
        case MenuCommand::Log: w.reference->ViewLog(); break;
        case MenuCommand::Screenshot: w.reference->ClickTab(ViewTab::Screen); break;
        case MenuCommand::InsertInfo: w.reference->InsertMameInformation(); break;
        case MenuCommand::UpdateAll: w.reference->UpdateAll(); break;
        case MenuCommand::DownloadRoms: w.net->BrowseRomServer(); break;
        case MenuCommand::Play: w.runs->RunSelectedGame(); break;
        case MenuCommand::Info: w.reference->ClickTab(ViewTab::Info); break;
        case MenuCommand::DownloadScreenshot: w.net->DownloadPicture(PictureDownload::Screenshot); break;
        case MenuCommand::DownloadMarquee: w.net->DownloadPicture(PictureDownload::Marquee); break;
        case MenuCommand::HideGame: w.details->ClickSwitch(PanelSwitch::Hidden); break;
        case MenuCommand::Favourite: w.view->ToggleFavourite(); break;
        case MenuCommand::OpenFolder: w.view->OpenFolder(); break;
        case MenuCommand::CopyName: w.view->CopyName(); break;
    }
}

// What the form reports and what the controllers tell each other.
void ConnectControllers(MainWindow& w, const std::function<void()>& endProgram) {
    // The window lives on the heap, so its address stays valid while the unique_ptr moves. Using
    // the form as the context object ends these lambdas when the form is destroyed.
    MainWindow* m = &w;
    PlayForm& form = *w.form;
    QObject::connect(&form, &PlayForm::commandChosen, &form,
                     [m](MenuCommand command, bool checked) { RunCommand(*m, command, checked); });
    // Everything the window and its controllers say goes through the one voice.
    QObject::connect(&form, &PlayForm::speakRequested, m->voice, &VoiceController::Speak);
    QObject::connect(m->details, &DetailsController::speakRequested, m->voice,
                     &VoiceController::Speak);
    QObject::connect(m->reference, &ReferenceController::speakRequested, m->voice,
                     &VoiceController::Speak);
    // The load's last steps, in this order: the panel (quietly), safe mode, the voice, the
    // guide, the missing databases, a killed transfer's leftovers.
    QObject::connect(&form, &PlayForm::voiceCheckDue, &form, [m] {
        m->details->FinishLoad();
        m->runs->FinishLoad();
        m->voice->FinishLoad();
        m->details->UpdateGuide();
        m->reference->MarkMissingDatabases();
        m->net->RemoveLeftovers();
    });
    // gameChosen has two receivers, run in the order they were connected: the details controller
    // selects the node first, then the tree view controller shows it.
    QObject::connect(&form, &PlayForm::gameChosen, m->details, &DetailsController::SelectNode);
    QObject::connect(m->view, &TreeViewController::commandChosen, &form,
                     [m](MenuCommand command, bool checked) { RunCommand(*m, command, checked); });
    QObject::connect(&form, &PlayForm::treeFilled, m->view, &TreeViewController::TreeFilled);
    QObject::connect(&form, &PlayForm::viewChoicesEdited, m->view, &TreeViewController::ChangeView);
    QObject::connect(&form, &PlayForm::gameMenuRequested, m->view, &TreeViewController::OpenGameMenu);
    QObject::connect(&form, &PlayForm::gameCommandChosen, m->view, &TreeViewController::RunGameCommand);
    QObject::connect(&form, &PlayForm::gameChosen, m->view, &TreeViewController::ShowCurrent);
    QObject::connect(&form, &PlayForm::treeRebuilt, m->view, &TreeViewController::ShowCurrent);
    QObject::connect(&form, &PlayForm::playRequested, m->runs, &GameRunController::RunSelectedGame);
    QObject::connect(m->details, &DetailsController::playRequested, m->runs,
                     &GameRunController::RunSelectedGame);
    QObject::connect(&form, &PlayForm::searchRequested, m->search, &SearchController::Search);
    QObject::connect(&form, &PlayForm::treeRebuilt, m->details, &DetailsController::UpdateGuide);
    // The selection result becomes three flags for the reference controller: whether any text
    // needs refreshing, whether all of it does, and whether the pictures change. For example,
    // TextViewRefresh::All gives true and true. The net controller hears about the new game
    // afterwards.
    QObject::connect(m->details, &DetailsController::gameShown, m->reference,
                     [m](NodeId node, const SelectionResult& result) {
                         m->reference->GameShown(node, result.textView != TextViewRefresh::None,
                                                 result.textView == TextViewRefresh::All,
                                                 result.refreshPictures);
                         m->net->GameShown();
                     });
    QObject::connect(m->reference, &ReferenceController::titleEdited, m->details,
                     &DetailsController::ShowEditedTitle);
    QObject::connect(m->runs, &GameRunController::gameEnded, m->details,
                     &DetailsController::ReselectCurrent);
    QObject::connect(m->runs, &GameRunController::playCounted, m->view, &TreeViewController::RefreshRecent);
    QObject::connect(m->net, &NetController::picturesChanged, m->reference,
                     &ReferenceController::PicturesChanged);
    // A built library and newly found archives lead to the same verify offer; only the message
    // differs.
    QObject::connect(m->library, &LibraryController::libraryBuilt, m->audit,
                     [m] { m->audit->OfferVerify("The ROM library is built."); });
    QObject::connect(&form, &PlayForm::archivesScanned, m->audit,
                     [m] { m->audit->OfferVerify("New or changed ROM archives were found."); });
    QObject::connect(m->setup, &SetupController::optionsClosed, m->voice,
                     &VoiceController::CheckVoice);
    // With an empty endProgram, exit requests and quit confirmations end nothing.
    QObject::connect(m->setup, &SetupController::exitRequested, &form, [endProgram] {
        if (endProgram) endProgram();
    });
    QObject::connect(&form, &PlayForm::quitConfirmed, &form, [m, endProgram] {
        // The build is told to stop first, so a build loop that is still running events sees
        // closing_ and stops like a Cancel.
        m->library->StopForClosing();
        if (endProgram) endProgram();
    });
}

// The pad and the encoder keys: their intents move the tree here, the rest go to the
// controllers that decide them. While a game runs the pad is lent to it.
void ConnectPad(MainWindow& w, GamepadSource& gamepads, const MonotonicClock& clock,
                Program& program) {
    MainWindow* m = &w;
    PlayForm& form = *w.form;
    // A bad bindings file does not stop start-up: the problem is only logged, and
    // bindings.bindings is used as returned.
    const PadBindingsLoad bindings = ReadPadBindings(program.appFolder / kPadBindingsFile);
    if (!bindings.problem.empty())
        program.log->WriteLog(std::string(kPadBindingsFile) + " " + bindings.problem +
                              ": the standard buttons are used");
    QTreeView* tree = form.Pane().View();
    // Arrow intents go straight to the tree. All other intents reach PadActions, which raises the
    // play, favourite, view-cycle and menu requests connected below.
    w.pad = new PadController(form, gamepads, clock, bindings.bindings, program.log.get());
    w.pad->SetArrowTarget(tree);
    w.setup->SetPad(w.pad);
    w.padActions = new PadActions(*tree, &form);
    QObject::connect(w.pad, &PadController::intentRequested, w.padActions, &PadActions::Perform);
    QObject::connect(w.padActions, &PadActions::playRequested, m->runs,
                     &GameRunController::RunSelectedGame);
    QObject::connect(w.padActions, &PadActions::favouriteRequested, m->view,
                     &TreeViewController::ToggleFavourite);
    // History, information, notes, pictures, and round again.
    QObject::connect(w.padActions, &PadActions::viewCycleRequested, m->reference, [m] {
        // Starts from Screen when no tab is selected; otherwise the last selected tab in the
        // loop's order wins. The next tab is that tab's enumerator value plus one, wrapped at
        // four, so the cycle follows ViewTab's numeric order.
        const ReferenceView& view = m->form->Reference();
        int shown = static_cast<int>(ViewTab::Screen);
        for (ViewTab tab : {ViewTab::Screen, ViewTab::History, ViewTab::Info, ViewTab::Notes})
            if (view.TabSelected(tab)) shown = static_cast<int>(tab);
        m->reference->ClickTab(static_cast<ViewTab>((shown + 1) % 4));
    });
    QObject::connect(w.padActions, &PadActions::menuRequested, &form, [m, tree] {
        // The Cabinet view keeps its menus hidden: Start offers the chosen game's own menu.
        if (m->cabinet->On()) {
            // The game menu opens at the centre of the current row, mapped from viewport
            // coordinates to screen coordinates.
            const QModelIndex current = tree->currentIndex();
            const QPoint at = tree->viewport()->mapToGlobal(tree->visualRect(current).center());
            m->view->OpenGameMenu(m->form->CurrentNode(), at);
            return;
        }
        // Outside the Cabinet view the bar is shown and its first visible, enabled menu is made
        // active, as if its title had been clicked. If no menu qualifies, none opens.
        m->form->ShowMenuBar(true);
        QMenuBar* bar = m->form->menuBar();
        for (QAction* menu : bar->actions()) {
            if (!menu->isVisible() || !menu->isEnabled()) continue;
            bar->setActiveAction(menu);
            break;
        }
    });
    // The pad is lent to a game while it runs and taken back when it ends. The cabinet state and
    // the pad's request to leave the cabinet are kept in step in both directions.
    QObject::connect(m->runs, &GameRunController::gameStarted, w.pad, &PadController::LendToGame);
    QObject::connect(m->runs, &GameRunController::gameEnded, w.pad, &PadController::TakeBack);
    QObject::connect(m->cabinet, &CabinetView::changed, w.pad, &PadController::SetCabinet);
    QObject::connect(w.pad, &PadController::cabinetLeaveRequested, m->cabinet,
                     [m] { m->cabinet->Set(false); });
}

void ConnectCabinet(MainWindow& w, bool startInCabinet) {
    PlayForm& form = *w.form;
    w.cabinet = new CabinetView(form, *form.Menus().mCabinet);
    QObject::connect(&form.Reference(), &ReferenceView::picturesRendered, w.cabinet,
                     &CabinetView::ShowPictures);
    if (startInCabinet)
        QObject::connect(&form, &PlayForm::loaded, w.cabinet, [cabinet = w.cabinet] { cabinet->Set(true); },
                         Qt::SingleShotConnection);
}

}  // namespace

std::unique_ptr<MainWindow> BuildMainWindow(const MainWindowServices& s) {
    Program& program = s.program;
    // The form comes first, then null pointers for the parts created below, and the setup services
    // built from s come last.
    auto w = std::unique_ptr<MainWindow>(new MainWindow{
        std::make_unique<PlayForm>(program, s.wait), nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        SetupServices{program, s.speech, s.setupLauncher, s.homeFolder}});
    PlayForm& form = *w->form;
    // details is created first because runs, reference, net and view all take it or its State().
    // runs also needs voice, so voice is created before it.
    w->details = new DetailsController(form, form.Details(), program, s.gameLauncher);
    w->voice = new VoiceController(form, program, s.speech);
    w->runs = new GameRunController(form, program, *w->details, *w->voice, s.gameLauncher);
    w->search = new SearchController(form, program);
    w->reference = new ReferenceController(form, form.Reference(), program, w->details->State());
    w->net = new NetController(form, form.Reference(), program, w->details->State(), s.wait,
                               s.http, s.checkLauncher);
    w->library = new LibraryController(form, program, s.wait);
    w->audit = new AuditController(form, program, s.wait);
    // setup gets the window's stored setupServices, which lives as long as the window.
    w->setup = new SetupController(form, w->setupServices, s.wait);
    w->view = new TreeViewController(form, program, w->details->State());
    // The panels are connected only after every controller they name exists.
    ConnectPanels(*w);

    ConnectControllers(*w, s.endProgram);
    // ConnectCabinet must come before ConnectPad, which connects to w.cabinet and reads it in its
    // menu lambda.
    ConnectCabinet(*w, s.cabinet);
    // Without both a gamepad source and a clock, no pad controller or pad actions are created and
    // no pad signals are connected.
    if (s.gamepads && s.padClock) ConnectPad(*w, *s.gamepads, *s.padClock, program);
    return w;
}

}  // namespace qv
