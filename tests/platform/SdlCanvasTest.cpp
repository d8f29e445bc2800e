#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/SdlCanvas.h"

namespace zubrel {
namespace {

struct CanvasTest : ::testing::Test {
    Strips strips = [] {
        Strips s;
        s.add("spr_Red", {2, 10, 10, [](cairo_t* cr, int frame) {
                              cairo_set_source_rgb(cr, frame == 0 ? 1 : 0, 0, frame == 1 ? 1 : 0);
                              cairo_paint(cr);
                          }});
        // translucent and lopsided, so that order, blending and mirroring show
        s.add("spr_Glass", {1, 40, 30, [](cairo_t* cr, int) {
                                cairo_set_source_rgba(cr, 0, 0.8, 0.2, 0.5);
                                cairo_rectangle(cr, 0, 0, 30, 30);
                                cairo_fill(cr);
                            }});
        return s;
    }();
    SdlCanvas canvas{strips, SdlCanvas::Mode::Headless};
};

TEST_F(CanvasTest, MeasuresTextPerLineAndUtf8) {
    const float one = canvas.textWidth("Rezultati", Font::ToolbarLarge);
    EXPECT_GT(one, 50);
    EXPECT_FLOAT_EQ(canvas.textWidth("Rezultati#ab", Font::ToolbarLarge), one);
    EXPECT_GT(canvas.textWidth("Rezultati", Font::Title),
              canvas.textWidth("Rezultati", Font::Small));
    // one glyph each, not two bytes each
    EXPECT_LT(canvas.textWidth("čšž", Font::Table), canvas.textWidth("cszcsz", Font::Table));
    EXPECT_GT(canvas.lineHeight(Font::Table), 20);
}

TEST_F(CanvasTest, DrawsStripsAndTextIntoThePicture) {
    canvas.beginFrame({255, 255, 255});
    canvas.drawSprite("spr_Red", 1, 100, 100, 2, 2, 1);
    canvas.drawText("Sporočila", 0, 400, TextStyle{Font::Title, {0, 0, 0}});
    canvas.endFrame();
    // a name of this process's own, so that runs side by side do not share it
    const std::string path = std::filesystem::temp_directory_path() /
                             ("zubrel-canvas-test-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(canvas.savePng(path, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::remove(path.c_str());
}

TEST_F(CanvasTest, ReportsEachTextWithItsBoxAndFitAndCanLeaveItUndrawn) {
    std::vector<TextRecord> seen;
    canvas.watchTexts([&](const TextRecord& r) { seen.push_back(r); });
    const float wide = canvas.textWidth("Sporočila sporočila", Font::Title);
    const float lh = canvas.lineHeight(Font::Title);
    canvas.hideTexts(true);
    canvas.beginFrame({255, 255, 255});
    TextStyle narrow{Font::Title, {10, 20, 30}, HAlign::Center, true, wide / 2, 0.5f};
    canvas.drawText("Sporočila sporočila", 360, 400, narrow);
    canvas.drawText("Ab#Abcdef", 100, 50, lineStyle(Font::Small, {0, 0, 0}, HAlign::Right));
    canvas.endFrame();
    canvas.hideTexts(false);
    canvas.watchTexts({});

    ASSERT_EQ(seen.size(), 2u);
    // too wide for one line even at the smallest size, and no room for a second: cut
    EXPECT_EQ(seen[0].fit, TextFit::Ellipsized);
    EXPECT_LE(seen[0].w, wide / 2);
    EXPECT_GT(seen[0].w, wide / 2 - 40);
    EXPECT_NEAR(seen[0].x, 360 - seen[0].w / 2, 1);
    EXPECT_NEAR(seen[0].y, 400 - seen[0].h / 2, 1);
    EXPECT_LT(seen[0].h, lh);
    EXPECT_EQ(seen[0].color, (Color{10, 20, 30}));
    EXPECT_FLOAT_EQ(seen[0].alpha, 0.5f);
    EXPECT_EQ(seen[0].font, Font::Title);
    EXPECT_FLOAT_EQ(seen[0].sizePx, 35);
    // two right-aligned lines: the box is the wider one's, both lines high
    EXPECT_EQ(seen[1].fit, TextFit::AsIs);
    EXPECT_FLOAT_EQ(seen[1].w, canvas.textWidth("Abcdef", Font::Small));
    EXPECT_FLOAT_EQ(seen[1].x + seen[1].w, 100);
    EXPECT_FLOAT_EQ(seen[1].h, 2 * canvas.lineHeight(Font::Small));
    // hidden texts left the frame white
    for (std::uint32_t px : canvas.pixels()) ASSERT_EQ(px & 0xffffff, 0xffffffu);
}

// What a text's report says is what lands on the screen: a name too long for its box is
// cut, and its ink stays inside the reported box, itself inside the box it was given,
// whatever the alignment (a letter's ink may pass its advance by a pixel, as the T's bar
// does).
TEST_F(CanvasTest, ATooLongNameStaysInsideItsBox) {
    const std::string name = "Maximilijan Aleksander Novak-K";  // 30 characters
    const float box = 220;
    for (HAlign align : {HAlign::Left, HAlign::Center, HAlign::Right}) {
        TextStyle s = lineStyle(Font::Table, {0, 0, 0}, align);
        s.maxWidth = box;
        const float x = align == HAlign::Left ? 200 : align == HAlign::Center ? 310 : 420;
        std::vector<TextRecord> seen;
        canvas.watchTexts([&](const TextRecord& r) { seen.push_back(r); });
        canvas.beginFrame({255, 255, 255});
        canvas.drawText(name, x, 300, s);
        canvas.endFrame();
        canvas.watchTexts({});
        ASSERT_EQ(seen.size(), 1u);
        const TextRecord& r = seen[0];
        EXPECT_EQ(r.fit, TextFit::Ellipsized);
        EXPECT_EQ(canvas.fitText(name, s).fit, TextFit::Ellipsized);
        EXPECT_LE(r.w, box);
        EXPECT_GE(r.x, 200);
        EXPECT_LE(r.x + r.w, 420);
        const auto px = canvas.pixels();
        int inkLeft = kScreenW, inkRight = -1, inkTop = kScreenH, inkBottom = -1;
        for (int y = 0; y < kScreenH; ++y) {
            for (int xx = 0; xx < kScreenW; ++xx) {
                if ((px[static_cast<std::size_t>(y * kScreenW + xx)] & 0xFF) < 200) {
                    inkLeft = std::min(inkLeft, xx);
                    inkRight = std::max(inkRight, xx);
                    inkTop = std::min(inkTop, y);
                    inkBottom = std::max(inkBottom, y);
                }
            }
        }
        ASSERT_GE(inkRight, 0) << "nothing drawn";
        EXPECT_GE(inkLeft, r.x - 1);
        EXPECT_LE(inkRight, r.x + r.w + 1);
        EXPECT_GT(inkRight - inkLeft, box * 0.8f) << "the cut name fills its box";
        EXPECT_GE(inkTop, r.y);
        EXPECT_LE(inkBottom, r.y + r.h);
    }
}

// A frame is drawn again only where it differs from the last one; every frame must still be
// the frame drawn whole, and a change must show in the frame that makes it.
TEST_F(CanvasTest, AFrameDrawnWhereItChangedIsTheWholeFrame) {
    struct Scene {
        Color clear{255, 255, 255};
        float glassX = 100, glassScale = 1;
        int redFrame = 0;
        std::string text = "12";
        float textAlpha = 1;
        unsigned chart = 1;  // the painted picture's version: its colour
        bool shade = false;
    };
    const auto draw = [this](const Scene& s) {
        canvas.beginFrame(s.clear);
        canvas.drawSprite("spr_Glass", 0, s.glassX, 100, s.glassScale, 1, 1);
        canvas.drawSprite("spr_Red", s.redFrame, 110, 110, 1, 1, 1);  // over the glass
        TextStyle ts{Font::Title, {0, 0, 0}};
        ts.alpha = s.textAlpha;
        canvas.drawText(s.text, 300, 300, ts);
        canvas.drawPainted("chart", s.chart, 20, 20, 400, 400, [v = s.chart](cairo_t* cr) {
            cairo_set_source_rgb(cr, v == 1 ? 1 : 0, 0, v == 1 ? 0 : 1);
            cairo_paint(cr);
        });
        if (s.shade) canvas.fillRect(90, 90, 300, 300, {0, 0, 0}, 0.5f);
        canvas.endFrame();
    };
    struct Step {
        const char* what;
        std::function<void(Scene&)> change;
        bool shows;
    };
    const std::vector<Step> steps = {
        {"nothing", [](Scene&) {}, false},
        {"a strip's frame", [](Scene& s) { s.redFrame = 1; }, true},
        {"a picture moved under one that did not", [](Scene& s) { s.glassX = 104; }, true},
        {"a text", [](Scene& s) { s.text = "13"; }, true},
        {"a text's opacity", [](Scene& s) { s.textAlpha = 0.4f; }, true},
        {"a painted picture's version", [](Scene& s) { s.chart = 2; }, true},
        {"a shade came", [](Scene& s) { s.shade = true; }, true},
        {"nothing under the shade", [](Scene&) {}, false},
        {"the shade went", [](Scene& s) { s.shade = false; }, true},
        {"mirrored", [](Scene& s) { s.glassScale = -1; }, true},
        {"the clear colour",
         [](Scene& s) {
             s.clear = {0, 0, 80};
         },
         true},
    };
    Scene scene;
    draw(scene);
    std::vector<std::uint32_t> before = canvas.pixels();
    for (const Step& step : steps) {
        step.change(scene);
        draw(scene);
        const std::vector<std::uint32_t> shown = canvas.pixels();
        canvas.composeWhole();
        draw(scene);
        const std::vector<std::uint32_t> whole = canvas.pixels();
        ASSERT_EQ(shown.size(), whole.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) differ += shown[i] != whole[i];
        EXPECT_EQ(differ, 0u) << step.what;
        EXPECT_EQ(shown != before, step.shows) << step.what;
        before = shown;
    }
}

// The canvas lets go of its text pictures when too many pile up, perhaps amid a frame whose
// earlier texts are still to be drawn at its end.
TEST_F(CanvasTest, TextsLetGoAmidAFrameAreStillDrawnByIt) {
    canvas.beginFrame({255, 255, 255});
    canvas.drawText("Zubrel", 10, 10, TextStyle{Font::Title, {0, 0, 0}});
    for (int i = 0; i < 2100; ++i) {
        canvas.drawText(std::to_string(i), 10, 2000, TextStyle{Font::Small, {0, 0, 0}});
    }
    canvas.endFrame();
    const auto px = canvas.pixels();
    std::size_t ink = 0;
    for (int y = 10; y < 60; ++y) {
        for (int x = 10; x < 200; ++x)
            ink += (px[static_cast<std::size_t>(y * kScreenW + x)] & 0xFF) < 128;
    }
    EXPECT_GT(ink, 100u);
}

// A room's pictures go when it is left, after the next room's first frame unless it draws
// them too, or at once when that room was composed ahead; pictures painted ahead for the
// next room live on into it, and the held set through every room until it is named anew.
// What comes back is painted again, the same.
TEST_F(CanvasTest, PicturesGoWithTheirRoomUnlessHeldOrPaintedAhead) {
    constexpr long long red = 10 * 10 * 4, glass = 40 * 30 * 4, wide = 80 * 60 * 4;
    const auto frame = [&](bool redToo, bool wideToo) {
        canvas.beginFrame({255, 255, 255});
        if (redToo) canvas.drawSprite("spr_Red", 0, 5, 5, 1, 1, 1);
        if (wideToo) canvas.drawSprite("spr_Glass", 0, 50, 50, 2, 2, 1);
        canvas.endFrame();
        return canvas.pixels();
    };
    canvas.beginHeld();
    canvas.prepare("spr_Red", 1, 1, 1, 1);
    canvas.endHeld();
    canvas.paintAhead(1e9);
    const auto first = frame(true, true);
    EXPECT_EQ(canvas.keptPictureBytes(), red + red + wide);

    struct Step {
        const char* what;
        bool prepareGlass, composedAhead, red, wide, heldAnew;
        long long kept;
        std::size_t painted;  // on first use in the step
    };
    const Step steps[] = {
        {"the next room draws the red one too", false, false, true, false, false, red + red, 0},
        {"glass painted ahead while there", true, false, true, false, false, red + red + glass, 0},
        {"the room it was painted for draws none", false, false, false, false, false, red + glass,
         0},
        {"one room on, it goes too", false, false, false, false, false, red, 0},
        {"drawn here", false, false, true, false, false, red + red, 1},
        {"a room composed ahead lets go at once", false, true, true, false, false, red + red, 1},
        {"the held set named anew, empty", false, false, false, false, true, 0, 0},
    };
    for (const Step& st : steps) {
        const std::size_t before = canvas.paintedOnDemand().size();
        if (st.prepareGlass) {
            canvas.prepare("spr_Glass", 0, 1, 1, 1);
            canvas.paintAhead(1e9);
        } else {
            if (st.heldAnew) {
                canvas.beginHeld();
                canvas.endHeld();
            }
            canvas.roomChanged(st.composedAhead);
            frame(st.red, st.wide);
        }
        EXPECT_EQ(canvas.keptPictureBytes(), st.kept) << st.what;
        EXPECT_EQ(canvas.paintedOnDemand().size() - before, st.painted) << st.what;
    }
    const std::size_t before = canvas.paintedOnDemand().size();
    canvas.roomChanged(false);
    EXPECT_EQ(frame(true, true), first);
    EXPECT_EQ(canvas.paintedOnDemand().size(), before + 2);
}

TEST_F(CanvasTest, UnknownStripsDrawNothingAndReportNoFrames) {
    EXPECT_EQ(canvas.strip("spr_Nothing").frames, 0);
    EXPECT_EQ(canvas.strip("spr_Red").frames, 2);
    canvas.beginFrame({0, 0, 0});
    canvas.drawSprite("spr_Nothing", 0, 0, 0, 1, 1, 1);
    canvas.endFrame();
}

}  // namespace
}  // namespace zubrel
