#include "results/ResultsDetailsRoom.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/Rooms.h"
#include "core/shell/ListRow.h"
#include "core/shell/Text.h"
#include "core/shell/Widget.h"
#include "game/GameText.h"
#include "results/DetailsLayout.h"
#include "results/ResultDetailsCell.h"
#include "results/ResultDetailsIcon.h"
#include "results/ResultDetailsStep.h"
#include "results/ResultsList.h"

namespace zubrel {
namespace {

constexpr Color kWhite{255, 255, 255}, kBlack{0, 0, 0}, kSilver{192, 192, 192};
constexpr float kNameMargin = 12;
constexpr float kPlaceSprite = 46;

std::string iconName(const char* stem, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02d", stem, n);
    return buf;
}

const ResultRecord& shown(const App& app) {
    return resultsShownRecord(app, app.results.ResultDetailsShow);
}

// The player's name, whole, in the header card.
class DetailsName final : public Widget {
  public:
    explicit DetailsName(App& app) : Widget(app, details::kName) {}
    void onDraw(Canvas& canvas) override {
        const std::string& text =
            resultsShownRecord(app_, app_.results.ResultDetailsShow).SavedName;
        canvas.drawText(text, x, y + height / 2,
                        wholeNameStyle(canvas, text, kWhite, width - kNameMargin, height));
    }
};

// The rows' names beside their icons, all at one size: the largest at which the longest
// name of either language fits the room left of the icons.
class DetailsRowNames final : public Control {
  public:
    explicit DetailsRowNames(App& app) : Control("TableResultsDetailsRowNames"), app_(app) {
        depth = details::kDepthItems;
    }
    void onDraw(Canvas& canvas) override {
        const bool four = app_.results.GameTypeForResult != 1;
        const float left = (four ? details::kSheet4X : details::kSheet1X) + details::kNameInset;
        const float right = (four ? details::kRowIconX4 : details::kRowIconX1) - details::kNameGap;
        TextStyle style = lineStyle(Font::Small, kNameInk, HAlign::Right);
        style.maxWidth = right - left;
        style.maxLines = 1;
        if (size_ == 0 || four != four_) {
            size_ = 0;
            four_ = four;
            for (int r = 0; r < 17; ++r) {
                for (bool sl : {false, true}) {
                    const std::string name = rowShortName(r, sl);
                    const float s = sharedSize(canvas, style, {name.c_str()});
                    if (s > 0 && (size_ == 0 || s < size_)) size_ = s;
                }
            }
        }
        style.maxSize = size_;
        for (int r = 0; r < 17; ++r) {
            canvas.drawText(rowShortName(app_, r), right, details::cellY(r) + details::kCellH / 2,
                            style);
        }
    }

  private:
    static constexpr Color kNameInk{40, 48, 72};
    App& app_;
    float size_ = 0;
    bool four_ = true;
};

}  // namespace

void results::arrangeDetails(App& app) {
    Engine& e = app.engine;
    const int type = app.results.GameTypeForResult == 1 ? 1 : 4;
    const bool four = type == 4;
    auto show = [&](const char* name, bool on) {
        if (Control* c = e.findFirst(name)) c->visible = on;
    };
    show(details::kPaper4.name, four);
    show(details::kTable4.name, four);
    show(details::kPaper1.name, !four);
    show(details::kTable1.name, !four);
    for (int r = 0; r < 17; ++r) {
        if (Control* c = e.findFirst(iconName("TableIconRDV", r + 1))) {
            c->x = four ? details::kRowIconX4 : details::kRowIconX1;
        }
    }
    for (int col = 0; col < 4; ++col) {
        const bool on = four || col == 1;
        if (Control* h = e.findFirst(iconName("TableIconRDH", col + 1))) {
            h->x = four ? details::cellX(type, col) + details::kHeadDx : details::kHead2X1;
            h->visible = on;
        }
        for (int r = 0; r < 17; ++r) {
            if (Control* c = e.findFirst(resultDetailsCellName(col, r))) {
                c->x = details::cellX(type, col);
                c->visible = on;
            }
        }
    }
}

void registerResultsDetailsRoom(App& app) {
    app.engine.registerRoom(rooms::resultsDetails, [&app](Engine& e) {
        app.shell.RoomName = rooms::resultsDetails;
        auto add = [&](const WidgetSpec& spec) -> Widget& {
            return e.add(std::make_unique<Widget>(app, spec));
        };
        add(details::kBackground);
        add(details::kHeaderBar);
        add(details::kCard);
        for (const WidgetSpec* s :
             {&details::kPaper4, &details::kPaper1, &details::kTable4, &details::kTable1}) {
            add(*s);
        }

        Widget& header = add(details::kHeader);
        header.text = [&app] { return std::string(tr(app, "Score", "Rezultat")); };
        header::styleTitle(header);

        // the place sits on the list's place picture: a medal for the first three
        Widget& place = add(details::kPlace);
        place.sprite = "spr_ResultPlace";
        place.xscale = place.yscale = details::kPlace.w / kPlaceSprite;
        place.pictureFrame = [&app] { return std::min(app.results.ResultDetailsShow, 3); };
        // a medal carries its own number
        place.text = [&app] {
            const int shown = app.results.ResultDetailsShow;
            return shown < 3 ? std::string() : std::to_string(shown + 1);
        };
        place.style = placeStyle(1, kBlack, details::kPlace.w);
        place.step = [&app, &place] {
            place.style = placeStyle(app.results.ResultDetailsShow + 1, kBlack, details::kPlace.w);
        };
        place.textX = details::kPlace.w / 2;
        place.textY = details::kPlace.h / 2;

        e.add(std::make_unique<DetailsName>(app));

        Widget& date = add(details::kDate);
        date.text = [&app] {
            const ResultRecord& r = shown(app);
            return r.SavedYear > 0 ? resultsDate(r) : std::string();
        };
        date.style = lineStyle(Font::Date, kSilver, HAlign::Left);
        date.textY = details::kDate.h / 2;

        Widget& result = add(details::kResult);
        result.text = [&app] { return std::to_string(shown(app).SavedResult); };
        result.style = lineStyle(Font::Result, kBlack, HAlign::Center);
        result.textX = details::kResult.w / 2;
        result.textY = details::kResult.h / 2;

        for (int col = 0; col < 4; ++col) {
            auto head = std::make_unique<ResultDetailsIcon>(iconName("TableIconRDH", col + 1),
                                                            "spr_TableIconRDH", col,
                                                            details::kHeadW, details::kHeadH);
            head->y = details::kHeadY;
            e.add(std::move(head));
        }
        for (int r = 0; r < 17; ++r) {
            auto icon = std::make_unique<ResultDetailsIcon>(iconName("TableIconRDV", r + 1),
                                                            "spr_TableIconRDV", r,
                                                            details::kRowIconW, details::kCellH);
            icon->y = details::cellY(r);
            e.add(std::move(icon));
        }
        e.add(std::make_unique<DetailsRowNames>(app));
        for (int col = 0; col < 4; ++col) {
            for (int r = 0; r < 17; ++r) e.add(std::make_unique<ResultDetailsCell>(app, col, r));
        }
        for (int k = 0; k < 4; ++k) {
            e.add(std::make_unique<ResultDetailsStep>(app, ResultDetailsStep::kInstances[k],
                                                      details::kStepX[k], details::kStepY,
                                                      details::kStepW, details::kStepH));
        }
        e.add(std::make_unique<ResultDetailsStep>(app, ResultDetailsStep::kInstances[4],
                                                  details::kCancelX, details::kCancelY,
                                                  details::kCancelSize, details::kCancelSize));
        results::arrangeDetails(app);
    });
}

}  // namespace zubrel
