#include "catalogue/NodeContrast.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb colour) {
    return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

}  // namespace

double ContrastRatio(Rgb a, Rgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb TreeBackgroundFor(Rgb ink) {
    return ContrastRatio(ink, colours::TreeWhite) >= kMinimumContrast ? colours::TreeWhite
                                                                       : colours::TreeDark;
}

}  // namespace qv
