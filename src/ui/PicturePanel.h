#pragma once
#include <QImage>
#include <QPointF>
#include <QWidget>

#include "platform/PictureReader.h"
#include "reference/PictureLayout.h"

class QLabel;

namespace qv {

// One picture box: draws its picture at the computed offset and reports the mouse.
class PictureBoxWidget final : public QWidget {
    Q_OBJECT
public:
    PictureBoxWidget(PictureSlot slot, QWidget* parent);
    void Render(const PictureBox& box, const QImage& picture);
    // Shown at scale times the panel's own pixels; mouse positions are reported unscaled.
    void SetScale(double scale);
    PictureSlot Slot() const { return slot_; }

signals:
    // buttons: mousebuttons bits; for a release, the button that was released.
    void pressed(qv::PictureSlot slot, int buttons, QPointF at);
    void moved(qv::PictureSlot slot, int buttons, QPointF at);
    void released(qv::PictureSlot slot, int buttons, QPointF at);
    void doubleClicked(qv::PictureSlot slot);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Place();
    QPointF Unscaled(QPointF at) const { return at / scale_; }

    PictureSlot slot_;
    QImage picture_;
    PictureBox box_;
    double scale_ = 1.0;
};

// The image panel: marquee box (Picture1), screenshot box (Picture2) and the "No screenshot
// available." label. Its layout is computed for 480x360 pixels; where its parent is smaller
// the whole panel is drawn smaller, keeping its aspect.
class PicturePanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 360;

    explicit PicturePanel(QWidget* parent = nullptr);
    void Render(const ImagePanel& panel, const QImage& marquee, const QImage& screenshot);
    PixelSize Size() const { return {kWidth, kHeight}; }
    double Scale() const { return scale_; }
    PictureBoxWidget* Box(PictureSlot slot) const {
        return slot == PictureSlot::Marquee ? marquee_ : screenshot_;
    }
    QLabel* NoScreenshotLabel() const { return label_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetScale(double scale);

    double scale_ = 1.0;
    PictureBoxWidget* marquee_;
    PictureBoxWidget* screenshot_;
    QLabel* label_;
};

}  // namespace qv
