#include "tournaments/TournamentDialog.h"

#include <memory>

#include "core/shell/Text.h"
#include "messages/DialogLayout.h"
#include "tournaments/TournamentExchange.h"
#include "tournaments/TournamentModel.h"

namespace zubrel {
namespace {

constexpr Color kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0}, kDarkGrey{64, 64, 64};
constexpr float kOut = -4000;
constexpr float kCardX = 80, kCardY = dialog::kTournamentY + 140, kCardW = 560, kCardH = 220;
// the line under the card that says what a tap on it does
constexpr float kHintY = kCardY + kCardH + 70;
constexpr float kCaptionX = 360, kGamesRightX = kCardX + 270 + 82 - 12;
constexpr float kRow[3] = {44, 102, 156};
constexpr int kDepth = dialog::kDepthInk - 2;
// the tournament's button, left of "Just for fun"; its words right of its cup
constexpr float kButtonX = 40, kButtonY = 820, kButtonW = 310, kButtonH = 90, kButtonTextX = 76;

bool open(const App& app) {
    return app.shell.DialogMessage == 1;
}

const TournamentRecord* offered(const App& app) {
    return tournamentAt(app, app.tournament.TournamentIForGame);
}

int offeredStatus(const App& app) {
    const TournamentRecord* r = offered(app);
    return r ? r->TournamentStatus : 0;
}

// What plays the game for the tournament: the card and the button beside "Just for fun".
// In place while the dialog is open, grey while the tournament does not run; a tap sends the
// game start.
class DialogPlayForTournament : public Control {
  public:
    DialogPlayForTournament(App& app, const char* name, const char* strip, float px, float py,
                            float w, float h)
        : Control(name), app_(app), px_(px), py_(py) {
        sprite = strip;
        width = w;
        height = h;
        depth = kDepth + 1;
    }
    void onStep() override {
        visible = open(app_);
        x = visible ? px_ : kOut;
        y = visible ? py_ : kOut;
        frame = offeredStatus(app_) == 1 ? 0 : 1;
    }
    // Open, it follows the status a step sets: left out then.
    bool onForesee() override {
        if (open(app_)) return false;
        visible = false;
        x = y = kOut;
        return true;
    }
    bool onRelease(float, float) override {
        if (!open(app_) || offeredStatus(app_) != 1) return false;
        tournaments::requestGameStart(app_, app_.tournament.TournamentIForGame,
                                      app_.player.PlayerZPN);
        return true;
    }

  protected:
    App& app_;

  private:
    float px_, py_;
};

// The card: applies the status rules and shows the labels.
class DialogMessageNewForTournament final : public DialogPlayForTournament {
  public:
    explicit DialogMessageNewForTournament(App& app)
        : DialogPlayForTournament(app, "DialogMessageNewForTournament", "spr_DialogTournamentCard",
                                  kCardX, kCardY, kCardW, kCardH) {}
    void onStep() override {
        tournaments::updateStatus(app_);
        DialogPlayForTournament::onStep();
    }
    void onDraw(Canvas& canvas) override {
        drawSelf(canvas);
        if (!offered(app_)) return;
        const int st = offeredStatus(app_);
        const TextStyle s = lineStyle(Font::ToolbarSmall, st == 1 ? kBlack : kDarkGrey);
        const char* status = st == 0   ? tr(app_, "Start in", "Štart čez")
                             : st == 1 ? tr(app_, "Ends in", "Konec čez")
                                       : tr(app_, "Finished", "Končan");
        canvas.drawText(tr(app_, "Tournament", "Turnir"), x + 106, y + kRow[0], s);
        canvas.drawText(status, x + 106, y + kRow[1], s);
        canvas.drawText(tr(app_, "Games left", "Iger še"), x + 106, y + kRow[2], s);
        if (st != 1) return;
        TextStyle hint = lineStyle(Font::ToolbarSmall, app_.shell.ColorText, HAlign::Center);
        hint.maxWidth = kCardW;
        hint.maxLines = 2;
        canvas.drawText(tr(app_, "Tap the card or the tournament's button to play for it",
                           "Tapni kartico ali gumb turnirja in igra šteje zanj"),
                        x + kCardW / 2, kHintY, hint);
    }
};

// The button beside "Just for fun" that plays the game for the tournament, as a tap on the
// card does; grey while the tournament does not run.
class DialogTournamentButton final : public DialogPlayForTournament {
  public:
    explicit DialogTournamentButton(App& app)
        : DialogPlayForTournament(app, "DialogMessageNewForTournamentButton",
                                  "spr_DialogButtonTournament", kButtonX, kButtonY, kButtonW,
                                  kButtonH) {}
    void onDraw(Canvas& canvas) override {
        drawSelf(canvas);
        const bool on = offeredStatus(app_) == 1;
        TextStyle s = lineStyle(Font::Dialog, on ? kWhite : kDarkGrey, HAlign::Center);
        s.maxWidth = kButtonW - kButtonTextX - 10;
        s.maxLines = 2;
        canvas.drawText(tr(app_, "For the tournament", "Za turnir"),
                        x + kButtonTextX + s.maxWidth / 2, y + kButtonH / 2, s);
    }
};

class DialogCaption final : public Control {
  public:
    enum class Kind { Name, Time, GamesLeft };
    DialogCaption(App& app, const char* name, Kind kind) : Control(name), app_(app), kind_(kind) {
        depth = kDepth;
        width = height = 1;
    }
    void onStep() override {
        visible = open(app_) && offered(app_);
        x = visible ? (kind_ == Kind::GamesLeft ? kGamesRightX : kCaptionX) : kOut;
        y = visible ? kCardY + kRow[kind_ == Kind::Name ? 0 : kind_ == Kind::Time ? 1 : 2] : kOut;
    }
    bool onForesee() override {
        onStep();  // only where it shows
        return true;
    }
    void onDraw(Canvas& canvas) override {
        const TournamentRecord* r = offered(app_);
        if (!r) return;
        const bool on = r->TournamentStatus == 1;
        TextStyle s = lineStyle(Font::ToolbarSmall, on ? kWhite : app_.shell.ColorTextDisabled);
        std::string text;
        switch (kind_) {
            case Kind::Name:
                text = r->TournamentName;
                s.maxWidth = kCardX + kCardW - kCaptionX - 24;
                s.maxLines = 2;  // a long name wraps in its pill rather than being cut
                break;
            case Kind::Time: {
                const TournamentTimeLine line = tournamentTimeLine(app_, *r);
                text = line.time;
                if (line.red) {
                    // the card's pill turns light under the red time
                    s.color = kRed;
                    canvas.drawSprite("spr_TournamentPill", 1, x - 10, y - 20, 1.2f, 1);
                }
                break;
            }
            case Kind::GamesLeft: {
                const TournamentState& t = app_.tournament;
                const int j = tournamentEntryFor(t, t.TournamentIForGame);
                text = j == -1 ? "0"
                               : std::to_string(t.TournamentPlayer[static_cast<std::size_t>(j)]
                                                    .TournamentPlayerGamesLeft);
                s.align = HAlign::Right;
                break;
            }
        }
        canvas.drawText(text, x + (kind_ == Kind::GamesLeft ? 0 : 8), y, s);
    }

  private:
    App& app_;
    Kind kind_;
};

}  // namespace

void addTournamentDialog(App& app, Engine& e) {
    e.add(std::make_unique<DialogMessageNewForTournament>(app));
    e.add(std::make_unique<DialogTournamentButton>(app));
    using K = DialogCaption::Kind;
    e.add(std::make_unique<DialogCaption>(app, "DialogMessageTournamentCaptionName", K::Name));
    e.add(std::make_unique<DialogCaption>(app, "DialogMessageTournamentCaptionTime", K::Time));
    e.add(std::make_unique<DialogCaption>(app, "DialogMessageTournamentCaptionGamesLeft",
                                          K::GamesLeft));
}

}  // namespace zubrel
