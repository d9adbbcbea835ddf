#pragma once
#include "catalogue/GameTree.h"

namespace qv {

// Readable tree texts: the node colours are fixed (they carry meaning), so where one of them is
// too faint on the tree's white, that row is drawn on the window's dark theme instead.

inline constexpr double kMinimumContrast = 4.5;  // the usual threshold for body text
namespace colours {
inline constexpr Rgb TreeWhite{255, 255, 255};
inline constexpr Rgb TreeDark{12, 14, 28};  // a shade of the window's #14172b, a little darker
}  // namespace colours

// The contrast ratio of two colours, 1 to 21 (relative luminance of sRGB).
double ContrastRatio(Rgb a, Rgb b);

// White when the ink reads well enough on it, otherwise the dark theme.
Rgb TreeBackgroundFor(Rgb ink);

}  // namespace qv
