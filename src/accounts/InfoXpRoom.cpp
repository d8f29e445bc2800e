#include "accounts/InfoXpRoom.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/Rooms.h"
#include "core/shell/ScreenHeader.h"
#include "core/shell/Text.h"
#include "core/shell/Widget.h"

namespace zubrel {
namespace {

constexpr Color kCream{250, 246, 234};
constexpr Color kInk{40, 52, 86};
constexpr Color kHeading{170, 176, 186};
constexpr Color kWhite{255, 255, 255};
constexpr Color kXp{255, 255, 192};

// The game table: result band and XP of type 4, then of type 1.
struct Band {
    const char* band4;
    int xp4;
    const char* band1;
    int xp1;
};
constexpr Band kBands[7] = {
    {"1000-1099", 4, "230-269", 1},   {"1100-1199", 8, "270-309", 2},
    {"1200-1299", 16, "310-349", 4},  {"1300-1399", 32, "350-389", 8},
    {"1400-1499", 64, "390-429", 16}, {"1500-1599", 128, "430-469", 32},
    {"1600-", 256, "470-", 64},
};
constexpr int kPlaces = 16;
// Divisors of the place columns: monthly 4, monthly 1, events 4, events 1.
constexpr int kPlaceDivisors[4] = {1, 2, 4, 8};

// The screen's layout table.
constexpr WidgetSpec kBackground{"BackgroundInfoXP1", "spr_InfoXPBackground", 0, 0, 720, 1280, 100};
constexpr WidgetSpec kBox21{"InfoXPTextBox21", "spr_InfoXPTables", 16, 280, 688, 990, 90};
constexpr WidgetSpec kHeaderBar = header::bar(95);
constexpr WidgetSpec kHeader = header::title("InfoXPHeaderText", 50);
constexpr WidgetSpec kCancel = header::back("InfoXPCancel", 40);
constexpr WidgetSpec kBox1{"InfoXPTextBox1", "", 48, 150, 624, 110, 50};
constexpr WidgetSpec kBox2{"InfoXPTextBox2", "", 40, 296, 640, 36, 50};
constexpr WidgetSpec kType4{"InfoXPGameType4", "spr_InfoXPGameType", 164, 340, 48, 48, 50};
constexpr WidgetSpec kType1{"InfoXPGameType1", "spr_InfoXPGameType", 508, 340, 48, 48, 50};
constexpr WidgetSpec kBox3{"InfoXPTextBox3", "", 0, 676, 0, 40, 50};
constexpr WidgetSpec kMonthly64{
    "InfoXPPlaceXPMontlyIcon64", "spr_InfoXPMonthly", 628, 660, 64, 64, 50};
constexpr WidgetSpec kMonthly48{
    "InfoXPPlaceXPMontlyIcon48", "spr_InfoXPMonthly", 176, 672, 48, 48, 50};
constexpr WidgetSpec kEvent48{"InfoXPPlaceXPEventIcon48", "spr_InfoXPEvent", 470, 672, 48, 48, 50};
constexpr float kMonthlyIconX[2] = {176, 208}, kEventIconX[2] = {470, 450};  // EN, SL

// Columns and rows of the two tables (x is a cell's centre).
constexpr float kGameX[4] = {154, 290, 470, 610};
constexpr float kGameHeadY = 412, kGameRowY = 446, kGameStep = 30;
// Places stand at the right, under the big podium; the XP columns under their captions.
constexpr float kPlaceX[5] = {634, 84, 172, 336, 428};
constexpr float kPlaceHeadY = 752, kPlaceRowY = 786, kPlaceStep = 29;
constexpr float kBandShift = 12;  // four-digit bands stand further left so the dashes line up

bool slovenian(const App& app) {
    return app.settings.SettingsLanguage == "SL";
}

}  // namespace

int accounts::placeXp(int place, int divisor) {
    const double v = 512.0 * std::pow(2.0, -(place - 1) / 5.0) / divisor;
    return static_cast<int>(std::floor(v + 0.5));
}

void registerInfoXpRoom(App& app) {
    app.engine.registerRoom(rooms::infoXp, [&app](Engine& e) {
        auto make = [&app](const WidgetSpec& spec) { return std::make_unique<Widget>(app, spec); };
        auto text = [](Widget& w, Font f, Color c, HAlign a) {
            w.style.font = f;
            w.style.color = c;
            w.style.align = a;
            w.style.vcenter = true;
            w.textY = w.height / 2;
            w.textX = a == HAlign::Center ? w.width / 2 : 0;
        };
        e.add(make(kBackground));
        e.add(make(kBox21));
        e.add(make(kHeaderBar));

        auto title = make(kHeader);
        title->text = [] { return std::string("XP"); };
        header::styleTitle(*title);
        e.add(std::move(title));

        auto cancel = make(kCancel);
        cancel->tap = [&app] { app.engine.gotoRoom(rooms::player); };
        e.add(std::move(cancel));

        auto box1 = make(kBox1);
        box1->text = [&app] {
            return std::string(tr(
                app,
                "XP come from every achievement in the game:#- good games#- high places on the "
                "monthly scale and at events (tournaments)#XP decide the player's level.",
                "XP prinese vsak dosežek v igri:#- dobre igre#- visoka mesta na mesečni lestvici "
                "in na dogodkih (turnirjih)#XP določajo stopnjo igralca."));
        };
        text(*box1, Font::Small, kInk, HAlign::Left);
        box1->style.maxWidth = kBox1.w;
        e.add(std::move(box1));

        auto box2 = make(kBox2);
        box2->text = [&app] {
            return std::string(tr(app, "Game (top three results daily)",
                                  "Igra (najboljši trije rezultati dnevno)"));
        };
        text(*box2, Font::ToolbarSmall, kCream, HAlign::Center);
        e.add(std::move(box2));

        auto type4 = make(kType4);
        type4->frame = 1;
        e.add(std::move(type4));
        auto type1 = make(kType1);
        type1->frame = 0;
        e.add(std::move(type1));

        // One control per cell, centred in the small table font.
        auto cell = [&](const char* name, float cx, float cy, std::string value, Color c) {
            if (!value.empty() && value[0] == '1' && value.find('-') != std::string::npos) {
                cx -= kBandShift;
            }
            auto w = make(WidgetSpec{name, "", cx - 60, cy - 14, 120, 28, 50});
            w->text = [value] { return value; };
            text(*w, Font::Small, c, HAlign::Center);
            e.add(std::move(w));
        };
        for (int k = 0; k < 4; ++k)
            cell("InfoXPGameHeading", kGameX[k], kGameHeadY, k % 2 ? "XP" : "Rezultat", kHeading);
        for (int r = 0; r < 7; ++r) {
            const float y = kGameRowY + kGameStep * static_cast<float>(r);
            cell("InfoXPGameCell", kGameX[0], y, kBands[r].band4, kWhite);
            cell("InfoXPGameCell", kGameX[1], y, std::to_string(kBands[r].xp4), kXp);
            cell("InfoXPGameCell", kGameX[2], y, kBands[r].band1, kWhite);
            cell("InfoXPGameCell", kGameX[3], y, std::to_string(kBands[r].xp1), kXp);
        }

        // The captions of the place table end where their icons begin; the icons stand
        // where the caption of the current language ends.
        for (const bool event : {false, true}) {
            auto caption = make(WidgetSpec{kBox3.name, "", 0, kBox3.y, 0, kBox3.h, 50});
            caption->text = [&app, event] {
                return std::string(event ? tr(app, "Events (tournaments)", "Dogodki (turnirji)")
                                         : tr(app, "Monthly scale", "Mesečna lestvica"));
            };
            text(*caption, Font::Date, kCream, HAlign::Right);
            caption->step = [&app, event, c = caption.get()] {
                const int sl = slovenian(app) ? 1 : 0;
                const float iconX = event ? kEventIconX[sl] : kMonthlyIconX[sl];
                c->textX = iconX - 8;
                if (Control* icon = app.engine.findFirst(event ? kEvent48.name : kMonthly48.name))
                    icon->x = iconX;
            };
            e.add(std::move(caption));
        }
        e.add(make(kMonthly64));
        auto monthly = make(kMonthly48);
        monthly->xscale = monthly->yscale = kMonthly48.w / kMonthly64.w;
        e.add(std::move(monthly));
        e.add(make(kEvent48));

        cell("InfoXPPlaceHeading", kPlaceX[0], kPlaceHeadY, "Mesto", kHeading);
        for (int k = 1; k < 5; ++k) {
            cell("InfoXPPlaceHeading", kPlaceX[k] - 12, kPlaceHeadY, "XP", kHeading);
            // the game type of the column, type 4 first as in the game table
            auto type = make(WidgetSpec{"InfoXPPlaceGameType", "spr_InfoXPGameType",
                                        kPlaceX[k] + 10, kPlaceHeadY - 14, 28, 28, 50});
            type->frame = k % 2 ? 1 : 0;
            type->xscale = type->yscale = 28.0f / 48.0f;
            e.add(std::move(type));
        }
        for (int p = 1; p <= kPlaces; ++p) {
            const float y = kPlaceRowY + kPlaceStep * static_cast<float>(p - 1);
            cell("InfoXPPlaceCell", kPlaceX[0], y, std::to_string(p), kWhite);
            for (int k = 0; k < 4; ++k) {
                cell("InfoXPPlaceCell", kPlaceX[k + 1], y,
                     std::to_string(accounts::placeXp(p, kPlaceDivisors[k])), kXp);
            }
        }
    });
}

}  // namespace zubrel
