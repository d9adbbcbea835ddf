#pragma once
#include <QPointF>
#include <QWidget>
#include <array>
#include <string>

#include "details/DetailsText.h"
#include "reference/PictureLayout.h"

class QHBoxLayout;
class QStackedWidget;

namespace qv {

class ClickLabel;
class DetailsTextEdit;
class PicturePanel;

// The download icons under "Download:".
enum class PictureDownload { Marquee, Screenshot, Rom };

// The four view tabs of the details panel.
enum class ViewTab { Screen = 0, History = 1, Info = 2, Notes = 3 };

// The reference side of the details panel: the view tabs (each a pair of images, normal and
// selected), the download icons, and either the text area or the image panel. It renders
// core state and forwards clicks; it decides nothing.
class ReferenceView final : public QWidget {
    Q_OBJECT
public:
    explicit ReferenceView(QWidget* parent = nullptr);

    void RenderText(const DetailsText& area);
    void RenderPictures(const ImagePanel& panel, const QImage& marquee, const QImage& screenshot);

    // The view reset: every tab shows its normal image.
    void ResetViewTabs();
    // The tab shows its selected image ("...2").
    void SelectViewTab(ViewTab tab);
    bool TabSelected(ViewTab tab) const;

    // The text area, or the image panel.
    void ShowTextArea();
    void ShowImagePanel();
    bool TextAreaShown() const;

    // A tab whose database is missing carries the tooltip "Not found".
    void MarkUnavailable(ViewTab tab);
    bool Unavailable(ViewTab tab) const;

    // "ROM" (Label13) and its button image (Image8).
    void ShowRomDownload(bool shown);
    bool RomDownloadShown() const;

    PicturePanel* Pictures() const { return pictures_; }

signals:
    void tabClicked(qv::ViewTab tab);
    void notesTabDoubleClicked();
    void downloadClicked(qv::PictureDownload what);
    // The user typed in the text area (its text with CR LF line ends); double-clicked it.
    void textEdited(const std::string& text);
    void textDoubleClicked();
    // The mouse on a picture box: pressed, then moved or released (a drag).
    void picturePressed(qv::PictureSlot slot, int buttons, QPointF at);
    void pictureDragged(qv::PictureSlot slot, int buttons, QPointF at);
    void screenshotDoubleClicked();
    // RenderPictures was called (the Cabinet view shows one of them too).
    void picturesRendered(const qv::ImagePanel& panel, const QImage& marquee, const QImage& screenshot);

private:
    ClickLabel* MakeTab(ViewTab tab, bool selected, QWidget* cell);
    // "Download:" and the icon and caption of each download.
    void AddDownloads(QHBoxLayout* row);

    std::array<ClickLabel*, 4> normal_{};
    std::array<ClickLabel*, 4> selected_{};
    std::array<bool, 4> unavailable_{};
    // The text area is made when first shown: most sessions stay on the pictures, and a text
    // area costs its document and the document code's pages. Until then what it would show
    // is kept.
    DetailsTextEdit* TextEdit();

    QStackedWidget* stack_;
    QWidget* picturePage_;
    DetailsTextEdit* text_ = nullptr;
    DetailsText pendingText_;
    PicturePanel* pictures_;
    ClickLabel* romImage_ = nullptr;
    ClickLabel* romLabel_ = nullptr;
};

}  // namespace qv
