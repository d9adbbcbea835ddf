#pragma once
#include <QString>

namespace qv {

// The main window's look: a dark arcade title strip and frame around a light, readable tree
// (the tree's text colours carry meaning and need a light background). Whatever has the keyboard
// is framed in the theme's gold, as the help page says.
QString PlayFormStyleSheet();

}  // namespace qv
