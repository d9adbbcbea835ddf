#pragma once
#include <QColor>
#include <QToolButton>

class QAbstractScrollArea;
class QEvent;
class QLineEdit;
class QPainter;
class QWidget;

namespace qv {

// The window's colours, fonts and frames set without style sheets. One sheet on any widget
// makes Qt build its style-sheet style for the whole program, with rule caches per widget: about
// 0.7 MB at start-up for a dozen small rules. These give the same pixels directly.

// The theme's colours.
namespace theme {
inline const QColor kNight(0x14, 0x17, 0x2b);
inline const QColor kEdge(0x3a, 0x3f, 0x66);
inline const QColor kGold(0xf5, 0xc4, 0x00);
}  // namespace theme

// For a paint filter that draws over a widget: the widget paints itself now, passing by
// `filter`, which then draws on top.
void PaintWidgetFirst(QObject* filter, QWidget* widget, QEvent* event);

// A frame of `width` pixels just inside `area`'s edge, square-cornered.
void PaintEdge(QPainter& painter, const QRect& area, QColor colour, int width);

// Text in `colour` in every state (enabled, disabled, inactive): labels and buttons.
void SetTextColour(QWidget* widget, QColor colour);
// The widget's font made bold.
void MakeBold(QWidget* widget);

// A list or tree: black on white, the selection in pale gold, a one-pixel edge that becomes
// a two-pixel gold frame while it has the keyboard.
void LookAsList(QAbstractScrollArea* list);
// A text field the same way, its text kept in place when the frame thickens; greyed when off.
void LookAsField(QLineEdit* field);
// A text area: black, framed in gold while it has the keyboard; and its text's colour.
void LookAsTextArea(QAbstractScrollArea* area);
void SetTextAreaColour(QAbstractScrollArea* area, QColor text);

// A tool button drawn as its picture or text alone, without the style's raised panel, with
// room for the gold frame (rounded by `focusRadius`) that it shows while it has the keyboard.
class FlatButton final : public QToolButton {
public:
    explicit FlatButton(int focusRadius, QWidget* parent = nullptr)
        : QToolButton(parent), focusRadius_(focusRadius) {}
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int focusRadius_;
};

}  // namespace qv
