#pragma once
#include <QLabel>

namespace qv {

// A label or picture that reports mouse clicks: the title-area images, the switch captions and
// the count label. It can take the keyboard focus (Space or Enter then count as a click) and
// can elide a caption that does not fit, keeping text() whole.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Tab reaches it; Space, Enter and Return click it.
    void SetKeyboardClick(bool on);
    // A caption wider than the label ends in "..." instead of being cut.
    void SetElided(bool on);
    bool Elided() const { return elided_; }
    QSize minimumSizeHint() const override;

signals:
    void clicked();            // left button released over it, or Space/Enter with the focus
    void doubleClicked();      // left button
    void rightPressed();       // right button went down over it
    void rightReleased();      // right button released over it

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool elided_ = false;
};

// The focus mark of every keyboard-reachable picture and caption: a frame in the theme's gold,
// visible on the dark background.
void PaintFocusFrame(QWidget* widget);

}  // namespace qv
