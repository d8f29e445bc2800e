#include "tournaments/EventControls.h"

#include <memory>

#include "core/Rooms.h"
#include "core/shell/MenuPanel.h"
#include "core/shell/Message.h"
#include "core/shell/ShellLayout.h"
#include "core/shell/Text.h"
#include "tournaments/TournamentExchange.h"
#include "tournaments/TournamentModel.h"

namespace zubrel {
namespace {

constexpr Color kWhite{255, 255, 255}, kRed{255, 0, 0};
constexpr float kIconSpeed = 0.4f;
constexpr int kDepthPanel = shell::kDepthPanel, kDepthRow = shell::kDepthEntry;
constexpr int kDepthInk = shell::kDepthEntry - 5;

// The panel's pieces below the menu's position.
// The panel stays above the screen's middle, where a tap on the backdrop closes the menu.
constexpr float kHeaderX = 294, kHeaderDy = 36;
constexpr float kPanelX = shell::kEventsX, kPanelDy = shell::kEventsTopOffset;
constexpr float kRowX = 294, kRowDy = 70, kRowStep = 82;
constexpr float kIconX = 310, kIconDy = 80;
constexpr float kTextX = 378, kTextDy = 72;
constexpr float kTypeX = 637, kTypeDy = 108, kTypeW = 56;
// the panel's last card, under its rows
constexpr float kEntryX = 302, kEntryDy = 400;

bool menuInView(const App& app) {
    return app.shell.MenuExtY > shell::kMenuHiddenY;
}

// The active tournament follows the clock, but not once a tap has chosen where to go.
void chooseActive(App& app) {
    if (!app.engine.pendingRoom().empty()) return;
    tournaments::setActiveIndex(app);
}

bool running(const App& app, const TournamentRecord* r) {
    if (!r) return false;
    const DateTime now = tournaments::now(app);
    return r->TournamentBegin <= now && now <= r->TournamentEnd;
}

const TournamentRecord* rowRecord(const App& app, int row) {
    if (app.tournament.TournamentAI < 0) return nullptr;
    return tournamentAt(app, app.tournament.TournamentAI + row);
}

// The toolbar button: the first tournament list after the welcome screen, and an icon that
// moves while the active tournament runs.
class ToolbarGameEventN final : public Control {
  public:
    explicit ToolbarGameEventN(App& app) : Control("ToolbarGameEventN"), app_(app) {
        sprite = "spr_ToolbarGameEventN";
        x = shell::kShortcutX0 + 3 * shell::kShortcutStep;
        y = shell::kShortcutY;
        depth = shell::kDepthStripItem;
    }
    void onCreate() override {
        TournamentState& t = app_.tournament;
        t.DBTournamentRead = -1;
        t.DBTournamentPlayerRead = -1;
        t.DBTournamentJoin = -1;
        t.DBTournamentGameStart = -1;
        if (t.FirstStartForTournament == 1 || app_.game.GameStart == 1) {
            tournaments::requestList(app_);
            t.FirstStartForTournament = 0;
        }
    }
    void onStep() override {
        chooseActive(app_);
        tournaments::updateStatus(app_);
        speed = running(app_, tournamentAt(app_, app_.tournament.TournamentAI)) ? kIconSpeed : 0;
    }
    bool onForesee() override {
        speed = running(app_, tournamentAt(app_, tournamentActiveNow(app_))) ? kIconSpeed : 0;
        return true;
    }
    bool onRelease(float, float) override {
        tournaments::openFromGame(app_, 0);
        return false;
    }

  private:
    App& app_;
};

// Every piece of the menu's tournament side rides on the menu's position.
class MenuRider : public Control {
  public:
    MenuRider(App& app, const char* name, float px, float dy, int row)
        : Control(name), app_(app), dx_(px), dy_(dy), row_(row) {
        index = row;
    }
    void onCreate() override { place(); }
    // In view, some draw the active tournament, which drawing chooses: those are left out.
    bool onForesee() override {
        if (menuSliding(app_.shell)) return false;
        place();
        return !visible;
    }
    void onStep() override {
        if (closeAfterTaps_) {
            closeAfterTaps_ = false;
            app_.shell.MenuExt = 0;
        }
        place();
    }

  protected:
    void place() {
        x = dx_;
        y = static_cast<float>(app_.shell.MenuExtY) + dy_ +
            kRowStep * static_cast<float>(std::max(row_, 0));
        visible = menuInView(app_);
    }
    void open(int offset) {
        // sliding, a row may pass under the pointer on its way: it takes no tap then
        if (!menuFullyOpen(app_.shell)) return;
        if (tournaments::openFromGame(app_, offset)) closeAfterTaps_ = true;
    }
    App& app_;
    float dx_, dy_;
    int row_;
    bool closeAfterTaps_ = false;
};

class EventsHeader final : public MenuRider {
  public:
    explicit EventsHeader(App& app)
        : MenuRider(app, "ToolbarExtEventsToolbar", kHeaderX, kHeaderDy, -1) {
        depth = kDepthInk;
    }
    void onDraw(Canvas& canvas) override {
        // on the panel's own sheet, above its rows
        canvas.drawText(tr(app_, "Events", "Dogodki"), x, y,
                        lineStyle(Font::Title, app_.shell.ColorText));
    }
};

class EventsPanel final : public MenuRider {
  public:
    explicit EventsPanel(App& app)
        : MenuRider(app, "backgroundToolbarExtEvents", kPanelX, kPanelDy, -1) {
        sprite = "spr_ToolbarExtEvents";
        depth = kDepthPanel;
    }
    // A list to choose in: a tap on it keeps the menu open, and on its way shut it still
    // holds the taps from the screen under it.
    bool covers(float px, float py) const override {
        return visible && engine().hits(*this, px, py);
    }
};

class EventRow final : public MenuRider {
  public:
    enum class Part { Background, Icon, Text, GameType };
    EventRow(App& app, Part part, const char* name, float px, float dy, int row)
        : MenuRider(app, name, px, dy, row), part_(part) {
        depth = part == Part::Background ? kDepthRow : kDepthInk;
        if (part == Part::Background) sprite = "spr_ToolbarBackgroundEventOne";
        if (part == Part::Icon) sprite = "spr_ToolbarEventIcon";
        if (part == Part::GameType) sprite = "spr_ToolbarEventGameType";
        if (part == Part::Text) width = height = 1;
    }
    void onStep() override {
        MenuRider::onStep();
        if (part_ == Part::Icon) tournaments::setEventIcon(app_, *this, row_);
    }
    void onDraw(Canvas& canvas) override {
        switch (part_) {
            case Part::Background:
                // a row past the list's end is not drawn: only the first says the list is empty
                if (rowRecord(app_, row_) || row_ == 0) drawSelf(canvas);
                return;
            case Part::Icon:
                if (rowRecord(app_, row_)) drawSelf(canvas);
                return;
            case Part::Text:
                tournaments::drawEventText(app_, canvas, row_, x, y);
                return;
            case Part::GameType:
                tournaments::drawEventGameType(app_, canvas, row_, x, y);
                return;
        }
    }
    bool onRelease(float, float) override {
        if (part_ != Part::Background) return false;
        open(row_);
        return true;
    }

  private:
    Part part_;
};

// The menu's tournament entry with the active tournament's time line.
class ToolbarGameTournament final : public MenuRider {
  public:
    explicit ToolbarGameTournament(App& app)
        : MenuRider(app, "ToolbarGameTournament", kEntryX, kEntryDy, -1) {
        sprite = "spr_MenuToolbarGameTournament";
        depth = kDepthRow;
    }
    void onDraw(Canvas& canvas) override {
        drawSelf(canvas);
        chooseActive(app_);
        const TournamentRecord* r = tournamentAt(app_, app_.tournament.TournamentAI);
        const Color ink = app_.shell.ColorText;
        TextStyle s = lineStyle(Font::ToolbarLarge, ink);
        s.maxWidth = width - 105;
        if (!r) {
            canvas.drawText(tr(app_, "Tournaments", "Turnirji"), x + 95, y + 42, s);
            return;
        }
        const TournamentTimeLine line = tournamentTimeLine(app_, *r);
        canvas.drawText(line.label, x + 95, y + 26, s);
        s.font = Font::ToolbarSmall;
        s.color = line.red ? kRed : ink;
        canvas.drawText(line.time, x + 95, y + 62, s);
    }
    bool onRelease(float, float) override {
        open(0);
        // open, it keeps the tap from the backdrop; on its way shut it lets it through
        return app_.shell.MenuExt == 1;
    }
};

}  // namespace

bool tournaments::openFromGame(App& app, int offset) {
    if (app.shell.DialogMessage != -1 || app.game.DiceRolling != 0) return false;
    if (!app.pf.network.present()) {
        core::showNotice(app, "No internet connection");
        return false;
    }
    TournamentState& t = app.tournament;
    if (app.player.PlayerName == "NR" || t.TournamentAI < 0) return false;
    if (!tournamentAt(app, t.TournamentAI + offset)) return false;
    if (!app.engine.hasRoom(rooms::tournament)) return false;
    app.results.ResultFromGame = 1;
    app.results.roomResults = rooms::tournament;
    t.TournamentI = t.TournamentAI + offset;
    app.engine.gotoRoom(rooms::tournament);
    return true;
}

void tournaments::drawEventText(App& app, Canvas& canvas, int row, float x, float y) {
    chooseActive(app);
    const TournamentRecord* r = rowRecord(app, row);
    TextStyle name = lineStyle(Font::ToolbarLarge, kWhite);
    name.vcenter = false;
    name.maxWidth = kTypeX - kTextX - 20;
    if (!r) {
        // an empty list says so in its first row, across the row where a cup and a type would
        // stand, rather than showing four blank ones
        if (row != 0) return;
        const float left = kIconX - kTextX;
        name.maxWidth = kTypeX + kTypeW - kIconX;
        canvas.drawText(tr(app, "No tournaments now", "Trenutno ni turnirjev"), x + left, y + 8,
                        name);
        TextStyle hint = name;
        hint.font = Font::ToolbarSmall;
        canvas.drawText(tr(app, "New ones show here", "Novi se pokažejo tukaj"), x + left, y + 44,
                        hint);
        return;
    }
    canvas.drawText(r->TournamentName, x + 8, y + 6, name);
    const TournamentTimeLine line = tournamentTimeLine(app, *r);
    TextStyle time = name;
    time.font = Font::ToolbarSmall;
    time.color = line.red ? kRed : kWhite;
    canvas.drawText(line.label + " " + line.time, x + 8, y + 44, time);
}

void tournaments::drawEventGameType(App& app, Canvas& canvas, int row, float x, float y) {
    chooseActive(app);
    const TournamentRecord* r = rowRecord(app, row);
    if (!r) return;
    canvas.drawSprite("spr_ToolbarEventGameType", r->TournamentType == 4 ? 1 : 0, x, y - 28);
}

void tournaments::setEventIcon(App& app, Control& icon, int row) {
    icon.speed = running(app, rowRecord(app, row)) ? kIconSpeed : 0;
}

void addEventControls(App& app, Engine& e) {
    e.add(std::make_unique<ToolbarGameEventN>(app));
    e.add(std::make_unique<EventsPanel>(app));
    e.add(std::make_unique<EventsHeader>(app));
    using P = EventRow::Part;
    static const char* kBack[4] = {"ToolbarBackgroundEventOne", "ToolbarBackgroundEventOne1",
                                   "ToolbarBackgroundEventOne2", "ToolbarBackgroundEventOne3"};
    static const char* kIcon[4] = {"ToolbarEventIcon", "ToolbarEventIcon1", "ToolbarEventIcon2",
                                   "ToolbarEventIcon3"};
    static const char* kText[4] = {"ToolbarEventText", "ToolbarEventText1", "ToolbarEventText2",
                                   "ToolbarEventText3"};
    static const char* kType[4] = {"ToolbarEventGameType", "ToolbarEventGameType1",
                                   "ToolbarEventGameType2", "ToolbarEventGameType3"};
    for (int k = 0; k < 4; ++k) {
        e.add(std::make_unique<EventRow>(app, P::Background, kBack[k], kRowX, kRowDy, k));
        e.add(std::make_unique<EventRow>(app, P::Icon, kIcon[k], kIconX, kIconDy, k));
        e.add(std::make_unique<EventRow>(app, P::Text, kText[k], kTextX, kTextDy, k));
        e.add(std::make_unique<EventRow>(app, P::GameType, kType[k], kTypeX, kTypeDy, k));
    }
    e.add(std::make_unique<ToolbarGameTournament>(app));
}

}  // namespace zubrel
