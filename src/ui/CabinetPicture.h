#pragma once
#include <QImage>
#include <QWidget>

class QLabel;

namespace qv {

// The Cabinet view's side of the window: the chosen game's title in large type and one
// picture drawn as large as the space allows, keeping its aspect. It only renders.
class CabinetPicture final : public QWidget {
    Q_OBJECT
public:
    explicit CabinetPicture(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    // A null image shows nothing.
    void SetPicture(const QImage& picture);
    void SetTypeScale(const QFont& base, double scale);

    QLabel* TitleLabel() const { return title_; }
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect PictureArea() const;

    QLabel* title_;
    QImage picture_;
};

}  // namespace qv
