/*
 * Builds the 64-pixel title strip: a clickable logo, a text banner whose tooltip carries the
 * version, and minimize and exit pictures, all in one row. The logo and the two small pictures
 * share one helper, so they look and react alike.
 */
#include "ui/TitleArea.h"

#include <QHBoxLayout>

#include "app/AppVersion.h"
#include "ui/ClickLabel.h"
#include "ui/IconSet.h"

namespace qv {

namespace {
// Makes a square picture label of the given size from the icon, with a pointing-hand cursor and
// clicks from the keyboard as well as the mouse.
ClickLabel* Picture(QWidget* parent, const char* name, const QIcon& icon, int size,
                    const char* tip) {
    auto* label = new ClickLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(icon.pixmap(size, size));
    label->setFixedSize(size, size);
    label->setToolTip(QString::fromUtf8(tip));
    label->setCursor(Qt::PointingHandCursor);
    label->SetKeyboardClick(true);
    return label;
}
}  // namespace

TitleArea::TitleArea(IconSet& icons, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TitleArea"));
    setAttribute(Qt::WA_StyledBackground, true);
    // 64 fits the 48-pixel logo plus the 8-pixel top and bottom margins set below.
    setFixedHeight(64);

    logo_ = Picture(this, "Image3", icons.Icon("logo"), 48, "Show or hide the menus (double-click: hear the version)");
    banner_ = new ClickLabel(this);
    banner_->setObjectName(QStringLiteral("Image1"));
    banner_->setText(QStringLiteral("QUORVANE"));
    banner_->setToolTip(QStringLiteral("Version %1. Double-click: insert MAME information; "
                                       "right button: exit")
                            .arg(QString::fromLatin1(app_version::Version)));
    minimize_ = Picture(this, "Image2", icons.Icon("minimize"), 20, "Minimize");
    exit_ = Picture(this, "Image4", icons.Icon("exit"), 20, "Exit");

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(12);
    row->addWidget(logo_);
    row->addWidget(banner_);
    // The stretch takes the spare width, so minimize and exit sit at the right edge, aligned to
    // the top rather than centred beside the taller logo.
    row->addStretch(1);
    row->addWidget(minimize_, 0, Qt::AlignTop);
    row->addWidget(exit_, 0, Qt::AlignTop);
}

}  // namespace qv
