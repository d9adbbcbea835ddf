/*
 * Builds the reference side of the details panel. It has a row of four tab spots, each a KeySpot
 * over a normal and a selected ClickLabel painted at start-up, followed by the download icons.
 * Under the row, a stacked widget switches between the picture page and a text area created on
 * first use. Which image of each pair is visible is the selection state: ResetViewTabs shows every
 * normal image, SelectViewTab swaps one pair, and TabSelected reads it back. Clicks, drags and
 * edits are only re-emitted as signals, and text rendered before the text area exists waits in
 * pendingText_.
 */
#include "ui/ReferenceView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "reference/ReferenceViews.h"
#include "ui/ClickLabel.h"
#include "ui/DetailsTextEdit.h"
#include "ui/KeySpot.h"
#include "ui/PicturePanel.h"
#include "ui/PlainLook.h"

namespace qv {
namespace {

// Object names of the normal and selected images, the glyph drawn on the cap, and the tooltip.
struct TabLook {
    const char* normalName;
    const char* selectedName;
    const char* glyph;
    const char* tip;
};
// Indexed by the ViewTab value, so the rows must keep the enum's order: Screen, History, Info,
// Notes.
constexpr TabLook kTabs[] = {
    {"IScreen", "IScreen2", "\u25A3", "Screenshot and marquee"},
    {"IHistory", "IHistory2", "H", "History of the game"},
    {"IMAMEInfo", "IMAMEInfo2", "i", "MAME Info about the game"},
    {"INotes", "INotes2", "\u270E", "Notes (double-click: the game's log)"},
};

// The tab pictures are drawn here: a rounded key cap with a glyph, lit when selected.
QPixmap TabPicture(const char* glyph, bool selected) {
    // The cap fills 2..38 of the 40 px square, so the 2 px border is not clipped at the edges.
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Selected: amber border on a dark amber fill; normal: blue border on a dark blue fill.
    painter.setPen(QPen(selected ? QColor(245, 196, 0) : QColor(90, 96, 150), 2));
    painter.setBrush(selected ? QColor(70, 60, 10) : QColor(35, 40, 75));
    painter.drawRoundedRect(QRectF(2, 2, 36, 36), 7, 7);
    QFont font = painter.font();
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(selected ? QColor(255, 230, 120) : QColor(200, 205, 240));
    painter.drawText(QRectF(2, 2, 36, 36), Qt::AlignCenter, QString::fromUtf8(glyph));
    return pixmap;
}

// A 20 px downward arrow: a shaft from y 3 to 14, two strokes meeting its tip at (10,14), and a
// base bar at y 17.
QPixmap DownloadPicture() {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(150, 150, 170), 2));
    painter.drawLine(10, 3, 10, 14);
    painter.drawLine(5, 9, 10, 14);
    painter.drawLine(15, 9, 10, 14);
    painter.drawLine(4, 17, 16, 17);
    return pixmap;
}

}  // namespace

ReferenceView::ReferenceView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ReferenceView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    // The cast relies on the ViewTab values being 0 to 3.
    for (int i = 0; i < 4; ++i) {
        const auto tab = static_cast<ViewTab>(i);
        normal_[i] = MakeTab(tab, false, this);
        selected_[i] = MakeTab(tab, true, this);
        // Tab reaches the spot of each pair; Space or Enter there is a click on the tab.
        auto* spot = new KeySpot(this, {normal_[i], selected_[i]}, true);
        // E.g. "IScreen" gives the spot name "IScreenSpot".
        spot->setObjectName(QString::fromLatin1(kTabs[i].normalName) + QStringLiteral("Spot"));
        spot->setToolTip(normal_[i]->toolTip());
        connect(spot, &KeySpot::activated, this, [this, tab] { emit tabClicked(tab); });
        row->addWidget(spot);
    }
    row->addStretch(1);
    AddDownloads(row);
    // AddDownloads must run first, since ShowRomDownload uses romImage_ and romLabel_. The ROM
    // pair starts hidden.
    ShowRomDownload(false);
    column->addLayout(row);

    stack_ = new QStackedWidget(this);
    // The panel places and scales itself in the page; a layout would hold the page at its size.
    picturePage_ = new QWidget(stack_);
    pictures_ = new PicturePanel(picturePage_);
    stack_->addWidget(picturePage_);
    // The pictures shrink to what is left on a small screen (a quarter of their size at least).
    stack_->setMinimumHeight(PicturePanel::kHeight / 4);
    column->addWidget(stack_, 1);

    for (PictureSlot slot : {PictureSlot::Marquee, PictureSlot::Screenshot}) {
        PictureBoxWidget* box = pictures_->Box(slot);
        // Moves and releases both arrive as pictureDragged, carrying the buttons held at that
        // moment.
        connect(box, &PictureBoxWidget::pressed, this, &ReferenceView::picturePressed);
        connect(box, &PictureBoxWidget::moved, this, &ReferenceView::pictureDragged);
        connect(box, &PictureBoxWidget::released, this, &ReferenceView::pictureDragged);
    }
    connect(pictures_->Box(PictureSlot::Screenshot), &PictureBoxWidget::doubleClicked, this,
            &ReferenceView::screenshotDoubleClicked);
    // Every tab starts normal. text_ is still null, so the empty text is only kept as pending.
    ResetViewTabs();
    RenderText(DetailsText{});
}

void ReferenceView::AddDownloads(QHBoxLayout* row) {
    auto* download = new QLabel(QStringLiteral("Download:"), this);
    download->setObjectName(QStringLiteral("LabelDownload"));
    SetTextColour(download, QColor(170, 175, 210));
    row->addWidget(download);
    // Icon and caption of each download do the same; "ROM" (Label13, Image8) shows only for a
    // game offered by a ROM server.
    for (auto [icon, label, caption, kind] :
         {std::tuple{"IDownMarquee", "LabelMarquee", "Marquee", PictureDownload::Marquee},
          std::tuple{"IDownSnap", "LabelScreenshot", "Screenshot", PictureDownload::Screenshot},
          std::tuple{"Image8", "Label13", "ROM", PictureDownload::Rom}}) {
        auto* image = new ClickLabel(this);
        image->setObjectName(QString::fromLatin1(icon));
        image->setPixmap(DownloadPicture());
        image->setCursor(Qt::PointingHandCursor);
        image->SetKeyboardClick(true);
        // E.g. Marquee gives "Download the marquee of the selected game"; ROM gives "...the ROM
        // archive of...".
        image->setToolTip(
            QStringLiteral("Download the %1 of the selected game")
                .arg(kind == PictureDownload::Rom ? QStringLiteral("ROM archive")
                                                  : QString::fromLatin1(caption).toLower()));
        auto* text = new ClickLabel(QString::fromLatin1(caption), this);
        text->setObjectName(QString::fromLatin1(label));
        text->setCursor(Qt::PointingHandCursor);
        text->setToolTip(image->toolTip());
        for (ClickLabel* target : {image, text})
            connect(target, &ClickLabel::clicked, this,
                    [this, kind = kind] { emit downloadClicked(kind); });
        row->addWidget(image);
        row->addWidget(text);
        SetTextColour(text, kind == PictureDownload::Rom ? QColor(0, 255, 0) : QColor(200, 205, 240));
        // The ROM pair is kept so ShowRomDownload can toggle both widgets together.
        if (kind == PictureDownload::Rom) {
            romImage_ = image;
            romLabel_ = text;
        }
    }
}

ClickLabel* ReferenceView::MakeTab(ViewTab tab, bool selected, QWidget* cell) {
    const TabLook& look = kTabs[static_cast<int>(tab)];
    auto* label = new ClickLabel(cell);
    label->setObjectName(QString::fromLatin1(selected ? look.selectedName : look.normalName));
    label->setPixmap(TabPicture(look.glyph, selected));
    label->setToolTip(QString::fromLatin1(look.tip));
    label->setCursor(Qt::PointingHandCursor);
    connect(label, &ClickLabel::clicked, this, [this, tab] { emit tabClicked(tab); });
    if (tab == ViewTab::Notes)
        connect(label, &ClickLabel::doubleClicked, this, [this] { emit notesTabDoubleClicked(); });
    return label;
}

DetailsTextEdit* ReferenceView::TextEdit() {
    // Created on the first call and inserted at stack index 0. It is then given the pending text,
    // and the pending copy is cleared.
    if (!text_) {
        text_ = new DetailsTextEdit(stack_);
        stack_->insertWidget(0, text_);
        // The edited text is sent with CR LF line ends.
        connect(text_, &DetailsTextEdit::edited, this, [this] { emit textEdited(text_->TextCrlf()); });
        connect(text_, &DetailsTextEdit::doubleClicked, this, &ReferenceView::textDoubleClicked);
        text_->Render(pendingText_);
        pendingText_ = {};
    }
    return text_;
}

void ReferenceView::RenderText(const DetailsText& area) {
    // Until the text area exists, only the latest area is kept.
    if (text_) text_->Render(area);
    else pendingText_ = area;
}

void ReferenceView::ShowRomDownload(bool shown) {
    romImage_->setVisible(shown);
    romLabel_->setVisible(shown);
}

// isHidden reads the widget's own hidden flag, so the answer is right even before the window is
// shown, when isVisible would be false.
bool ReferenceView::RomDownloadShown() const { return !romLabel_->isHidden(); }

void ReferenceView::RenderPictures(const ImagePanel& panel, const QImage& marquee,
                                   const QImage& screenshot) {
    pictures_->Render(panel, marquee, screenshot);
    emit picturesRendered(panel, marquee, screenshot);
}

void ReferenceView::ResetViewTabs() {
    for (int i = 0; i < 4; ++i) {
        normal_[i]->show();
        selected_[i]->hide();
    }
}

void ReferenceView::SelectViewTab(ViewTab tab) {
    const int i = static_cast<int>(tab);
    normal_[i]->hide();
    selected_[i]->show();
}

bool ReferenceView::TabSelected(ViewTab tab) const {
    return !selected_[static_cast<int>(tab)]->isHidden();
}

// Calling TextEdit() creates the text area if it does not exist yet.
void ReferenceView::ShowTextArea() { stack_->setCurrentWidget(TextEdit()); }
void ReferenceView::ShowImagePanel() { stack_->setCurrentWidget(picturePage_); }
// False until the text area has been created.
bool ReferenceView::TextAreaShown() const { return text_ && stack_->currentWidget() == text_; }

void ReferenceView::MarkUnavailable(ViewTab tab) {
    const int i = static_cast<int>(tab);
    unavailable_[i] = true;
    // The tooltip is replaced on both images and on the normal image's parent. Nothing here
    // restores it, and unavailable_ stays set.
    normal_[i]->setToolTip(QString::fromLatin1(kUnavailableMark));
    selected_[i]->setToolTip(QString::fromLatin1(kUnavailableMark));
    normal_[i]->parentWidget()->setToolTip(QString::fromLatin1(kUnavailableMark));
}

bool ReferenceView::Unavailable(ViewTab tab) const { return unavailable_[static_cast<int>(tab)]; }

}  // namespace qv
