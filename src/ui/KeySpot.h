#pragma once
#include <QWidget>
#include <initializer_list>

namespace qv {

class ClickLabel;

// A fixed spot where the pictures of one group lie on top of each other (the rating stars, the
// play button, a view tab). The spot, not a picture, takes the keyboard focus, so the focus
// stays put when the shown picture changes: Space and Enter activate it, the arrow keys step.
class KeySpot final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 3;  // room for the focus frame around the pictures

    KeySpot(QWidget* parent, std::initializer_list<ClickLabel*> pictures, bool focusable);

signals:
    void activated();
    void stepped(int delta);  // +1 for Right/Up, -1 for Left/Down

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv
