#pragma once
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QString>
#include <string>

namespace qv {

// The program's pictures by the image keys the core uses ("fclosed", "fopen", "good", "bad",
// "logo"...), loaded once from the resources. An unknown or empty key gives a null icon.
class IconSet {
public:
    IconSet();
    const QIcon& Icon(const std::string& key);
    static QString ResourcePath(const std::string& key);
    // One of the program's own pictures, which are all PNG. The format is named and not
    // guessed: guessing loads every image-format plugin Qt has, and the libraries behind them.
    static QImage ReadPicture(const QString& path);
    static QSize PictureSize(const QString& path);

private:
    QHash<QString, QIcon> cache_;
    QIcon none_;
};

}  // namespace qv
