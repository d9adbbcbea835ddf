#include "ui/IconSet.h"

#include <QImageReader>
#include <QPixmap>

// The pictures are compiled into the window library, a static library: its resources must be
// registered by name before the first lookup.
static void RegisterQuorvaneResources() { Q_INIT_RESOURCE(quorvane); }

namespace qv {

IconSet::IconSet() {
    static const bool registered = (RegisterQuorvaneResources(), true);
    (void)registered;
}

QString IconSet::ResourcePath(const std::string& key) {
    return QStringLiteral(":/icons/") + QString::fromStdString(key) + QStringLiteral(".png");
}

namespace {
void NamePng(QImageReader& reader) {
    reader.setFormat("png");
    reader.setAutoDetectImageFormat(false);
}
}  // namespace

QImage IconSet::ReadPicture(const QString& path) {
    QImageReader reader(path);
    NamePng(reader);
    return reader.read();
}

QSize IconSet::PictureSize(const QString& path) {
    QImageReader reader(path);
    NamePng(reader);
    return reader.size();
}

const QIcon& IconSet::Icon(const std::string& key) {
    if (key.empty()) return none_;
    const QString name = QString::fromStdString(key);
    auto it = cache_.find(name);
    if (it == cache_.end()) {
        const QString path = ResourcePath(key);
        const QImage picture = ReadPicture(path);
        it = cache_.insert(name, picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    }
    return *it;
}

}  // namespace qv
