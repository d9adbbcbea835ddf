#pragma once
#include "catalogue/GameTree.h"

namespace qv {

// Readable tree texts: the node colours are fixed (they carry meaning), so where one of them is
// too faint on the tree's white, its text is drawn in a darker shade of the same colour.

inline constexpr double kMinimumContrast = 4.5;  // the usual threshold for body text
namespace colours {
inline constexpr Rgb TreeWhite{255, 255, 255};
}  // namespace colours

// The contrast ratio of two colours, 1 to 21 (relative luminance of sRGB).
double ContrastRatio(Rgb a, Rgb b);

// The ink itself when it reads well enough on `back`, otherwise the lightest shade of it (each
// channel scaled down alike, so red stays red and green green) that does. Meant for light
// backgrounds, where black always reads.
Rgb ReadableInk(Rgb ink, Rgb back);

}  // namespace qv
