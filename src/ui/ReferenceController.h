#pragma once
#include <QObject>
#include <string>

#include "catalogue/GameTree.h"
#include "details/DetailsState.h"
#include "reference/CatalogueEditing.h"
#include "platform/qt/QtPictureReader.h"
#include "details/DetailsText.h"
#include "reference/GameNotes.h"
#include "reference/PictureLayout.h"
#include "reference/ReferenceViews.h"
#include "ui/ReferenceView.h"

namespace qv {

class PlayForm;
struct Program;

// Notes, history, information, log and pictures in the details panel, and the Edit menu's
// catalogue commands. Holds the per-window state (the text area, NotesOwnerKey, the image
// panel, the drag anchor); the work is done by the core.
class ReferenceController final : public QObject {
    Q_OBJECT
public:
    // view: the form's reference view it renders into; details: the details panel's state,
    // for its SelectedGameKey.
    ReferenceController(PlayForm& form, ReferenceView& view, Program& program,
                        const DetailsState& details);

    // Marks the history and information tabs "Not found" when their files are missing. Runs
    // during the window's load, once the settings are read.
    void MarkMissingDatabases();

    ReferenceView& View() { return view_; }
    const DetailsText& Area() const { return area_; }
    const ImagePanel& Pictures() const { return pictures_; }
    GameNotes& Notes() { return notes_; }

    // The details panel showed a game: repeat the chosen text view and refresh the pictures.
    // withLog: a "Log" view follows too (owned games only).
    void GameShown(NodeId node, bool refreshText, bool withLog, bool refreshPictures);
    // The pictures of the node's game changed on disk.
    void PicturesChanged(NodeId node) { GameShown(node, false, false, true); }

    // The text area and the picture boxes.
    void TextEdited(const std::string& text) { area_.Text = text; }
    // Notes being typed go into their record before the records are saved.
    void StorePendingNotes() { notes_.StoreNotes(area_); }
    void SpeakText() { emit speakRequested(area_.Text); }
    void PressPicture(int buttons, QPointF at);
    void DragPicture(PictureSlot which, int buttons, QPointF at);
    void ZoomScreenshot();

    // The view tabs and the commands of the Edit menu.
    void ClickTab(ViewTab tab);
    void ViewLog();
    void Rename();
    void Delete();
    void InsertMameInformation();
    void UpdateAll();

signals:
    void speakRequested(const std::string& text);
    // The title label (and, when given, the maker line in green) show an edited title.
    void titleEdited(const std::string& title, const std::string* makerLine);

private:
    std::string SelectedKey() const;
    std::string NodeTag(NodeId node) const;
    void ShowLog(const std::string& key);
    void ShowPictures(const std::string& key);
    void RenderText();
    void RenderPictures();
    void LabelEdited(NodeId node, const std::string& oldText, const std::string& newText);
    CatalogueEdit Edit();

    PlayForm& form_;
    Program& program_;
    const DetailsState& details_;
    ReferenceView& view_;
    DetailsText area_;
    GameNotes notes_;
    ReferenceViews views_;
    ImagePanel pictures_;
    DragAnchor anchor_;
    QtPictureReader reader_;
};

}  // namespace qv
