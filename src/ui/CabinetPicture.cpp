/*
 * A widget with a bold, wrapped, gold title at the top and one picture painted beneath it. The
 * picture is scaled into the remaining area with its aspect kept and is centred horizontally.
 * SetPicture only stores the image and asks for a repaint; paintEvent does the drawing.
 */
#include "ui/CabinetPicture.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/PlainLook.h"

namespace qv {

CabinetPicture::CabinetPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CabinetPicture"));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("CabinetTitle"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    SetTextColour(title_, theme::kGold);
    MakeBold(title_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(title_);
    column->addStretch(1);
}

void CabinetPicture::SetTitle(const QString& title) { title_->setText(title); }

void CabinetPicture::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void CabinetPicture::SetTypeScale(const QFont& base, double scale) {
    QFont font = base;
    // Fonts set in pixels report a point size of -1, so the pixel size is scaled instead.
    if (base.pointSizeF() > 0) font.setPointSizeF(base.pointSizeF() * scale);
    else font.setPixelSize(qRound(base.pixelSize() * scale));
    font.setBold(true);
    title_->setFont(font);
}

QRect CabinetPicture::PictureArea() const {
    // The picture starts 12 pixels below the title; the height is clamped to 0 when the title
    // fills the widget.
    const int top = title_->geometry().bottom() + 12;
    return QRect(0, top, width(), qMax(0, height() - top));
}

void CabinetPicture::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    const QRect area = PictureArea();
    // Blown up to the space: on a television the picture is the point of the view.
    const QSize size = picture_.size().scaled(area.size(), Qt::KeepAspectRatio);
    // For example, a 400x300 picture in an 800x300 area keeps 400x300 and starts 200 pixels in; it
    // sits at the area's top, not centred vertically.
    const QRect target(area.x() + (area.width() - size.width()) / 2, area.y(), size.width(),
                       size.height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture_);
}

}  // namespace qv
