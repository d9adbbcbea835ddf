/*
 * Checks ContrastRatio against known pairs: 21 for black on the tree's white either way round, and
 * 1 for a colour on itself. For each tree ink it also checks the background that TreeBackgroundFor
 * picks, and that the pair reaches kMinimumContrast. Black and blue get the white background,
 * while red, light blue and grey get the dark one.
 */
#include <gtest/gtest.h>

#include "catalogue/NodeContrast.h"

namespace qv {
namespace {

TEST(NodeContrast, RatiosOfKnownPairsAndTheBackgroundEachTreeColourGets) {
    EXPECT_NEAR(ContrastRatio(colours::Black, colours::TreeWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(colours::TreeWhite, colours::Black), 21.0, 1e-9) << "symmetric";
    EXPECT_NEAR(ContrastRatio(colours::Grey, colours::Grey), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(colours::Red, colours::TreeWhite), 4.0, 0.01);
    struct Row {
        const char* name;
        Rgb ink;
        Rgb background;
    };
    const Row rows[] = {{"black", colours::Black, colours::TreeWhite},
                        {"blue", colours::Blue, colours::TreeWhite},
                        {"red", colours::Red, colours::TreeDark},
                        {"light blue", colours::LightBlue, colours::TreeDark},
                        {"grey", colours::Grey, colours::TreeDark}};
    for (const Row& row : rows) {
        // The chosen background and its contrast are checked separately, so an ink that still
        // picks the expected background but falls below the minimum still fails.
        EXPECT_EQ(TreeBackgroundFor(row.ink), row.background) << row.name;
        EXPECT_GE(ContrastRatio(row.ink, row.background), kMinimumContrast) << row.name;
    }
}

}  // namespace
}  // namespace qv
