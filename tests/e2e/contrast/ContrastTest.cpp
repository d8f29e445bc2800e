#include <gtest/gtest.h>

#include "Contrast.h"

namespace zubrel::contrast {
namespace {

TEST(Contrast, RatioMatchesWcagValues) {
    struct Case {
        Rgb a, b;
        double expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {255, 255, 255}, 21.0},
        {{255, 255, 255}, {0, 0, 0}, 21.0},           // the order does not matter
        {{0x77, 0x77, 0x77}, {255, 255, 255}, 4.48},  // the grey just too light on white
        {{0x76, 0x76, 0x76}, {255, 255, 255}, 4.54},  // the lightest grey that passes
        {{255, 0, 0}, {255, 255, 255}, 4.00},
        {{0, 0, 255}, {255, 255, 255}, 8.59},
        {{10, 200, 30}, {10, 200, 30}, 1.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(ratio(c.a, c.b), c.expected, 0.01) << c.expected;
}

TEST(Contrast, MeasuresUnderTheGlyphsAndCountsTheTextsOpacity) {
    // a 20x10 box, white behind its left half and black behind its right half; the text's
    // "glyphs" mark the left half only
    Image bare{20, 10, std::vector<std::uint32_t>(200)};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) bare.px[y * 20 + x] = x < 10 ? 0xffffffffu : 0xff000000u;
    Image shown = bare;
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x) shown.px[y * 20 + x] = 0xff000000u;
    Text black;
    black.w = 20;
    black.h = 10;
    EXPECT_NEAR(measure(shown, bare, black), 21, 0.01);
    // at half opacity black over white is mid grey
    Text faint = black;
    faint.alpha = 0.5;
    EXPECT_NEAR(measure(shown, bare, faint),
                ratio(over({0, 0, 0}, 0.5, {255, 255, 255}), {255, 255, 255}), 0.01);
    EXPECT_LT(measure(shown, bare, faint), 4.5);
    // a text that left no mark: drawn over by something later when it would have shown
    // plainly, else too faint to find, and then measured over its whole box
    EXPECT_EQ(measure(bare, bare, black), kCovered);
    // under a shade of 0.9 the marks keep a tenth of their strength
    Image shaded = bare;
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x) shaded.px[y * 20 + x] = 0xffe5e5e5u;
    EXPECT_EQ(measure(shaded, bare, black), kCovered);
    // the marks under a text drawn later over the same place are that text's
    Text over = black;
    over.w = 10;
    EXPECT_NEAR(measure(shown, bare, black, {&over}), 1, 0.01);  // only the black half left
    EXPECT_EQ(measure(bare, bare, black, {&black}), kCovered);
    const Image white{4, 4, std::vector<std::uint32_t>(16, 0xffffffffu)};
    Text faded = black;
    faded.color = {250, 250, 250};
    EXPECT_NEAR(measure(white, white, faded), ratio({250, 250, 250}, {255, 255, 255}), 0.01);
}

TEST(Contrast, FindsAMarkWithinTheClearanceOnly) {
    // white paper with a faint row stripe (x 0-39, y 20-29) and a dark rule at x = 30
    Image bare{40, 30, std::vector<std::uint32_t>(1200, 0xffffffffu)};
    for (int y = 20; y < 30; ++y)
        for (int x = 0; x < 40; ++x) bare.px[y * 40 + x] = 0xfff0f0f0u;
    for (int y = 0; y < 30; ++y) bare.px[y * 40 + 30] = 0xff283048u;
    struct Case {
        double right;  // where the text's box ends
        double clear;
        bool touches;
    };
    const Case cases[] = {
        {31, 3, true},   // over the rule
        {30, 3, true},   // up to it
        {28, 3, true},   // two pixels short of it
        {27, 3, false},  // three: clear
        {28, 0, false},  // no clearance promised, nothing asked
    };
    for (const Case& c : cases) {
        Text t;
        t.x = 5;
        t.y = 12;
        t.w = c.right - t.x;
        t.h = 10;  // reaches into the stripe, which is no mark
        t.clear = c.clear;
        const Mark m = nearestMark(bare, t);
        EXPECT_EQ(m.pixels > 0, c.touches) << c.right << " clear " << c.clear;
        if (c.touches) {
            EXPECT_EQ(m.x, 30);
            EXPECT_GT(m.ratio, 10);
        }
    }
}

}  // namespace
}  // namespace zubrel::contrast
