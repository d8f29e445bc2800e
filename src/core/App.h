#pragma once
// The whole application state, one object owned by main and passed by reference.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/Fields.h"
#include "core/state/BoardsState.h"
#include "core/state/DuelState.h"
#include "core/state/GameState.h"
#include "core/state/MessagesState.h"
#include "core/state/NetState.h"
#include "core/state/PlayerState.h"
#include "core/state/ResultsState.h"
#include "core/state/SettingsState.h"
#include "core/state/ShellState.h"
#include "core/state/TournamentState.h"
#include "engine/Engine.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Credentials.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "platform/Random.h"

namespace zubrel {

// The services the application runs on; real ones in the game, fakes in tests.
struct Platform {
    Canvas& canvas;
    Files& files;
    Clock& clock;
    Random& random;
    Dialogs& dialogs;
    Network& network;
    Http& http;  // sent to through engine.requests(), which hands each reply to its sender
    Credentials& credentials;
};

// Values fixed when the game is built.
struct BuildSettings {
    std::string ServerDBName = "https://zubrel.example.org/";
    std::string PreviewPlayerName = "ZubrelPreview";
};

class App;
// The strategy engine as the game screen loads it (game/BestPlay.h).
class BestPlay;

// What a feature higher up does at moments that a lower one owns; set when the rooms are
// registered, empty where no rooms are.
struct FeatureHooks {
    std::function<void(App&)> newGameBegun;     // a new game has been set up
    std::function<void(App&)> refreshDue;       // the game screen's ten-minute refresh
    std::function<void(App&, int)> pickPlayer;  // the stored player at that place becomes current
};

class App {
  public:
    App(Platform platform, BuildSettings build = {});
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Platform pf;
    BuildSettings build;
    Engine engine;

    ShellState shell;
    GameState game;
    SettingsState settings;
    PlayerState player;
    ResultsState results;
    NetState net;
    BoardsState boards;
    MessagesState messages;
    TournamentState tournament;
    DuelState duel;
    FeatureHooks hooks;
    // Held while a frame runs: the system's word that the game goes to the background
    // comes on a thread of its own on a phone, and waits for the frame's end.
    std::mutex frameMutex;
    // Loaded on a thread of its own when the game screen is first shown.
    std::shared_ptr<BestPlay> bestPlay;

    // Every state field by name, for the script driver and tests.
    Fields fields() const;
};

namespace core {

// Sets every state group to its start value. Reads no file.
void resetState(App& app);

}  // namespace core

}  // namespace zubrel
