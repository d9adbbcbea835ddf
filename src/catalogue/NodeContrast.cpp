/*
 * Measures the contrast between two sRGB colours from their relative luminance, and darkens an ink
 * until it reaches kMinimumContrast on its background.
 */
#include "catalogue/NodeContrast.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    // Undoes the sRGB transfer curve, so channel 255 gives 1 and channel 0 gives 0.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb colour) {
    return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

}  // namespace

double ContrastRatio(Rgb a, Rgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter colour goes on top, so the ratio is never below 1. Black on white gives
    // 1.05/0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb ReadableInk(Rgb ink, Rgb back) {
    if (ContrastRatio(ink, back) >= kMinimumContrast) return ink;
    const auto shade = [&](double factor) {
        const auto scaled = [factor](std::uint8_t c) {
            return static_cast<std::uint8_t>(std::floor(c * factor));
        };
        return Rgb{scaled(ink.r), scaled(ink.g), scaled(ink.b)};
    };
    // The contrast grows as the shade darkens: bisect for the lightest one that reads.
    double readable = 0.0, faint = 1.0;
    // After 24 halvings the bracket is 2^-24 wide, which is finer than one channel step. readable
    // stays on the passing side, and at worst it is 0, which is black.
    for (int step = 0; step < 24; ++step) {
        const double middle = (readable + faint) / 2;
        (ContrastRatio(shade(middle), back) >= kMinimumContrast ? readable : faint) = middle;
    }
    return shade(readable);
}

}  // namespace qv
