#include "accounts/GameSaveRoom.h"

#include <memory>

#include "accounts/LoginButton.h"
#include "accounts/Players.h"
#include "core/Rooms.h"
#include "core/shell/Message.h"
#include "core/shell/Text.h"
#include "core/shell/Widget.h"
#include "game/GameReview.h"
#include "game/RunningGame.h"
#include "net/GameSaveResponse.h"
#include "net/ResultsSync.h"
#include "platform/Keys.h"
#include "storage/LocalResults.h"

namespace zubrel {
namespace {

constexpr int kRows = PlayerState::kOthers;
constexpr float kPanelFullH = kRows * GameSaveLayout::kRowH + 12;
constexpr Color kPaperInk{64, 64, 64};
constexpr Color kWhite{255, 255, 255};

// The screen's layout table.
constexpr WidgetSpec kBackground{
    "BackgroundGameSave1", "spr_GameSaveBackground", 0, 0, 720, 1280, 100};
constexpr WidgetSpec kHeader{"GameSaveHeaderText", "", 0, 96, 720, 80, 50};
constexpr WidgetSpec kPlayer{"GameSavePlayer", "spr_GameSaveRow", 60, 236, 600, 54, 50};
constexpr WidgetSpec kResultLabel{"GameSaveResultLabel", "", 0, 322, 720, 40, 50};
constexpr WidgetSpec kResult{"GameSaveResult", "", 0, 346, 720, 100, 50};
constexpr WidgetSpec kSave{"GameSaveBSave", "spr_GameSaveButton", 180, 470, 360, 110, 50};
constexpr WidgetSpec kOther{"GameSaveOtherPlayer", "", 60, 630, 600, 44, 50};
constexpr WidgetSpec kPanel{
    "GameSaveOtherPlayerGrey", "spr_GameSavePanel", 54, 694, 612, kPanelFullH, 60};
constexpr WidgetSpec kRow{"GameSaveOP", "spr_GameSaveRow",         60, GameSaveLayout::kRowsTop,
                          600,          GameSaveLayout::kRowH - 4, 50};
constexpr WidgetSpec kRegister{
    "GameSaveButtonPlayerRegister", "spr_ShellButton", 180, 0, 360, 66, 50};
constexpr WidgetSpec kLogin{"GameSaveButtonPlayerLogin", "spr_ShellButton", 180, 0, 360, 66, 50};

int filledOthers(const App& app) {
    int n = 0;
    for (const OtherPlayer& o : app.player.PlayersOther) n += o.PlayersOtherID != 0 ? 1 : 0;
    return n;
}

bool tournament(const App& app) {
    return app.tournament.TournamentPlay == 1;
}

std::unique_ptr<Widget> make(App& app, const WidgetSpec& spec) {
    return std::make_unique<Widget>(app, spec);
}

}  // namespace

void accounts::layOutSaveRows(App& app) {
    Engine& e = app.engine;
    const int count = filledOthers(app);
    const bool hidden = tournament(app);
    for (Control* row : e.find(kRow.name)) {
        row->visible =
            !hidden &&
            app.player.PlayersOther[static_cast<std::size_t>(row->index)].PlayersOtherID != 0;
    }
    const float reg = count == 0 ? GameSaveLayout::kRegisterAlone
                                 : GameSaveLayout::kRowsTop + GameSaveLayout::kRowH * count;
    if (Control* c = e.findFirst(kRegister.name)) {
        c->y = reg;
        c->visible = !hidden;
    }
    if (Control* c = e.findFirst(kLogin.name)) {
        c->y = reg + GameSaveLayout::kLoginBelowRegister;
        c->visible = !hidden;
    }
    if (Control* c = e.findFirst(kPanel.name)) {
        c->visible = !hidden && count > 0;
        // The band ends 2 pixels over the Register button: stretched by the rows and a
        // twentieth of a row per empty place, as it once was, it ran under the button.
        c->height = reg - 2 - kPanel.y;
        c->yscale = c->height / kPanelFullH;
    }
    if (Control* c = e.findFirst(kOther.name)) c->visible = !hidden;
}

void gameSaveSave(App& app) {
    if (app.game.SaveGameDBEnable != 1) return;
    app.game.SaveGameDBEnable = 0;
    if (!storage::rankFinishedGame(app)) {
        core::showNotice(app, app.player.PlayerZPN > 0 ? "Not among the 100 best, waiting"
                                                       : "Not among the 100 best");
    }
    net::rememberTournamentUpload(app);
    app.game.GameSaved = 1;
    game::forgetRunningGame(app);
    if (app.pf.network.present() && app.player.PlayerZPN != -1) net::syncResults(app);
    app.game.UndoEnable = 0;
    app.results.ResultFromGame = 1;
    app.engine.gotoRoom(rooms::game);
    app.game.GameStart = 0;
}

void registerGameSaveRoom(App& app) {
    app.engine.registerRoom(rooms::gameSave, [&app](Engine& e) {
        app.shell.RoomName = rooms::gameSave;
        // The rows follow the list every frame, also after a pick that pushes nobody.
        auto background = make(app, kBackground);
        background->step = [&app] { accounts::layOutSaveRows(app); };
        e.add(std::move(background));

        auto header = make(app, kHeader);
        header->text = [&app] { return std::string(tr(app, "Save Game", "Shrani igro")); };
        header->style = lineStyle(Font::Title, kWhite, HAlign::Center);
        header->textX = 360;
        header->textY = 40;
        e.add(std::move(header));

        auto player = make(app, kPlayer);
        player->text = [&app] { return " " + app.player.PlayerName; };
        player->style = lineStyle(Font::Table, kPaperInk, HAlign::Left);
        player->style.maxWidth = kPlayer.w - 32;
        player->textX = 16;
        player->textY = 27;
        e.add(std::move(player));

        auto label = make(app, kResultLabel);
        label->text = [&app] { return std::string(tr(app, "Your score", "Tvoj rezultat")); };
        label->style = lineStyle(Font::Small, kPaperInk, HAlign::Center);
        label->textX = 360;
        label->textY = 20;
        e.add(std::move(label));

        auto result = make(app, kResult);
        result->text = [&app] { return std::to_string(app.game.Result); };
        result->style = lineStyle(Font::Result, kPaperInk, HAlign::Center);
        result->textX = 360;
        result->textY = 50;
        e.add(std::move(result));

        auto save = make(app, kSave);
        save->pictureFrame = [&app] { return app.game.SaveGameDBEnable == 1 ? 1 : 0; };
        save->text = [&app] { return std::string(tr(app, "Save", "Shrani")); };
        save->style = lineStyle(Font::Title, kWhite, HAlign::Center);
        save->textX = kSave.w / 2;
        save->textY = kSave.h / 2;
        save->tap = [&app] { gameSaveSave(app); };
        save->key = [&app](int code) {
            if (code == keys::Enter) app.engine.tapFromKey(kSave.name);
        };
        save->textColor = [&app] {
            return app.game.SaveGameDBEnable == 1 ? kWhite : app.shell.ColorTextDisabled;
        };
        e.add(std::move(save));

        auto other = make(app, kOther);
        other->text = [&app] { return std::string(tr(app, " Other player", " Drug igralec")); };
        other->style = lineStyle(Font::ToolbarLarge, kWhite, HAlign::Left);
        other->textY = 22;
        e.add(std::move(other));

        e.add(make(app, kPanel));
        e.add(std::make_unique<GameReview>(app));

        for (int i = 0; i < kRows; ++i) {
            auto row = make(app, kRow);
            row->index = i;
            row->y = GameSaveLayout::kRowsTop + GameSaveLayout::kRowH * static_cast<float>(i);
            row->text = [&app, i] {
                return " " + app.player.PlayersOther[static_cast<std::size_t>(i)].PlayersOtherName;
            };
            row->style = lineStyle(Font::Table, kPaperInk, HAlign::Left);
            row->style.maxWidth = kRow.w - 32;
            row->textX = 16;
            row->textY = (GameSaveLayout::kRowH - 4) / 2;
            row->tap = [&app, i] {
                if (app.player.PlayersOther[static_cast<std::size_t>(i)].PlayersOtherID != 0) {
                    accounts::pickOtherPlayer(app, i);
                }
            };
            e.add(std::move(row));
        }

        auto reg = std::make_unique<LoginButton>(app, kRegister, LoginFlow::Kind::Register);
        reg->text = [&app] { return std::string(tr(app, "Register", "Registracija")); };
        reg->style = lineStyle(Font::ToolbarLarge, kWhite, HAlign::Center);
        reg->textX = kRegister.w / 2;
        reg->textY = kRegister.h / 2;
        e.add(std::move(reg));
        auto login = std::make_unique<LoginButton>(app, kLogin, LoginFlow::Kind::Login);
        login->text = [&app] { return std::string(tr(app, "Login", "Prijava")); };
        login->style = lineStyle(Font::ToolbarLarge, kWhite, HAlign::Center);
        login->textX = kLogin.w / 2;
        login->textY = kLogin.h / 2;
        e.add(std::move(login));

        accounts::layOutSaveRows(app);
    });
}

}  // namespace zubrel
