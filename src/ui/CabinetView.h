#pragma once
#include <QFont>
#include <QObject>
#include <QRect>
#include <optional>
#include <vector>

#include "reference/PictureLayout.h"

class QAction;
class QImage;
class QWidget;

namespace qv {

class PlayForm;

// The Cabinet view, for a television or an arcade cabinet played with a pad: the window full
// screen with only the game tree and the chosen game's title and picture, in larger type.
// Leaving it (Escape anywhere in the window, or Start and B held on the pad) gives back exactly the window it
// replaced: its place and state, the parts shown, the fonts. Not remembered across runs: a
// desktop user who tried it once must not find the next start full screen; a cabinet starts
// the program with --cabinet.
class CabinetView final : public QObject {
    Q_OBJECT
public:
    static constexpr double kTypeScale = 1.6;

    // toggle: the View menu's checkable "Cabinet", kept in step.
    CabinetView(PlayForm& form, QAction& toggle);

    bool On() const { return saved_.has_value(); }
    void Set(bool on);

    // The pictures the details were given; the view shows the screenshot, or the marquee.
    void ShowPictures(const ImagePanel& panel, const QImage& marquee, const QImage& screenshot);
    void ShowTitle();

signals:
    void changed(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Saved {
        Qt::WindowStates states;
        QRect geometry;  // the normal one
        bool menuBar = false;
        std::vector<std::pair<QWidget*, bool>> shown;  // each part hidden here, and whether it was shown
        QFont treeFont;
        bool treeShown = true;
    };
    void Enter();
    void Leave();
    std::vector<QWidget*> HiddenParts() const;

    PlayForm& form_;
    QAction& toggle_;
    std::optional<Saved> saved_;
};

}  // namespace qv
