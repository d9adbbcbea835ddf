/*
 * Builds the details panel's widgets: text lines, emulator status words, nine switch cells, rating
 * pictures, resolution, emulator and version labels, and play images. Render repaints them all
 * from a DetailsState; the panel keeps no state apart from its widgets. Clicks, keys and hovers
 * become signals for a controller, which changes the state and calls Render again. Pictures are
 * decoded on first show and the guide becomes selectable on first hover, both through event
 * filters that delete themselves. Show and Paint change a widget only when its text or colour
 * differs, so repeated renders touch little.
 */
#include "ui/DetailsPanel.h"
#include "details/StartGuide.h"

#include <QPushButton>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ui/ClickLabel.h"
#include "ui/IconSet.h"
#include "ui/KeySpot.h"

namespace qv {

namespace {

// The panel's default text colour, also used for any line whose colour is unset.
const QColor PanelInk(230, 230, 240);

QColor ColourOf(const std::optional<Rgb>& colour) {
    return colour ? QColor(colour->r, colour->g, colour->b) : PanelInk;
}

void Paint(QLabel* label, const std::optional<Rgb>& colour) {
    const QColor wanted = ColourOf(colour);
    // An unchanged colour returns early, so a render does not replace the palette for nothing.
    if (label->palette().color(QPalette::WindowText) == wanted) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, wanted);
    label->setPalette(palette);
}

template <typename Label>  // a ClickLabel sets its text as such
void Show(Label* label, const PanelText& text) {
    const QString wanted = QString::fromStdString(text.text);
    if (label->text() != wanted) label->setText(wanted);
    Paint(label, text.colour);
}

// Decodes a label's picture when the label is first shown: of each on/off pair of the panel
// only one is on screen, and many are never shown at all in a session.
class PictureOnShow final : public QObject {
public:
    // Parented to the label, so it is deleted along with the label even if the label is never
    // shown.
    PictureOnShow(QLabel& label, QString path) : QObject(&label), path_(std::move(path)) {
        label.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* label = static_cast<QLabel*>(watched);
            // The filter is removed and the object deleted on the first show, so each picture is
            // decoded once; deleteLater is used because this runs inside its own event handler.
            label->removeEventFilter(this);
            label->setPixmap(QPixmap::fromImage(IconSet::ReadPicture(path_)));
            deleteLater();
        }
        // The Show event still goes on to the label.
        return QObject::eventFilter(watched, event);
    }

private:
    QString path_;
};

// Lets the mouse select a label's text once the pointer first comes over it: a selectable
// label carries a text document, which most sessions never use.
class SelectableOnHover final : public QObject {
public:
    // Parented to the label in the same way, so it goes with the label if the pointer never
    // enters.
    explicit SelectableOnHover(QLabel& label) : QObject(&label) { label.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Enter) {
            auto* label = static_cast<QLabel*>(watched);
            // Runs once, on the first Enter.
            label->removeEventFilter(this);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

ClickLabel* Picture(QWidget* parent, const QString& name) {
    auto* picture = new ClickLabel(parent);
    picture->setObjectName(name);
    // Every picture is read from ":/icons/<name>.png", e.g. "IJoyY" gives ":/icons/IJoyY.png".
    const QString path = QStringLiteral(":/icons/") + name + QStringLiteral(".png");
    // The header gives the size, so the layout and the spots are the same before the decode.
    const QSize size = IconSet::PictureSize(path);
    picture->setMinimumSize(size);
    picture->resize(size);
    // Owned by the picture; it decodes the image on first show.
    new PictureOnShow(*picture, path);
    picture->setCursor(Qt::PointingHandCursor);
    return picture;
}

// What each switch does, after its caption in the tooltip.
const char* SwitchHint(PanelSwitch which) {
    switch (which) {
        case PanelSwitch::Working: return "whether this game works (click to change it)";
        case PanelSwitch::Mouse: return "use the mouse in this game";
        case PanelSwitch::Hidden: return "hide this game when the tree is built again";
        case PanelSwitch::Cheats: return "start games with the cheat file";
        case PanelSwitch::Joystick: return "use the joystick";
        case PanelSwitch::Sound: return "play games with sound";
        case PanelSwitch::Artwork: return "show the game's artwork, when it has an archive of it";
        case PanelSwitch::Priority: return "run the emulator at high priority";
        case PanelSwitch::Window: return "play in a window instead of full screen";
    }
    // Any value outside the nine cases gets an empty hint.
    return "";
}

}  // namespace

DetailsPanel::DetailsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DetailsPanel"));
    // With mouse tracking on, mouseMoveEvent fires without a button held, which feeds
    // backgroundHovered.
    setMouseTracking(true);
    // A Maximum vertical policy keeps the panel from growing taller than its contents.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, PanelInk);
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(BuildTexts());
    layout->addWidget(BuildStatus());
    layout->addWidget(BuildSwitches());
    layout->addWidget(BuildBottomRow());
    // Starts from a default state, so every widget's visibility and text are set before the first
    // real render.
    Render(DetailsState{});
}

ClickLabel* DetailsPanel::TextLabel(const char* name, const char* text, PanelLabel speaks) {
    auto* label = new ClickLabel(QString::fromUtf8(text), this);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->SetElided(true);
    // Each label carries the PanelLabel it speaks and passes it in labelClicked.
    connect(label, &ClickLabel::clicked, this, [this, speaks] { emit labelClicked(speaks); });
    return label;
}

QWidget* DetailsPanel::BuildTexts() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    title_ = TextLabel("Label1", kNothingSelected, PanelLabel::Title);
    QFont big = title_->font();
    // The title is 1.6 times the base size: 10 pt becomes 16 pt.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title_->setFont(big);
    maker_ = TextLabel("Label3", "", PanelLabel::Maker);
    category_ = TextLabel("Label23", "", PanelLabel::Category);
    archive_ = TextLabel("Label10", "", PanelLabel::Archive);
    plays_ = TextLabel("Label30", "0 Plays (0 min), Last Played: Never", PanelLabel::Plays);
    frameRate_ = TextLabel("Label28", "FPS:", PanelLabel::FrameRate);
    roms_ = TextLabel("LabelRoms", "", PanelLabel::Roms);
    // TextLabel parents to the panel, so each line is moved into the box; this list sets the
    // screen order, with roms placed before plays although it was created after.
    for (QLabel* label : {static_cast<QLabel*>(title_), static_cast<QLabel*>(maker_),
                          static_cast<QLabel*>(category_), static_cast<QLabel*>(archive_),
                          static_cast<QLabel*>(roms_), static_cast<QLabel*>(plays_),
                          static_cast<QLabel*>(frameRate_)}) {
        label->setParent(box);
        column->addWidget(label);
    }
    guide_ = new QLabel(box);
    guide_->setObjectName(QStringLiteral("LabelGuide"));
    guide_->setWordWrap(true);
    guide_->setTextFormat(Qt::PlainText);
    new SelectableOnHover(*guide_);
    column->addWidget(guide_);
    build_ = new QPushButton(QStringLiteral("&Build ROM Library from MAME"), box);
    build_->setObjectName(QStringLiteral("cmdBuildLibrary"));
    connect(build_, &QPushButton::clicked, this, &DetailsPanel::buildLibraryClicked);
    column->addWidget(build_, 0, Qt::AlignLeft);
    return box;
}

QWidget* DetailsPanel::BuildStatus() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(18);
    // Names and texts pair by index; status_ keeps the order Render paints in: working, sound,
    // colours, screen flipping.
    const char* names[] = {"Label2", "Label6", "Label5", "Label4"};
    const char* texts[] = {"Working", "Sound", "Correct Colors", "Screen Flipping"};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromLatin1(texts[i]), box);
        label->setObjectName(QString::fromLatin1(names[i]));
        status_[static_cast<std::size_t>(i)] = label;
        row->addWidget(label);
    }
    row->addStretch();
    return box;
}

QWidget* DetailsPanel::SwitchCell(PanelSwitch which, const char* stem, const char* labelName,
                                  const char* initialText) {
    auto* cell = new QWidget(this);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // switchCount_ rises with each call, so a cell's slot in switches_ follows the order of the
    // calls in BuildSwitches.
    SwitchWidgets& widgets = switches_[static_cast<std::size_t>(switchCount_++)];
    widgets.which = which;
    // The picture names come from the stem: "Joy" gives IJoyN for off and IJoyY for on.
    widgets.off = Picture(cell, QStringLiteral("I%1N").arg(QString::fromLatin1(stem)));
    widgets.on = Picture(cell, QStringLiteral("I%1Y").arg(QString::fromLatin1(stem)));
    widgets.label = new ClickLabel(QString::fromLatin1(initialText), cell);
    widgets.label->setObjectName(QString::fromLatin1(labelName));
    widgets.label->setAlignment(Qt::AlignHCenter);
    // On a narrow window "Joystick Off" takes a second line rather than losing its letters.
    widgets.label->SetTwoLines(true);
    QFont small = widgets.label->font();
    // Captions are 0.92 of the base size: 10 pt becomes 9.2 pt.
    small.setPointSizeF(small.pointSizeF() * 0.92);
    widgets.label->setFont(small);
    widgets.label->SetKeyboardClick(true);
    QWidget* spot = new KeySpot(cell, {widgets.off, widgets.on}, false);
    column->addWidget(spot, 0, Qt::AlignHCenter);
    column->addWidget(widgets.label, 0, Qt::AlignHCenter);
    for (ClickLabel* target : {widgets.off, widgets.on, widgets.label})
        connect(target, &ClickLabel::clicked, this, [this, which] { emit switchClicked(which); });
    return cell;
}

QWidget* DetailsPanel::BuildSwitches() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(5);
    row->addWidget(SwitchCell(PanelSwitch::Working, "Working", "Label7", "Working"));
    row->addWidget(SwitchCell(PanelSwitch::Mouse, "Mouse", "Label8", "Mouse Off"));
    row->addWidget(SwitchCell(PanelSwitch::Hidden, "Hidden", "Label12", "Not Hidden"));
    row->addWidget(SwitchCell(PanelSwitch::Cheats, "Cheat", "Label17", "Cheats Off"));
    row->addWidget(SwitchCell(PanelSwitch::Joystick, "Joy", "Label19", "Joystick Off"));
    row->addWidget(SwitchCell(PanelSwitch::Sound, "USound", "Label16", "No Sound"));
    row->addWidget(SwitchCell(PanelSwitch::Artwork, "Art", "Label22", "Use Artwork"));
    row->addWidget(SwitchCell(PanelSwitch::Priority, "Priority", "Label38", "High Priority"));
    row->addWidget(SwitchCell(PanelSwitch::Window, "Win", "Label39", "Windowed"));
    row->addStretch();
    return box;
}

QWidget* DetailsPanel::BuildBottomRow() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    // Six pictures IR0 to IR5, one per rating 0 to 5; Render shows only the one that matches.
    for (int i = 0; i < 6; ++i) {
        ClickLabel* image = Picture(box, QStringLiteral("IR%1").arg(i));
        ratings_[static_cast<std::size_t>(i)] = image;
        connect(image, &ClickLabel::clicked, this, &DetailsPanel::ratingClicked);
    }
    auto* stars = new KeySpot(box, {ratings_[0], ratings_[1], ratings_[2], ratings_[3],
                                    ratings_[4], ratings_[5]}, true);
    stars->setObjectName(QStringLiteral("Rating"));
    stars->setToolTip(QStringLiteral("Rating: click, or use the arrow keys, to change it"));
    // The key spot's activation counts as a click, and its steps go out through ratingStepped.
    connect(stars, &KeySpot::activated, this, &DetailsPanel::ratingClicked);
    connect(stars, &KeySpot::stepped, this, &DetailsPanel::ratingStepped);
    row->addWidget(stars);
    row->addSpacing(14);

    ClickLabel* resolutionPicture = Picture(box, QStringLiteral("Image9"));
    resolution_ = new ClickLabel(QStringLiteral("Auto"), box);
    resolution_->setObjectName(QStringLiteral("Label21"));
    resolution_->SetKeyboardClick(true);
    resolutionPicture->setToolTip(QStringLiteral("Screen resolution: click for the next one"));
    // The label shares the picture's tooltip, so either one explains the control.
    resolution_->setToolTip(resolutionPicture->toolTip());
    for (ClickLabel* target : {resolutionPicture, resolution_})
        connect(target, &ClickLabel::clicked, this, &DetailsPanel::resolutionClicked);
    row->addWidget(resolutionPicture);
    row->addWidget(resolution_);

    ClickLabel* emulatorPicture = Picture(box, QStringLiteral("Image5"));
    executable_ = new ClickLabel(box);
    executable_->setObjectName(QStringLiteral("Label25"));
    executable_->SetKeyboardClick(true);
    emulatorPicture->setToolTip(QStringLiteral("Emulator: click for the next one"));
    executable_->setToolTip(emulatorPicture->toolTip());
    for (ClickLabel* target : {emulatorPicture, executable_})
        connect(target, &ClickLabel::clicked, this, &DetailsPanel::executableClicked);
    version_ = new ClickLabel(box);
    version_->setObjectName(QStringLiteral("Label32"));
    version_->SetElided(true);
    version_->setToolTip(QStringLiteral("Emulator version: double-click to check it again"));
    // The version is checked again only on a double-click, not on a single click.
    connect(version_, &ClickLabel::doubleClicked, this, &DetailsPanel::versionDoubleClicked);
    row->addWidget(emulatorPicture);
    row->addWidget(executable_);
    row->addWidget(version_);
    row->addStretch();

    playN_ = Picture(box, QStringLiteral("IPlayN"));
    playY_ = Picture(box, QStringLiteral("IPlayY"));
    playX_ = Picture(box, QStringLiteral("IPlayX"));
    // The disabled image gets an arrow cursor and no click connection.
    playX_->setCursor(Qt::ArrowCursor);
    // These filters let eventFilter report the pointer entering the normal image and leaving the
    // active one.
    playN_->installEventFilter(this);
    playY_->installEventFilter(this);
    // Only the active image plays on a click; the normal image shows until a hover has been
    // reported.
    connect(playY_, &ClickLabel::clicked, this, &DetailsPanel::playClicked);
    for (ClickLabel* picture : {playN_, playY_})
        picture->setToolTip(QStringLiteral("Play the selected game (Enter in the tree)"));
    playX_->setToolTip(QStringLiteral("This game cannot be started"));
    auto* play = new KeySpot(box, {playN_, playY_, playX_}, true);
    play->setObjectName(QStringLiteral("Play"));
    play->setToolTip(playN_->toolTip());
    // Keyboard activation plays unless the disabled image is showing.
    connect(play, &KeySpot::activated, this, [this] {
        if (playX_->isHidden()) emit playClicked();
    });
    row->addWidget(play);
    return box;
}

void DetailsPanel::Render(const DetailsState& state) {
    Show(title_, PanelText(CaptionDisplayText(state.titleCaption)));
    title_->setToolTip(QString::fromStdString(state.titleTooltip));
    Show(maker_, state.maker);
    Show(category_, state.category);
    Show(archive_, state.archive);
    Show(plays_, state.plays);
    Show(frameRate_, state.frameRate);
    Show(roms_, state.roms);
    // The ROM line takes no room when it is empty.
    roms_->setVisible(!state.roms.text.empty());
    Show(guide_, PanelText(state.guide));
    guide_->setVisible(!state.guide.empty());
    // Lines with nothing to say take no room, so the guide stands under the title.
    for (ClickLabel* line : {maker_, category_, archive_, plays_, frameRate_})
        line->setVisible(!line->text().isEmpty());
    // A hidden button passes the keyboard to the next control (a switch); the window decides
    // where it goes instead.
    const bool buildHadKeys = build_->isVisible() && window()->focusWidget() == build_;
    build_->setVisible(state.offerBuild);
    if (buildHadKeys && !state.offerBuild) emit buildOfferWithdrawn();
    // The lines may be elided on a small screen; the tooltip keeps the whole text.
    for (ClickLabel* line : {maker_, category_, archive_, plays_, frameRate_})
        line->setToolTip(line->text() + QStringLiteral("\n(click to hear it)"));
    Paint(status_[0], state.emuWorking);
    Paint(status_[1], state.emuSound);
    Paint(status_[2], state.emuColors);
    Paint(status_[3], state.emuScreenFlip);

    for (const SwitchWidgets& widgets : switches_) {
        const SwitchView& view = SwitchOf(state, widgets.which);
        // Exactly one of each switch's two pictures is visible.
        widgets.off->setVisible(!view.on);
        widgets.on->setVisible(view.on);
        Show(widgets.label, view.label);
        // E.g. "Joystick Off: use the joystick", shared by both pictures and the caption.
        const QString tip = widgets.label->text() + QStringLiteral(": ") +
                            QString::fromLatin1(SwitchHint(widgets.which));
        for (ClickLabel* target : {widgets.off, widgets.on, widgets.label}) target->setToolTip(tip);
    }
    // A rating outside 0 to 5 shows as 0: -1 or 7 shows IR0.
    const int rating = state.rating >= 0 && state.rating <= 5 ? state.rating : 0;
    for (int i = 0; i < 6; ++i) ratings_[static_cast<std::size_t>(i)]->setVisible(i == rating);

    Show(resolution_, PanelText(state.resolution));
    Show(executable_, state.executable);
    Show(version_, PanelText(state.version));
    // Each of the three PlayImage values shows its own image and hides the other two.
    playN_->setVisible(state.play == PlayImage::Normal);
    playY_->setVisible(state.play == PlayImage::Active);
    playX_->setVisible(state.play == PlayImage::Disabled);
}

void DetailsPanel::mouseMoveEvent(QMouseEvent* event) {
    // Passed on to QWidget afterwards, so the base handling still runs.
    emit backgroundHovered();
    QWidget::mouseMoveEvent(event);
}

bool DetailsPanel::eventFilter(QObject* watched, QEvent* event) {
    // Entering the normal image reports a hover, and leaving the active one reports the
    // background, so the images can swap back as the pointer moves off; the event still goes on.
    if (watched == playN_ && event->type() == QEvent::Enter) emit playHovered();
    if (watched == playY_ && event->type() == QEvent::Leave) emit backgroundHovered();
    return QWidget::eventFilter(watched, event);
}

}  // namespace qv
