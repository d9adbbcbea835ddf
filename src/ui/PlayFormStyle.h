#pragma once
#include <QColor>
#include <QString>

class QWidget;

namespace qv {

// The main window's look: a dark arcade title strip and frame around a light, readable tree
// (the tree's text colours carry meaning and need a light background). Whatever has the keyboard
// is framed in the theme's gold, as the help page says.
//
// Style sheets are set on the few controls that need them, not on the whole window: a window-wide
// sheet puts every widget under it through the style-sheet style, which costs about 1.5 MB and
// polish time at start-up. The large plain areas are painted directly.
void ApplyPlayFormLook(QWidget& form);

// The menu bar's look, for a bar made after the window's look was applied.
void StyleMenuBar(QWidget& bar);

// The gold focus frame of a control that takes a style sheet of its own, as a rule for `selector`.
QString GoldFocusRule(const QString& selector);

}  // namespace qv
