// The file as the game writes it, read by an independent INI reader (Python's).
#include <gtest/gtest.h>

#include <stdlib.h>
#include <cstdlib>
#include <filesystem>

#include "storage/LocalResults.h"
#include "storage/SaveFile.h"
#include "storage/SettingsFile.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

TEST(IniReader, PythonConfigparserFindsEverySectionAndKey) {
    char pattern[] = "/tmp/zubrel-ini-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    std::filesystem::remove_all(dir);
    DiskFiles disk(dir.string());
    TestApp t;
    App app(
        Platform{t.canvas, disk, t.clock, t.random, t.dialogs, t.network, t.http, t.credentials});
    app.player.PlayerZPN = 3;
    app.player.PlayerName = "Ana";
    app.player.PlayerPassword = "never in the file";
    app.player.PlayersOther[0] = {4, 1, 0, 0, 0, 0, "Bo", "nor this", "bo@example.org"};
    storage::saveSettings(app);
    storage::writeLocalResults(app);
    app.game.GameType = 1;
    app.game.Result = 10;
    storage::rankFinishedGame(app);
    app.game.GameType = 4;
    for (int i = 0; i < 11; ++i) {
        app.game.Result = 500 - i;
        storage::rankFinishedGame(app);
    }
    const std::string cmd =
        std::string("python3 ") + ZUBREL_INI_CHECK + " " + (dir / kSaveFile).string();
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zubrel::test
