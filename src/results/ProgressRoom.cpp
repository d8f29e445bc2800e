#include "results/ProgressRoom.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/Rooms.h"
#include "core/shell/Text.h"
#include "core/shell/WaitingSign.h"
#include "core/shell/Widget.h"
#include "net/Refresh.h"
#include "results/ProgressChart.h"
#include "results/ProgressLayout.h"
#include "results/ProgressLoad.h"
#include "results/ProgressPaint.h"
#include "results/ResultsList.h"

namespace zubrel {
namespace {

using progress::Card;

constexpr Color kWhite{255, 255, 255}, kNavyInk{40, 60, 120}, kNote{255, 236, 170};
constexpr Color kSoftInk{84, 92, 110};

// The chart of the games as they stand, worked out again only when they change.
class ChartCache {
  public:
    explicit ChartCache(const App& app) : app_(app) {}
    const ProgressChart& get() {
        if (version_ != app_.results.ProgressVersion) {
            chart_ = progressChart(app_.results.ProgressGames);
            version_ = app_.results.ProgressVersion;
        }
        return chart_;
    }

  private:
    const App& app_;
    int version_ = -1;
    ProgressChart chart_;
};
using SharedChart = std::shared_ptr<ChartCache>;

bool loading(const App& app) {
    return app.results.ProgressOnline == 1;
}

std::string dateOf(const ResultRecord& r) {
    return resultsDate(r);
}

std::string monthText(int year, int month) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d/%d", month, year);
    return buf;
}

// Games, average and best, side by side.
class ProgressFigures final : public Widget {
  public:
    ProgressFigures(App& app, SharedChart chart)
        : Widget(app, progress::kFigures), chart_(std::move(chart)) {}
    void onDraw(Canvas& canvas) override {
        drawSelf(canvas);
        const ProgressChart& c = chart_->get();
        const char* labels[3] = {tr(app_, "Games", "Igre"), tr(app_, "Average", "Povprečje"),
                                 tr(app_, "Best", "Najboljša")};
        std::string values[3] = {std::to_string(c.points.size()), "–", "–"};
        if (!c.empty()) {
            values[1] = std::to_string(static_cast<long>(std::lround(c.average.back())));
            values[2] = std::to_string(c.points[static_cast<std::size_t>(c.best)]);
        }
        const float third = width / 3;
        for (int i = 0; i < 3; ++i) {
            const float cx = x + third * (static_cast<float>(i) + 0.5f);
            canvas.drawText(labels[i], cx, progress::kFigureLabelY,
                            lineStyle(Font::Small, kNote, HAlign::Center));
            canvas.drawText(values[i], cx, progress::kFigureValueY,
                            lineStyle(Font::ToolbarLarge, kWhite, HAlign::Center));
        }
    }

  private:
    SharedChart chart_;
};

// Whose games, of which type, and where they come from.
std::string sourceText(const App& app) {
    const ResultsState& r = app.results;
    const std::string type = std::to_string(r.ProgressGameType);
    std::string whose =
        app.player.PlayerName + " · " + tr(app, "games of type ", "igre vrste ") + type + "#";
    if (app.player.PlayerZPN <= 0) {
        return whose + tr(app, "On this device. Register to keep your games on the service.",
                          "Na tej napravi. Registriraj se in igre bodo na strežniku.");
    }
    switch (r.ProgressOnline) {
        case 1:
            if (r.ProgressYear == 0) {
                return whose + tr(app, "Asking the service for your games…",
                                  "Strežnik sprašujem po tvojih igrah …");
            }
            return whose + tr(app, "Asking the service for ", "Strežnik sprašujem za ") +
                   monthText(r.ProgressYear, r.ProgressMonth) + " …";
        case 2:
            return whose +
                   tr(app, "On this device and on the service", "Na tej napravi in na strežniku");
        case 3:
            return whose + tr(app, "The service did not answer: this device's games only",
                              "Strežnik ni odgovoril: le igre te naprave");
        default:
            return whose + tr(app, "On this device; online, the service's games join them",
                              "Na tej napravi; s povezavo se pridružijo igre s strežnika");
    }
}

// One of the two cards: the painted sheet and lines, then its texts.
class ProgressCard final : public Control {
  public:
    enum class Kind { OverTime, Bands };
    ProgressCard(App& app, SharedChart chart, Kind kind)
        : Control(kind == Kind::OverTime ? "ProgressChartOverTime" : "ProgressChartBands"),
          app_(app),
          chart_(std::move(chart)),
          kind_(kind),
          card_(kind == Kind::OverTime ? progress::kOverTime : progress::kBands) {
        x = card_.x;
        y = card_.y;
        width = card_.w;
        height = card_.h;
        depth = progress::kDepthCards;
    }
    // The over-time card stays with no games, to hold the note on what to do.
    void onStep() override {
        visible = kind_ == Kind::OverTime || !app_.results.ProgressGames.empty();
    }
    void onCreate() override { onStep(); }
    void onDraw(Canvas& canvas) override {
        const ProgressChart& c = chart_->get();
        const unsigned version = static_cast<unsigned>(app_.results.ProgressVersion);
        const Card card = card_;
        if (kind_ == Kind::OverTime) {
            canvas.drawPainted(name(), version, static_cast<int>(card.w), static_cast<int>(card.h),
                               x, y,
                               [&c, card](cairo_t* cr) { paintProgressOverTime(cr, card, c); });
            drawOverTimeTexts(canvas, c);
        } else {
            canvas.drawPainted(name(), version, static_cast<int>(card.w), static_cast<int>(card.h),
                               x, y, [&c, card](cairo_t* cr) { paintProgressBands(cr, card, c); });
            drawBandTexts(canvas, c);
        }
    }

  private:
    void title(Canvas& canvas, const char* en, const char* sl) {
        canvas.drawText(tr(app_, en, sl), x + progress::kCardTitleX, y + progress::kCardTitleY,
                        lineStyle(Font::ToolbarSmall, kNavyInk));
    }
    void drawOverTimeTexts(Canvas& canvas, const ProgressChart& c) {
        title(canvas, "Results over time", "Rezultati skozi čas");
        if (c.empty()) return;
        const char* legend[3] = {tr(app_, "Game", "Igra"), tr(app_, "Average", "Povprečje"),
                                 tr(app_, "Best", "Najboljša")};
        for (int i = 0; i < 3; ++i) {
            canvas.drawText(legend[i], x + kLegendX[i] + 32, y + kLegendY,
                            lineStyle(Font::Date, kSoftInk));
        }
        for (int v = c.axisMin; v <= c.axisMax; v += c.axisStep) {
            canvas.drawText(std::to_string(v), x + card_.plotX0 - 10, y + progressY(card_, c, v),
                            lineStyle(Font::Date, kSoftInk, HAlign::Right));
        }
        const int n = static_cast<int>(c.points.size());
        const float below = y + card_.plotY1 + progress::kAxisLabelDy;
        canvas.drawText(dateOf(*c.games.front()), x + card_.plotX0, below,
                        lineStyle(Font::Date, kSoftInk));
        if (n > 1) {
            canvas.drawText(dateOf(*c.games.back()), x + card_.plotX1, below,
                            lineStyle(Font::Date, kSoftInk, HAlign::Right));
        }
        // the best result over its star, kept inside the plot
        const float bx = x + progressX(card_, c.best, n);
        const float by = y + progressY(card_, c, c.points[static_cast<std::size_t>(c.best)]);
        const float labelY = by - 28 < y + card_.plotY0 - 8 ? by + 28 : by - 28;
        canvas.drawText(std::to_string(c.points[static_cast<std::size_t>(c.best)]), bx, labelY,
                        lineStyle(Font::Date, kNavyInk, HAlign::Center));
    }
    void drawBandTexts(Canvas& canvas, const ProgressChart& c) {
        title(canvas, "Results in bands", "Rezultati po razredih");
        if (c.empty()) return;
        const std::string note = std::string(tr(app_, "bands of ", "razredi po ")) +
                                 std::to_string(c.bandWidth) + tr(app_, " points", " točk");
        canvas.drawText(note, x + progress::kCardTitleX, y + kLegendY,
                        lineStyle(Font::Date, kSoftInk));
        const int n = static_cast<int>(c.bands.size());
        for (int i = 0; i < n; ++i) {
            const ProgressBand& b = c.bands[static_cast<std::size_t>(i)];
            if (b.count == 0) continue;
            const float cx = x + (progressBandX(card_, c, i) + progressBandX(card_, c, i + 1)) / 2;
            canvas.drawText(std::to_string(b.count), cx, y + progressBarTop(card_, c, b.count) - 14,
                            lineStyle(Font::Date, kNavyInk, HAlign::Center));
        }
        for (int i = 0; i <= n; ++i) {
            canvas.drawText(std::to_string(c.bands.front().from + i * c.bandWidth),
                            x + progressBandX(card_, c, i),
                            y + card_.plotY1 + progress::kAxisLabelDy,
                            lineStyle(Font::Date, kSoftInk, HAlign::Center));
        }
    }

    App& app_;
    SharedChart chart_;
    Kind kind_;
    Card card_;
};

void reload(App& app) {
    app.shell.Waiting = 0;
    results::loadProgress(app, app.engine.findFirst(progress::kHeader.name));
}

}  // namespace

void registerProgressRoom(App& app) {
    app.engine.registerRoom(rooms::progress, [&app](Engine& e) {
        app.shell.RoomName = rooms::progress;
        auto chart = std::make_shared<ChartCache>(app);
        e.add(std::make_unique<Widget>(app, progress::kBackground));
        e.add(std::make_unique<Widget>(app, progress::kTop));
        e.add(std::make_unique<Widget>(app, progress::kHeaderBar));
        e.add(std::make_unique<header::WaitingTitle>(app, progress::kHeader, "Progress", "Napredek",
                                                     net::showWaiting));

        auto cancel = std::make_unique<Widget>(app, progress::kCancel);
        cancel->tap = [&app] {
            app.shell.Waiting = 0;
            app.results.DBProgressRead = -1;
            app.engine.gotoRoom(rooms::results);
        };
        e.add(std::move(cancel));
        for (const auto* spec : {&progress::kType1, &progress::kType4}) {
            const int type = spec == &progress::kType1 ? 1 : 4;
            auto button = std::make_unique<Widget>(app, *spec);
            button->pictureFrame = [&app, type] {
                return app.results.ProgressGameType == type ? 1 : 0;
            };
            button->text = [type] { return std::to_string(type); };
            button->textColor = [&app, type] {
                return app.results.ProgressGameType == type ? kWhite : kNavyInk;
            };
            button->style = lineStyle(Font::Title, kNavyInk, HAlign::Center);
            button->textX = spec->w / 2;
            button->textY = (spec->h - 8) / 2;
            button->tap = [&app, type] {
                if (app.results.ProgressGameType == type) return;
                app.results.ProgressGameType = type;
                reload(app);
            };
            e.add(std::move(button));
        }

        e.add(std::make_unique<ProgressFigures>(app, chart));
        auto source = std::make_unique<Widget>(app, progress::kSource);
        source->text = [&app] { return sourceText(app); };
        source->style = lineStyle(Font::Small, kNote, HAlign::Center);
        source->textX = progress::kSource.w / 2;
        source->textY = progress::kSource.h / 2;
        e.add(std::move(source));

        e.add(std::make_unique<ProgressCard>(app, chart, ProgressCard::Kind::OverTime));
        e.add(std::make_unique<ProgressCard>(app, chart, ProgressCard::Kind::Bands));

        auto empty = std::make_unique<Widget>(app, progress::kEmpty);
        empty->shown = [&app] { return app.results.ProgressGames.empty() && !loading(app); };
        empty->text = [&app] {
            const std::string t = std::to_string(app.results.ProgressGameType);
            return std::string(tr(app, "No games of type ", "Še ni iger vrste ")) + t +
                   tr(app, " yet", "");
        };
        empty->style = lineStyle(Font::ToolbarLarge, kNavyInk, HAlign::Center);
        empty->textX = progress::kEmpty.w / 2;
        empty->textY = 40;
        e.add(std::move(empty));
        auto what = std::make_unique<Widget>(app, progress::kEmptyWhat);
        what->shown = [&app] { return app.results.ProgressGames.empty() && !loading(app); };
        what->text = [&app] {
            const std::string t = std::to_string(app.results.ProgressGameType);
            return std::string(tr(app, "Play a game of type ", "Odigraj igro vrste ")) + t +
                   tr(app,
                      " to its end and save it:#every game you finish shows here,#with your "
                      "average and your best.",
                      " do konca in jo shrani:#vsaka končana igra se pokaže tukaj,#s tvojim "
                      "povprečjem in najboljšo igro.");
        };
        what->style = lineStyle(Font::ToolbarSmall, kSoftInk, HAlign::Center);
        what->textX = progress::kEmpty.w / 2;
        what->textY = 140;
        e.add(std::move(what));
        e.add(std::make_unique<WaitingSign>(app));

        reload(app);
    });
}

}  // namespace zubrel
