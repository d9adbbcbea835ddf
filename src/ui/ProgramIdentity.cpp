#include "ui/ProgramIdentity.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "app/AppVersion.h"
#include "ui/IconSet.h"
#include "ui/PlainLook.h"

namespace qv::identity {

QString ShortVersion() {
    return QStringLiteral("%1 Build %2")
        .arg(QLatin1String(app_version::Version))
        .arg(app_version::Build);
}

QString LongVersion() {
    return QStringLiteral("%1.%2 Build %3")
        .arg(QLatin1String(app_version::Version), QLatin1String(app_version::DateStamp))
        .arg(app_version::Build);
}

QString CreditLine() { return QStringLiteral("Written by the Quorvane developers"); }

namespace {
// A frame holding a picture and a plain text rather than rich text with an <img>: a rich
// text builds a document and reads the picture through every image-format plugin. A label
// sizes itself by its own text, so the frame asks its row instead.
class LogoFrame : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1d, 0x2b, 0x53));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
};
}  // namespace

QLabel* MakeLogo(QWidget* parent) {
    auto* logo = new LogoFrame(parent);
    logo->setObjectName(QStringLiteral("imgLogo"));
    auto* picture = new QLabel(logo);
    picture->setPixmap(QPixmap::fromImage(IconSet::ReadPicture(QStringLiteral(":/icons/logo.png"))));
    auto* name = new QLabel(QStringLiteral("Quorvane"), logo);
    name->setTextFormat(Qt::PlainText);
    QFont font = name->font();
    font.setPixelSize(32);
    font.setBold(true);
    name->setFont(font);
    SetTextColour(name, QColor(0xff, 0xcc, 0x00));
    for (QLabel* part : {picture, name}) part->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(logo);
    row->setContentsMargins(24, 12, 24, 12);
    row->setSpacing(8);
    row->addStretch();
    row->addWidget(picture);
    row->addWidget(name);
    row->addStretch();
    return logo;
}

QString EmulatorSite() { return QStringLiteral("https://www.mamedev.org/"); }

}  // namespace qv::identity
