#pragma once
#include <QColor>
#include <QString>

class QWidget;

namespace qv {

// The main window's look: a dark arcade title strip and frame around a light, readable tree
// (the tree's text colours carry meaning and need a light background). Whatever has the keyboard
// is framed in the theme's gold, as the help page says.
//
// No style sheet is set at start-up (see PlainLook.h): the large plain areas are painted
// directly, and the controls get their colours, fonts and frames from palettes and painters.
// The menus take their sheets when they first open.
void ApplyPlayFormLook(QWidget& form);

// The menu bar's look, for a bar made after the window's look was applied.
void StyleMenuBar(QWidget& bar);

}  // namespace qv
