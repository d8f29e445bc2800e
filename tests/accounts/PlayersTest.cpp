// The other players of the device: name order, eviction by push order, picks.
#include <gtest/gtest.h>

#include "accounts/Players.h"
#include "storage/SaveFile.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

struct Players : ::testing::Test {
    TestApp t;
    void SetUp() override { t.start(); }

    void become(int zpn, const std::string& name) {
        t.app.player.PlayerZPN = zpn;
        t.app.player.PlayerName = name;
        t.app.player.PlayerPassword = "pw" + name;
    }
    // Pushes each as the current player, in turn.
    void push(const std::vector<std::string>& names, int firstZpn = 1) {
        int zpn = firstZpn;
        for (const auto& n : names) {
            become(zpn++, n);
            accounts::pushOtherPlayer(t.app);
        }
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& o : t.app.player.PlayersOther) {
            if (o.PlayersOtherID != 0) out.push_back(o.PlayersOtherName);
        }
        return out;
    }
};

TEST_F(Players, ListedInOrdinalNameOrderWithOrderNumbersGrowing) {
    push({"bob", "Zoe", "Ana", "Zoe"});
    EXPECT_EQ(names(), (std::vector<std::string>{"Ana", "Zoe", "Zoe", "bob"}));
    const auto& o = t.app.player.PlayersOther;
    EXPECT_EQ(o[0].PlayersOtherOrder, 3);
    EXPECT_EQ(o[1].PlayersOtherOrder, 2);  // an equal name goes after the one already there
    EXPECT_EQ(o[2].PlayersOtherOrder, 4);
    EXPECT_EQ(o[3].PlayersOtherOrder, 1);
    EXPECT_EQ(o[0].PlayersOtherPassword, "pwAna");
    EXPECT_EQ(o[4].PlayersOtherID, 0);
}

TEST_F(Players, AFullListEvictsThePlayerPushedLongestAgo) {
    push({"Hal", "Ann", "Bea", "Cid", "Dee", "Eve", "Fay", "Gus"});
    push({"Abe"}, 50);
    // Hal was pushed first; the newcomer still lands at its name's place.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Abe", "Ann", "Bea", "Cid", "Dee", "Eve", "Fay", "Gus"}));
    EXPECT_EQ(t.app.player.PlayersOther[0].PlayersOtherOrder, 9);
    EXPECT_EQ(t.app.player.PlayerName, "Abe");  // a push changes no current player
}

TEST_F(Players, RemovalByPlaceOrByNumber) {
    push({"Ann", "Bo", "Cy", "Dan", "Eli", "Fin", "Gil", "Hub"});
    accounts::removeOtherPlayer(t.app, 0, 7);
    EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bo", "Cy", "Dan", "Eli", "Fin", "Gil"}));
    accounts::removeOtherPlayer(t.app, 999, -1);  // not in the list
    EXPECT_EQ(names().size(), 7u);
    accounts::removeOtherPlayer(t.app, 2, -1);  // Bo
    EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Cy", "Dan", "Eli", "Fin", "Gil"}));
    EXPECT_EQ(t.app.player.PlayersOther[6].PlayersOtherName, "");
    EXPECT_EQ(t.app.player.PlayersOther[6].PlayersOtherOrder, 0);
}

TEST_F(Players, PickingMakesTheEntryCurrentAndPushesThePreviousPlayer) {
    push({"Ann", "Bo", "Cy"});
    become(40, "Dan");
    t.app.tournament.TournamentPlayerCount = 3;
    const int writes = t.files.writes();
    accounts::pickOtherPlayer(t.app, 2);
    EXPECT_EQ(t.app.player.PlayerName, "Cy");
    EXPECT_EQ(t.app.player.PlayerZPN, 3);
    EXPECT_EQ(t.app.player.PlayerPassword, "pwCy");
    EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bo", "Dan"}));
    EXPECT_EQ(t.app.tournament.TournamentPlayerCount, 0);
    EXPECT_EQ(t.files.writes(), writes + 1);
    EXPECT_EQ(IniDoc::parse(t.files.read(kSaveFile).value_or("")).get("RP2", "SavedName"), "Dan");
}

TEST_F(Players, LoggingInAsAListedPlayerOfAFullListLosesNobody) {
    push({"Ann", "Bo", "Cy", "Dan", "Eli", "Fin", "Gil", "Hub"});
    become(90, "Ivy");
    // What a login as Cy (number 3) does with the list.
    accounts::removeOtherPlayer(t.app, 3, -1);
    accounts::pushOtherPlayer(t.app);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Ann", "Bo", "Dan", "Eli", "Fin", "Gil", "Hub", "Ivy"}));
}

TEST_F(Players, AnUnregisteredPlayerIsNotPushedByAPick) {
    push({"Ann", "Bo"});
    become(-1, "NR");
    accounts::pickOtherPlayer(t.app, 0);
    EXPECT_EQ(t.app.player.PlayerName, "Ann");
    EXPECT_EQ(names(), (std::vector<std::string>{"Bo"}));
    accounts::pickOtherPlayer(t.app, 5);  // an empty place: nothing happens
    EXPECT_EQ(t.app.player.PlayerName, "Ann");
}

}  // namespace
}  // namespace zubrel::test
