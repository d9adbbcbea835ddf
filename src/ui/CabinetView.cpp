#include "ui/CabinetView.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>
#include <QTreeView>

#include "ui/CabinetPicture.h"
#include "ui/ClickLabel.h"
#include "ui/FilterRow.h"
#include "ui/PlayForm.h"
#include "ui/TitleArea.h"
#include "ui/TreePane.h"

namespace qv {
namespace {

QFont Scaled(const QFont& base, double scale) {
    QFont font = base;
    if (base.pointSizeF() > 0) font.setPointSizeF(base.pointSizeF() * scale);
    else font.setPixelSize(qRound(base.pixelSize() * scale));
    return font;
}

}  // namespace

CabinetView::CabinetView(PlayForm& form, QAction& toggle)
    : QObject(&form), form_(form), toggle_(toggle) {
    connect(&toggle_, &QAction::triggered, this, [this](bool on) { Set(on); });
    connect(&form_, &PlayForm::gameChosen, this, [this] { ShowTitle(); });
}

// The menus, the title strip, search and filters, the count, the file list and the details.
std::vector<QWidget*> CabinetView::HiddenParts() const {
    TreePane& pane = form_.Pane();
    return {&form_.Title(), pane.SearchBox(), pane.SearchButton(), &pane.Filters(),
            pane.CountLabel(), pane.FileList(), form_.DetailsSide()};
}

void CabinetView::Set(bool on) {
    if (on && !On()) Enter();
    else if (!on && On()) Leave();
    toggle_.setChecked(On());
}

void CabinetView::Enter() {
    Saved saved;
    saved.states = form_.windowState();
    saved.geometry = saved.states & (Qt::WindowMaximized | Qt::WindowFullScreen)
                         ? form_.normalGeometry() : form_.geometry();
    saved.menuBar = form_.MenuBarShown();
    QTreeView* tree = form_.Pane().View();
    saved.treeFont = tree->font();
    saved.treeShown = !tree->isHidden();
    const bool maximized = saved.states & Qt::WindowMaximized;
    form_.SetPlacementToSave(WindowPlacement{saved.geometry.x(), saved.geometry.y(),
                                             saved.geometry.width(), saved.geometry.height(),
                                             maximized});
    for (QWidget* part : HiddenParts()) {
        if (!part) continue;  // the file list, before it was first shown
        saved.shown.emplace_back(part, !part->isHidden());
        part->hide();
    }
    saved_ = std::move(saved);

    form_.ShowMenuBar(false);
    tree->show();
    tree->setFont(Scaled(saved_->treeFont, kTypeScale));
    CabinetPicture& picture = form_.CabinetPictureView();
    picture.SetTypeScale(form_.font(), kTypeScale);
    ShowTitle();
    picture.show();
    qApp->installEventFilter(this);
    // Without a window manager full screen is not honoured: the screen is filled anyway.
    if (const QScreen* screen = form_.screen()) form_.setGeometry(screen->geometry());
    form_.showFullScreen();
    tree->setFocus();
    if (tree->currentIndex().isValid()) tree->scrollTo(tree->currentIndex());
    emit changed(true);
}

void CabinetView::Leave() {
    const Saved saved = std::move(*saved_);
    saved_.reset();
    qApp->removeEventFilter(this);
    form_.CabinetPictureView().hide();
    QTreeView* tree = form_.Pane().View();
    tree->setFont(saved.treeFont);
    for (const auto& [part, shown] : saved.shown) part->setVisible(shown);
    tree->setVisible(saved.treeShown);  // the file list may have been swapped in for it
    form_.ShowMenuBar(saved.menuBar);
    form_.SetPlacementToSave(std::nullopt);
    form_.showNormal();
    form_.setGeometry(saved.geometry);
    if (saved.states & Qt::WindowMaximized) form_.showMaximized();
    emit changed(false);
}

// Escape anywhere in the window leaves, except in a text being edited (a name being changed in
// the tree takes it to cancel) and in an open menu (a window of its own, which it closes).
bool CabinetView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !widget ||
        widget->window() != &form_ || qobject_cast<QLineEdit*>(widget) || !On())
        return false;
    Set(false);
    return true;
}

void CabinetView::ShowPictures(const ImagePanel& panel, const QImage& marquee,
                               const QImage& screenshot) {
    const std::optional<PictureSlot> slot = CabinetPictureSlot(panel);
    form_.CabinetPictureView().SetPicture(
        !slot ? QImage() : *slot == PictureSlot::Screenshot ? screenshot : marquee);
}

void CabinetView::ShowTitle() {
    const NodeId node = form_.CurrentNode();
    form_.CabinetPictureView().SetTitle(
        node == NoNode ? QString() : QString::fromStdString(form_.Tree().Node(node).Text));
}

}  // namespace qv
