#pragma once
#include <QLabel>

namespace qv {

// A label or picture that reports mouse clicks: the title-area images, the switch captions and
// the count label. It can take the keyboard focus (Space or Enter then count as a click) and
// can elide a caption that does not fit, or break it onto a second line, keeping text() whole.
//
// Qt gives a label that takes the focus a text document, as if its text were to be selected:
// about 14 kB each, and the document code's pages at start-up. A caption here is plain and never
// selected, so the label goes without: set its text through a ClickLabel, not a QLabel pointer.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void setText(const QString& text);

    // Tab reaches it; Space, Enter and Return click it.
    void SetKeyboardClick(bool on);
    // A caption wider than the label ends in "..." instead of being cut.
    void SetElided(bool on);
    bool Elided() const { return elided_; }
    // Room for two lines: a caption wider than the label is broken at the space that gives the
    // narrowest lines, so it never loses letters. Its height stays the same whatever the width.
    void SetTwoLines(bool on);
    // The lines as drawn at the current width (one or two; the caption when not in that mode).
    QStringList ShownLines() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();            // left button released over it, or Space/Enter with the focus
    void doubleClicked();      // left button
    void rightPressed();       // right button went down over it
    void rightReleased();      // right button released over it

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Runs a QLabel step that would make the text document for a label that takes the focus.
    template <typename Step>
    auto WithoutFocusPolicy(Step step);
    QStringList LinesFor(int width) const;
    int TwoLineWidth() const;  // the narrowest width that shows the caption on two lines

    bool elided_ = false;
    bool twoLines_ = false;
};

// The focus mark of every keyboard-reachable picture and caption: a frame in the theme's gold,
// visible on the dark background.
void PaintFocusFrame(QWidget* widget, int radius = 4);

}  // namespace qv
