// The one way texts meet their boxes: as they are, smaller, wrapped at blanks, or cut.
#include <gtest/gtest.h>

#include <string>

#include "platform/pango/PangoText.h"

namespace zubrel {
namespace {

const char* fitName(TextFit f) {
    switch (f) {
        case TextFit::AsIs:
            return "as is";
        case TextFit::Smaller:
            return "smaller";
        case TextFit::Wrapped:
            return "wrapped";
        case TextFit::Ellipsized:
            return "ellipsized";
    }
    return "?";
}

struct FitCase {
    const char* what;
    const char* text;
    Font font;
    float box;  // times the text's own width
    int maxLines;
    TextFit fit;
    int lines;  // 0: not checked
    float maxHeight = 0;
};

const FitCase kCases[] = {
    {"fits", "Zubrel", Font::Table, 1.2f, 0, TextFit::AsIs, 1},
    {"no box", "Zubrel", Font::Table, 0, 0, TextFit::AsIs, 1},
    {"a little too wide", "Straight", Font::Table, 0.9f, 0, TextFit::Smaller, 1},
    {"own lines shrink together", "Dvojke#Šestke", Font::Table, 0.85f, 0, TextFit::Smaller, 2},
    {"room for lines", "Registration error: Player with that name already exists", Font::Dialog,
     0.55f, 3, TextFit::Wrapped, 2},
    {"one line only", "Registration error: Player with that name already exists", Font::Dialog,
     0.55f, 0, TextFit::Ellipsized, 1},
    {"too long for its lines", "one two three four five six seven eight nine ten eleven",
     Font::Help, 0.2f, 2, TextFit::Ellipsized, 2},
    {"below the floor", "Abcdefghijklmnopqrstuvwxyz1234", Font::ToolbarSmall, 0.5f, 0,
     TextFit::Ellipsized, 1},
    {"lines as high as the box allows", "Maximilijan Aleksander Novak-K", Font::Title, 0.7f, 3,
     TextFit::Wrapped, 2, 86},
    {"no height for a second line", "Maximilijan Aleksander Novak-K", Font::Title, 0.7f, 3,
     TextFit::Ellipsized, 1, 60},
    {"a word wider than a line", "a Zzzzzzzzzzzzzzzzzzzzzzzzzzzzz b", Font::Table, 0.4f, 4,
     TextFit::Wrapped, 0},
};

TEST(PangoText, FitsEachTextByTheFirstStepThatWorks) {
    const PangoText pango;
    for (const FitCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const float natural = pango.naturalWidth(c.text, c.font);
        TextStyle style;
        style.font = c.font;
        style.maxWidth = c.box * natural;
        style.maxLines = c.maxLines;
        style.maxHeight = c.maxHeight;
        const TextBlock b = pango.fit(c.text, style).block;
        EXPECT_STREQ(fitName(b.fit), fitName(c.fit));
        if (c.lines > 0) {
            EXPECT_EQ(b.lines, c.lines);
        }
        if (style.maxWidth > 0) {
            EXPECT_LE(b.w, style.maxWidth);
        }
        EXPECT_GT(b.w, 0);
        if (c.maxHeight > 0) {
            EXPECT_LE(b.h, c.maxHeight);
        }
        const float nominal = static_cast<float>(fontRole(c.font).size);
        const float low = static_cast<float>(floorSize(c.font));
        EXPECT_GE(b.size, low);
        EXPECT_LE(b.size, nominal);
        if (c.fit == TextFit::AsIs) {
            EXPECT_EQ(b.size, nominal);
        } else if (c.fit == TextFit::Smaller) {
            EXPECT_LT(b.size, nominal);
        } else if (c.fit == TextFit::Ellipsized) {
            EXPECT_EQ(b.size, low);
        }
        EXPECT_NEAR(b.h, static_cast<float>(b.lines) * pango.lineHeight(c.font) * b.size / nominal,
                    b.lines * 1.5f);
    }
}

TEST(PangoText, TheCallersFloorReplacesTheFonts) {
    // a name of the service's longest in a list row's two lines: at the font's own floor it
    // is cut, at 16 px it is whole; a floor above the font's size keeps the font's size, and
    // a size shared with other texts is where it starts
    const PangoText pango;
    const char* name = "Wolfgang Šmid-Kovačević 000153";
    struct Case {
        const char* what;
        float minSize, maxSize;
        TextFit fit;
        float size;  // 0: between 16 and the font's floor
    } const cases[] = {
        {"the font's floor", 0, 0, TextFit::Ellipsized, float(floorSize(Font::Table))},
        {"16 px", 16, 0, TextFit::Wrapped, 0},
        {"no smaller than its size", 1000, 0, TextFit::Ellipsized, 30},
        {"from a size shared with others", 16, 20, TextFit::Wrapped, 20},
        {"held at one size", 16, 16, TextFit::Wrapped, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextStyle s;
        s.font = Font::Table;
        s.maxWidth = 208;
        s.maxLines = 2;
        s.minSize = c.minSize;
        s.maxSize = c.maxSize;
        const TextBlock b = pango.fit(name, s).block;
        EXPECT_STREQ(fitName(b.fit), fitName(c.fit));
        EXPECT_LE(b.w, 208);
        if (c.size > 0) {
            EXPECT_EQ(b.size, c.size);
        } else {
            EXPECT_GE(b.size, 16);
            EXPECT_LT(b.size, floorSize(Font::Table));
            EXPECT_EQ(b.lines, 2);
        }
    }
}

TEST(PangoText, FloorStaysLegibleAndWidthsAddUp) {
    const PangoText pango;
    for (int f = 0; f < kFontCount; ++f) {
        EXPECT_GE(floorSize(static_cast<Font>(f)), 16);
        EXPECT_LE(floorSize(static_cast<Font>(f)), fontRole(static_cast<Font>(f)).size);
    }
    // one glyph each, not two bytes each; lines measured on their own
    EXPECT_LT(pango.naturalWidth("čšž", Font::Table), pango.naturalWidth("cszcsz", Font::Table));
    EXPECT_FLOAT_EQ(pango.naturalWidth("Rezultati#ab", Font::Table),
                    pango.naturalWidth("Rezultati", Font::Table));
    // bytes that are not UTF-8 still lay out
    EXPECT_GT(pango.naturalWidth("Ana\xff\xfe", Font::Table),
              pango.naturalWidth("Ana", Font::Table));
}

}  // namespace
}  // namespace zubrel
