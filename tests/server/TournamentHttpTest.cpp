// Tournaments over real HTTP: the operator's commands, the game's five calls, the standings
// in the results list, and the stars and XP a tournament's end awards.
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "GameLines.h"
#include "TestServer.h"
#include "admin/NewsAdmin.h"
#include "base/FixedWidth.h"
#include "rules/Tournament.h"

namespace zubrel::server::testing {
namespace {

using tournament::toCivil;
using tournament::toUnix;

// The clock stands at 2024-03-05 09:07:03 UTC.
class TournamentHttp : public HttpTest {
  protected:
    // The base must start the service before players can be added through it. In the new database
    // Ana gets id 1 and Bob id 2, which some tests write out as plain numbers.
    void SetUp() override {
        HttpTest::SetUp();
        ana = newPlayer("Ana", "secret");
        bob = newPlayer("Bob", "bobs");
    }
    // Runs an operator's command in the test's own process, on the database the service uses and
    // by the same clock. Both streams are emptied first, so out and err hold the last command
    // alone. The tests expect 0 for done, 1 for refused by the state of things and 2 for a command
    // that is itself wrong.
    int admin(std::vector<std::string> words) {
        words.insert(words.begin(), {"--db", options().database});
        out.str("");
        err.str("");
        return runAdmin(words, out, err, clock);
    }
    // A type-1 tournament of two games running from 09:00 today to 09:00 tomorrow.
    std::int64_t addTournament(const std::string& type = "1",
                               const std::string& begin = "2024-03-05T09:00",
                               const std::string& end = "2024-03-06T09:00",
                               const std::string& games = "2") {
        EXPECT_EQ(admin({"tournament", "add", "--name", "Spring Cup", "--type", type,
                         "--active-from", "2024-03-01T00:00", "--active-to", "2024-03-10T00:00",
                         "--begin", begin, "--end", end, "--games", games, "--value", "10"}),
                  0)
            << err.str();
        // The command prints the id of the new tournament, which the text in out starts with.
        return std::stoll(out.str());
    }
    // Status 1 joins and 2 leaves, and an accepted request answers with the status it was sent.
    // The games left go along as the game sends them, though the service keeps its own count.
    std::string join(std::int64_t t, std::int64_t player, const std::string& pass, int status,
                     int gamesLeft = 2) const {
        return post("/TournamentPlayerJoin.php?idTournament=" + std::to_string(t) +
                    "&idPlayer=" + std::to_string(player) + "&Status=" + std::to_string(status) +
                    "&GamesLeft=" + std::to_string(gamesLeft) + "&pass=" + encode(pass));
    }
    // A positive reply is the number of the tournament game, to be passed to link(). The refusals
    // seen below are -3 for a player who has not joined or has left, -2 for no games remaining and
    // -1 for the rest.
    std::string start(std::int64_t t, std::int64_t player, const std::string& pass) const {
        return post("/TournamentGameStart.php?idTournament=" + std::to_string(t) +
                    "&idPlayer=" + std::to_string(player) + "&pass=" + encode(pass));
    }
    // Sends no password, unlike join() and start(). Replies 1 for a link made or repeated, -2 for
    // a game played after the end and -3 for the other mismatches.
    std::string link(const std::string& tournamentGame, std::int64_t game) const {
        return post("/TournamentGameSave.php?idTournamentGame=" + tournamentGame +
                    "&idGame=" + std::to_string(game));
    }
    std::string entries(std::int64_t player) const {
        return post("/TournamentPlayerRead.php?idPlayer=" + std::to_string(player));
    }
    // Standings come from the same call as the ordinary results list; only the nonzero tournament
    // id tells them apart.
    std::string standings(std::int64_t t, int type = 1) const {
        return post("/GameReadV03.php?GameType=" + std::to_string(type) +
                    "&idPlayer=0&RP=1&Year=0&Month=0&idTournament=" + std::to_string(t));
    }
    std::string stars(int type) const {
        return post("/StarsReadV01.php?GameType=" + std::to_string(type));
    }
    // Uploads a finished game played now by the game's clock, which stands `offset` seconds
    // ahead of the service's (its time zone); a higher maximum gives a higher result (3 per
    // step, 259 at 25 for type 1). Returns the service's game id.
    std::int64_t play(std::int64_t player, const std::string& pass, int maximum, int type = 1,
                      std::int64_t offset = 0, std::int64_t playedAgo = 0) {
        ColumnPlay p;
        p.maximum = maximum;
        // The counter is shared by the players and goes up with each game, so no two uploads made
        // here pass for the same game sent twice.
        GameRecord g = finishedGame(type, player, ++localId, p);
        // The offset shifts both times alike, so their difference still tells how long ago the
        // game was played. At 09:17:03 an offset of 7200 stamps both with 11:17:03, while a
        // playedAgo of 3600 gives played 08:17:03 and sent 09:17:03.
        g.played = toCivil(clock.now() + offset - playedAgo);
        g.sent = toCivil(clock.now() + offset);
        const std::string reply = upload(uploadLine(g), pass);
        EXPECT_NE(reply, "-1");
        // The game's number stands in columns 11 to 20 of the reply.
        return std::stoll(at(reply, 11, 10));
    }
    // Starts, plays and links one tournament game; returns the game's result.
    int playFor(std::int64_t t, std::int64_t player, const std::string& pass, int maximum) {
        const std::string game = start(t, player, pass);
        EXPECT_GT(std::stoll(game), 0) << game;
        // The clock does not move by itself, so without this minute the game would carry the very
        // second of the start. LinkRules has such a game refused.
        clock.advance(60);
        EXPECT_EQ(link(game, play(player, pass, maximum)), "1");
        // The result is worked out here and not read from the service: a maximum of 30 gives 259 +
        // 3 * 5 = 274 and one of 20 gives 244. It holds for type 1, the type play() uses by
        // default.
        return 259 + 3 * (maximum - 25);
    }
    // Settling is done by requests, so this read can itself trigger the awards that are due before
    // it reports the XP.
    std::int64_t xp(std::int64_t player, const std::string& pass) const {
        return std::stoll(at(attributes(player, pass), 26, 10));
    }
    // Output of the last admin() call only, so a test must read it before running the next
    // command.
    std::ostringstream out, err;
    std::int64_t ana = 0, bob = 0, localId = 0;
};

TEST_F(TournamentHttp, TheListAndThePlayersEntriesComeInTheGamesLayout) {
    EXPECT_EQ(post("/TournamentRead.php"), "0000000000<br>");
    const std::int64_t t = addTournament();
    // The name is filled up with '%' to 40 characters: 10 for "Spring Cup" and 30 of padding. The
    // last three numbers are the status, the games and the value.
    EXPECT_EQ(post("/TournamentRead.php"),
              "0000000001<br>0000000001 Spring Cup" + std::string(30, '%') +
                  " 0000000001 2024-03-01 00:00:00  2024-03-10 00:00:00  2024-03-05 09:00:00  "
                  "2024-03-06 09:00:00  0000000001 0000000002 0000000010<br>");
    EXPECT_EQ(entries(ana), "0000000000<br>");
    EXPECT_EQ(join(t, ana, "secret", 1), "1");
    const std::string line = entries(ana);
    // The head takes 14 characters (ten digits and "<br>"), the record 54 and its own "<br>" 4.
    // Column 15 is therefore the record's first, and 15 + n below is the field at offset n in it.
    ASSERT_EQ(line.size(), 14u + 54u + 4u) << line;
    EXPECT_EQ(at(line, 1, 10), "0000000001");
    EXPECT_EQ(at(line, 15 + 11, 10), "0000000001") << "tournament id";
    EXPECT_EQ(at(line, 15 + 33, 10), "0000000001") << "joined";
    EXPECT_EQ(at(line, 15 + 44, 10), "0000000002") << "games left";
    EXPECT_EQ(entries(bob), "0000000000<br>");
}

TEST_F(TournamentHttp, TheListFollowsTheClockAndDropsCancelledTournaments) {
    const std::int64_t later = addTournament("4", "2024-03-07T10:00", "2024-03-08T10:00");
    const std::int64_t now = addTournament();
    const std::int64_t cancelled = addTournament("1", "2024-03-09T10:00", "2024-03-09T12:00");
    ASSERT_EQ(admin({"tournament", "cancel", std::to_string(cancelled)}), 0) << err.str();
    // Finds a tournament's status by its id, or gives -1 when the list does not hold it, which is
    // how a cancelled one shows.
    auto statusOf = [&](std::int64_t id) {
        const std::string list = post("/TournamentRead.php");
        // The records start after the 14 characters of the head and are 183 long: 63 up to the
        // dates, four dates of 21 with their spaces, which puts the status at 147, then 32 for
        // three numbers and 4 for "<br>".
        for (std::size_t p = 14; p + 183 <= list.size(); p += 183)
            if (std::stoll(list.substr(p, 10)) == id) return std::stoi(list.substr(p + 147, 10));
        return -1;
    };
    EXPECT_EQ(statusOf(now), 1);
    EXPECT_EQ(statusOf(later), 0);
    EXPECT_EQ(statusOf(cancelled), -1);
    clock.advance(24 * 3600);  // past the first one's end
    // The clock is now at 09:07:03 on 6 March, seven minutes past the end, so status 1 has become
    // 9 without any command or stored change made by the test.
    EXPECT_EQ(statusOf(now), 9);
    EXPECT_EQ(statusOf(later), 0);
}

// Joining, leaving and joining again: the service keeps the count of games.
TEST_F(TournamentHttp, JoinRules) {
    const std::int64_t t = addTournament();
    const std::int64_t early = addTournament("1", "2024-03-08T09:00", "2024-03-09T09:00");
    const std::int64_t gone = addTournament("1", "2024-03-05T09:00", "2024-03-05T10:00");
    struct Case {
        const char* what;
        std::int64_t tournament;
        std::string pass;
        int status;
        std::string reply;
    } cases[] = {
        {"wrong proof", t, "wrong", 1, "-1"},
        {"leave before joining", t, "secret", 2, "-1"},
        {"not a status", t, "secret", 3, "-1"},
        {"no such tournament", 99, "secret", 1, "-1"},
        {"join before the begin", early, "secret", 1, "1"},
        {"join", t, "secret", 1, "1"},
        {"join again", t, "secret", 1, "1"},
        {"leave", t, "secret", 2, "2"},
    };
    // The order of the cases is part of the test: leaving is refused only because no join has come
    // yet, and the last three build on each other.
    for (const Case& c : cases)
        EXPECT_EQ(join(c.tournament, ana, c.pass, c.status), c.reply) << c.what;
    // It is now 10:07:03, seven minutes after the end of "gone"; the other two tournaments still
    // accept players.
    clock.advance(3600);  // "gone" has ended
    EXPECT_EQ(join(gone, ana, "secret", 1), "-1") << "after the end";
    EXPECT_EQ(post("/TournamentPlayerJoin.php?idTournament=1&idPlayer=1&Status=1&pass=secret"),
              "-1")
        << "no GamesLeft";

    // A game spent stays spent, whatever the game sends as its games left.
    EXPECT_EQ(join(t, ana, "secret", 1), "1");
    // Takes one of the two games. Leaving and then joining with 2 games left must not bring it
    // back, so the entry below shows 1.
    ASSERT_GT(std::stoll(start(t, ana, "secret")), 0);
    EXPECT_EQ(join(t, ana, "secret", 2), "2");
    EXPECT_EQ(join(t, ana, "secret", 1, 2), "1");
    const std::string line = entries(ana);  // t comes first: it begins before "early"
    // Ana has joined "early" too, so the entry holds two records and the tournament id is checked
    // before the count is read.
    EXPECT_EQ(at(line, 15 + 11, 10), fixed::number(t, 10)) << line;
    EXPECT_EQ(at(line, 15 + 44, 10), "0000000001") << line;
}

TEST_F(TournamentHttp, GameStartRules) {
    const std::int64_t t = addTournament();
    const std::int64_t early = addTournament("1", "2024-03-08T09:00", "2024-03-09T09:00");
    // The refusals come before the first accepted start, so none of them can be mistaken for the
    // answer that repeats an open game.
    EXPECT_EQ(start(t, ana, "secret"), "-3") << "not joined";
    ASSERT_EQ(join(t, ana, "secret", 1), "1");
    ASSERT_EQ(join(early, ana, "secret", 1), "1");
    EXPECT_EQ(start(early, ana, "secret"), "-1") << "not begun";
    EXPECT_EQ(start(t, ana, "wrong"), "-1") << "wrong proof";
    EXPECT_EQ(start(t, bob, "secret"), "-1") << "another player's proof";
    EXPECT_EQ(start(99, ana, "secret"), "-1") << "no such tournament";

    // A start again while the first is unlinked answers the same game and costs nothing.
    const std::string first = start(t, ana, "secret");
    ASSERT_GT(std::stoll(first), 0);
    EXPECT_EQ(start(t, ana, "secret"), first);
    clock.advance(60);
    ASSERT_EQ(link(first, play(ana, "secret", 25)), "1");
    // Linking closed the first game, so this start opens another and uses up the second and last
    // one.
    const std::string second = start(t, ana, "secret");
    EXPECT_GT(std::stoll(second), 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(start(t, ana, "secret"), second);
    clock.advance(60);
    ASSERT_EQ(link(second, play(ana, "secret", 25)), "1");
    // Only now is there no open game to answer with and none left to give.
    EXPECT_EQ(start(t, ana, "secret"), "-2") << "both games played";
    EXPECT_EQ(at(entries(ana), 15 + 33, 10), "0000000009") << "done";

    // Bob has games left but is no longer in the tournament, so he gets the answer of a player who
    // never joined and not -2.
    ASSERT_EQ(join(t, bob, "bobs", 1), "1");
    ASSERT_EQ(join(t, bob, "bobs", 2), "2");
    EXPECT_EQ(start(t, bob, "bobs"), "-3") << "left";
    // The clock passes 09:00 on 6 March. After the end both joining and starting give -1, even for
    // Ana, who got -2 before it.
    clock.advance(24 * 3600);
    ASSERT_EQ(join(t, bob, "bobs", 1), "-1");
    EXPECT_EQ(start(t, ana, "secret"), "-1") << "ended";
}

// A game that sends its start twice at once (a double tap, a retry) spends one game.
TEST_F(TournamentHttp, StartsSentAtOnceShareOneTournamentGame) {
    const std::int64_t t = addTournament("1", "2024-03-05T09:00", "2024-03-06T09:00", "3");
    ASSERT_EQ(join(t, ana, "secret", 1), "1");
    // Sized before the threads start, so each thread writes to an element of its own and the
    // vector never moves them; no lock is needed.
    std::vector<std::string> replies(8);
    std::vector<std::thread> threads;
    for (auto& reply : replies) threads.emplace_back([&, t] { reply = start(t, ana, "secret"); });
    for (auto& thread : threads) thread.join();
    // A set keeps one copy of equal replies, so size 1 means that all eight starts got the same
    // number.
    EXPECT_EQ(std::set<std::string>(replies.begin(), replies.end()).size(), 1u);
    EXPECT_GT(std::stoll(replies[0]), 0);
    // One of three games is spent; had the starts been counted separately, fewer than 2 would be
    // left.
    EXPECT_EQ(at(entries(ana), 15 + 44, 10), "0000000002");
}

// The link carries no proof, so everything about the game is checked against the start.
TEST_F(TournamentHttp, LinkRules) {
    const std::int64_t t = addTournament();
    const std::int64_t other = addTournament();
    const std::int64_t shortOne = addTournament("1", "2024-03-05T09:00", "2024-03-05T10:00");
    ASSERT_EQ(join(t, ana, "secret", 1), "1");
    ASSERT_EQ(join(other, ana, "secret", 1), "1");
    ASSERT_EQ(join(shortOne, ana, "secret", 1), "1");
    ASSERT_EQ(join(t, bob, "bobs", 1), "1");
    // The clock stands still between this upload and the start, so both carry 09:07:03. The link
    // must be refused all the same.
    const std::int64_t before = play(ana, "secret", 30);  // arrived before the start
    const std::string game = start(t, ana, "secret");
    const std::string otherGame = start(other, ana, "secret");
    const std::string shortGame = start(shortOne, ana, "secret");
    // The games below are uploaded at 09:17:03, ten minutes after the starts, so each wrong one
    // fails for the reason its case names and not for arriving early.
    clock.advance(600);
    const std::int64_t bobs = play(bob, "bobs", 30);
    const std::int64_t type4 = play(ana, "secret", 30, 4);
    // Uploaded after the start but stamped 08:17:03, an hour before it was sent, so it was played
    // before the start at 09:07:03.
    const std::int64_t old = play(ana, "secret", 30, 1, 0, 3600);  // played an hour ago
    // Played now by a clock two hours ahead (its time zone): it is now here too.
    const std::int64_t zoned = play(ana, "secret", 30, 1, 7200);
    // Fits the start in every respect. It is kept for the cases where the other side of the link
    // is wrong, and is linked only after them.
    const std::int64_t good = play(ana, "secret", 30);
    struct Case {
        const char* what;
        std::string tournamentGame;
        std::int64_t game;
        std::string reply;
    } cases[] = {
        {"another player's game", game, bobs, "-3"},
        {"the other game type", game, type4, "-3"},
        {"uploaded before the start", game, before, "-3"},
        {"played before the start", game, old, "-3"},
        {"no such game", game, 999, "-3"},
        {"no such tournament game", "999", good, "-3"},
        {"played now by a clock in another zone", game, zoned, "1"},
        {"the same link again", game, zoned, "1"},
        {"a second game for a linked one", game, good, "-3"},
        {"a linked game for another tournament", otherGame, zoned, "-3"},
    };
    // The cases run in order. The first refusals must leave the tournament game open for the link
    // that succeeds, and the three after it need that link to exist.
    for (const Case& c : cases) EXPECT_EQ(link(c.tournamentGame, c.game), c.reply) << c.what;
    // The refused attempts did not use up this game, so it can still be linked to the other
    // tournament.
    EXPECT_EQ(link(otherGame, good), "1");
    clock.advance(3600);  // 10:17, after the short one's end
    // The start was made in time, at 09:07:03, but the game is played at 10:17:03 and the
    // tournament ended at 10:00.
    EXPECT_EQ(link(shortGame, play(ana, "secret", 30)), "-2") << "played after the end";
}

TEST_F(TournamentHttp, StandingsListEachPlayersBestGameOfTheTournamentOnly) {
    const std::int64_t t = addTournament("1", "2024-03-05T09:00", "2024-03-06T09:00", "3");
    ASSERT_EQ(join(t, ana, "secret", 1), "1");
    ASSERT_EQ(join(t, bob, "bobs", 1), "1");
    // Scores 274, above Ana's best tournament game of 271, so it would head the standings if games
    // that are not linked were counted.
    play(ana, "secret", 30);  // an ordinary game, better than any tournament game
    // The linked games score 262, 271, 268 and 265 in the order played. Ana's best is neither her
    // first nor her last, so keeping either of those would show.
    playFor(t, ana, "secret", 26);
    playFor(t, ana, "secret", 29);
    playFor(t, bob, "bobs", 28);
    playFor(t, ana, "secret", 27);

    const std::string reply = standings(t);
    ASSERT_EQ(reply.substr(0, 4), "0002") << reply;
    // The head "0002<br>" is 8 characters long, and a record is 357 with 4 more for its "<br>", so
    // the second one starts 361 after the first.
    const std::string first = reply.substr(8, 357), second = reply.substr(8 + 361, 357);
    EXPECT_EQ(at(first, 36, 8), fixed::number(ana, 8));
    EXPECT_EQ(at(first, 76, 4), "0271");
    EXPECT_EQ(at(second, 36, 8), fixed::number(bob, 8));
    EXPECT_EQ(at(second, 76, 4), "0268");
    EXPECT_EQ(standings(t, 4), "0000<br>") << "the other game type";
    EXPECT_EQ(standings(99), "0000<br>");
    // One ordinary game and four tournament games: linking a game does not take it out of the
    // ordinary list.
    EXPECT_EQ(readGames(1, 0).substr(0, 4), "0005") << "the ordinary list is unchanged";
}

// The end settles the tournament: stars by place, equal results sharing one, event XP.
TEST_F(TournamentHttp, TheEndAwardsStarsAndXpByPlaceWithTies) {
    // With Ana and Bob these make five who join and four who play, so the figures below also show
    // that the one without a game is not counted.
    const std::int64_t cy = newPlayer("Cy", "cys");
    const std::int64_t dan = newPlayer("Dan", "dans");
    const std::int64_t eve = newPlayer("Eve", "eves");  // joins and never plays
    const std::int64_t t = addTournament("1", "2024-03-05T09:00", "2024-03-05T12:00");
    for (auto [id, pass] :
         {std::pair{ana, "secret"}, {bob, "bobs"}, {cy, "cys"}, {dan, "dans"}, {eve, "eves"}})
        ASSERT_EQ(join(t, id, pass, 1), "1");
    // The results are 274, 268, 268 and 244, so Bob and Cy share second place and Dan comes
    // fourth, not third.
    playFor(t, ana, "secret", 30);
    playFor(t, bob, "bobs", 28);
    playFor(t, cy, "cys", 28);
    playFor(t, dan, "dans", 20);
    // Read after the games and before the end, so that the differences taken later hold the award
    // alone and not the XP of playing.
    const std::int64_t xpAna = xp(ana, "secret"), xpBob = xp(bob, "bobs"), xpCy = xp(cy, "cys"),
                       xpDan = xp(dan, "dans"), xpEve = xp(eve, "eves");
    EXPECT_EQ(stars(1), "0000<br>");

    clock.advance(3 * 3600);  // past the end: the next request settles it
    // Four players: 1st 10 stars, the two 2nds 7.50 each, 4th 2.50.
    const std::string reply = stars(1);
    // The figures fit value * (players - place + 1) / players: 10 * 4 / 4 = 10.00, 10 * 3 / 4 =
    // 7.50 for both seconds and 10 * 1 / 4 = 2.50 for fourth place.
    EXPECT_EQ(reply.substr(0, 8), "0004<br>");
    // A record is 80 characters with its "<br>". After the player's number and name come the
    // stars, the place, the result and the level.
    EXPECT_EQ(reply.substr(8, 80), "001" + fixed::number(ana, 8) + " " + fixed::text("Ana", 30) +
                                       " 0000010.00 00000001 00000274 0002<br>")
        << "level 2 with 64 XP and the game's";
    // Bob and Cy are searched for without the number that starts a record, so the test does not
    // depend on which of two equal players is listed first.
    EXPECT_NE(reply.find(fixed::number(bob, 8) + " " + fixed::text("Bob", 30) +
                         " 0000007.50 00000002 00000268"),
              std::string::npos)
        << reply;
    EXPECT_NE(reply.find(fixed::number(cy, 8) + " " + fixed::text("Cy", 30) +
                         " 0000007.50 00000002 00000268"),
              std::string::npos);
    EXPECT_NE(reply.find(fixed::number(dan, 8) + " " + fixed::text("Dan", 30) +
                         " 0000002.50 00000004 00000244"),
              std::string::npos);
    EXPECT_EQ(reply.find("Eve"), std::string::npos);
    EXPECT_EQ(stars(4), "0000<br>");
    EXPECT_EQ(xp(ana, "secret") - xpAna, 64) << "first place, type 1";
    EXPECT_EQ(xp(bob, "bobs") - xpBob, 56) << "second place";
    EXPECT_EQ(xp(cy, "cys") - xpCy, 56) << "second place too";
    EXPECT_EQ(xp(dan, "dans") - xpDan, 42) << "fourth place";
    // Joining without playing earns neither stars nor XP.
    EXPECT_EQ(xp(eve, "eves"), xpEve);

    // Settled once: later reads and a restart give nothing twice.
    restart();
    EXPECT_EQ(stars(1), reply);
    EXPECT_EQ(xp(ana, "secret") - xpAna, 64);
    // Settling by the clock counts as finishing: the operator cannot settle it again.
    EXPECT_EQ(admin({"tournament", "finish", std::to_string(t)}), 1);
}

// An upload that is the first request after the end (its proof known, so it could skip the
// workers) still settles first: its reply carries the XP the end awarded.
TEST_F(TournamentHttp, AnUploadAfterTheEndCarriesTheXpItAwarded) {
    const std::int64_t t = addTournament("1", "2024-03-05T09:00", "2024-03-05T12:00");
    ASSERT_EQ(join(t, ana, "secret", 1), "1");
    ASSERT_EQ(join(t, bob, "bobs", 1), "1");
    playFor(t, ana, "secret", 30);
    playFor(t, bob, "bobs", 20);
    const std::int64_t end = 1709640000;  // 2024-03-05 12:00 UTC
    // Stops at 11:59:50, ten seconds before the end, so this read cannot settle anything; the next
    // 20 seconds then carry the clock past the end.
    clock.advance(end - 10 - clock.now());
    const std::int64_t before = xp(ana, "secret");  // the proof is fresh in the cache
    clock.advance(20);
    // An ordinary game of the other type, linked to nothing, so it cannot alter the standings that
    // are about to be settled.
    GameRecord g = finishedGame(4, ana, ++localId);
    g.played = g.sent = toCivil(clock.now());
    const std::string reply = upload(uploadLine(g), "secret");
    ASSERT_EQ(reply.size(), 68u) << reply;
    const std::int64_t shown = std::stoll(at(reply, 22, 10));
    EXPECT_GT(shown, before);
    // This is the check that counts, since the XP of the uploaded game alone could make shown
    // larger than before. Had the award come after the upload, this later read would give more
    // than the reply did.
    EXPECT_EQ(shown, xp(ana, "secret")) << "nothing was left to award after the upload";
}

TEST_F(TournamentHttp, AGameLinkedAfterTheEndIsSettledWithIt) {
    const std::int64_t t = addTournament("1", "2024-03-05T09:00", "2024-03-05T12:00");
    ASSERT_EQ(join(t, ana, "secret", 1), "1");
    ASSERT_EQ(join(t, bob, "bobs", 1), "1");
    playFor(t, ana, "secret", 26);
    // Started in time but left open, which is what lets a game be linked to it after the end.
    const std::string bobsGame = start(t, bob, "bobs");
    // Bob finishes at 11:59 offline and uploads at 12:30, after Ana's stars are awarded.
    clock.advance(toUnix({2024, 3, 5, 11, 59, 0}) - clock.now());
    const std::int64_t played = clock.now();
    clock.advance(31 * 60);
    // This read settles the tournament with Ana as the only one who has a linked game, so she has
    // first place until Bob's game arrives.
    EXPECT_EQ(stars(1).substr(0, 4), "0001");
    const std::int64_t xpWinner = xp(ana, "secret");
    ColumnPlay p;
    p.maximum = 30;
    // Built by hand to be stamped 11:59 and sent at 12:30. The number 77 keeps it apart from the
    // games counted by localId.
    GameRecord g = finishedGame(1, bob, 77, p);
    g.played = toCivil(played);
    g.sent = toCivil(clock.now());
    const std::int64_t id = std::stoll(at(upload(uploadLine(g), "bobs"), 11, 10));
    EXPECT_EQ(link(bobsGame, id), "1");
    const std::string reply = stars(1);
    // The link made the service settle again: Bob's 274 now beats Ana's 262, and both places are
    // worked out anew for two players.
    ASSERT_EQ(reply.substr(0, 4), "0002") << reply;
    // The head is 8 characters, and within a record the player's number starts at column 4 and the
    // stars at column 44.
    EXPECT_EQ(at(reply, 8 + 4, 8), fixed::number(bob, 8)) << reply;
    EXPECT_EQ(at(reply, 8 + 44, 10), "0000010.00");
    // The second record starts 80 characters further on. Of two players the second gets 10 * 1 / 2
    // = 5.00 stars, in place of the 10.00 Ana had alone.
    EXPECT_EQ(at(reply, 8 + 80 + 44, 10), "0000005.00");
    // The earlier award is replaced and not added to: 64 is taken back and 56 given, so Ana ends 8
    // XP lower.
    EXPECT_EQ(xp(ana, "secret"), xpWinner - 64 + 56) << "first place's XP became second's";
}

TEST_F(TournamentHttp, MonthlyPlacesEarnXpOnceWhenTheMonthIsOver) {
    // The first request marks March as the first month to award: February's places earn
    // nothing, even for a game that arrives now.
    EXPECT_EQ(xp(ana, "secret"), 0);
    play(ana, "secret", 30);
    play(bob, "bobs", 28);
    // Equals Ana's 274. If it counted for March, Bob would share first place with her instead of
    // coming second with his 268.
    play(bob, "bobs", 30, 1, 0, 24 * 24 * 3600);  // played on 10 February
    play(bob, "bobs", 30, 4);
    const std::int64_t xpAna = xp(ana, "secret"), xpBob = xp(bob, "bobs");
    // Five seconds into April by UTC; the reads that follow are the first requests of the new
    // month and make the awards for March.
    clock.advance(toUnix({2024, 4, 1, 0, 0, 5}) - clock.now());
    EXPECT_EQ(xp(ana, "secret") - xpAna, 256) << "first of March, type 1";
    EXPECT_EQ(xp(bob, "bobs") - xpBob, 223 + 512) << "second of type 1 and first of type 4";
    restart();
    // Goes on to 11 May, so April is over too. An empty month gives nothing, and neither it nor
    // the restart makes March pay again.
    clock.advance(40 * 24 * 3600);  // April had no games
    EXPECT_EQ(xp(ana, "secret") - xpAna, 256);
    EXPECT_EQ(xp(bob, "bobs") - xpBob, 223 + 512);
}

// A database of the version before tournaments: its games stay, and none of them, stored
// before any tournament game could start, can be linked.
TEST_F(TournamentHttp, SqliteDatabaseFromBeforeTournamentsIsBroughtUpToDate) {
    // Uploaded while the current schema is in place; the downgrade below then removes the column
    // with its time of arrival.
    const std::int64_t old = play(ana, "secret", 30);
    // The schema is changed by a connection of the test's own, so the service must not be using
    // the file meanwhile.
    server->stop();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(options().database.c_str(), &db), SQLITE_OK);
    // Takes away the tables and the column that came with tournaments and sets the version back to
    // 2, so that the next start finds a database it has to upgrade.
    const char* downgrade =
        "DROP TABLE tournament_results; DROP TABLE player_stars; DROP TABLE monthly_awards; "
        "DROP TABLE award_state; DROP TABLE tournament_games; DROP TABLE tournament_players; "
        "DROP TABLE tournaments; ALTER TABLE games DROP COLUMN received_at; "
        "PRAGMA user_version = 2;";
    EXPECT_EQ(sqlite3_exec(db, downgrade, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
    // The qualifier is needed: this fixture's own start(), which starts a tournament game, hides
    // the one that starts the service.
    HttpTest::start();

    EXPECT_EQ(readGames(1, ana).substr(0, 4), "0001");
    const std::int64_t t = addTournament();
    ASSERT_EQ(join(t, ana, "secret", 1), "1");
    const std::string game = start(t, ana, "secret");
    // Without a known time of arrival the old game cannot count as uploaded after the start. The
    // refusal leaves the tournament game open for the new game below.
    EXPECT_EQ(link(game, old), "-3");
    clock.advance(60);
    EXPECT_EQ(link(game, play(ana, "secret", 30)), "1");
}

TEST_F(TournamentHttp, TheOperatorsCommands) {
    const std::int64_t t = addTournament();
    EXPECT_EQ(t, 1);
    // Has not begun, so it can be cancelled but not finished; the tournament above is running, and
    // for it the opposite holds.
    const std::int64_t future = addTournament("4", "2024-03-07T10:00", "2024-03-08T10:00");
    ASSERT_EQ(join(t, ana, "secret", 1), "1");
    playFor(t, ana, "secret", 30);

    ASSERT_EQ(admin({"tournament", "list"}), 0);
    // The state is not a stored word the test has set: it follows from the clock at 09:08:03,
    // between the begin and the end of the first and before the begin of the second.
    EXPECT_EQ(out.str(),
              "id\tstate\ttype\tbegin\tend\tgames\tvalue\tname\n"
              "1\trunning\t1\t2024-03-05T09:00\t2024-03-06T09:00\t2\t10\tSpring Cup\n"
              "2\tnot started\t4\t2024-03-07T10:00\t2024-03-08T10:00\t2\t10\tSpring Cup\n");
    ASSERT_EQ(admin({"tournament", "show", "1"}), 0);
    // Before settling, the line holds the standing alone; once the tournament is finished the same
    // line goes on with the stars and the XP.
    EXPECT_NE(out.str().find("1\t1\tAna\t274\t1\n"), std::string::npos) << out.str();

    EXPECT_EQ(admin({"tournament", "cancel", "1"}), 1) << "it has begun";
    EXPECT_EQ(admin({"tournament", "finish", std::to_string(future)}), 1) << "not begun";
    // Settles at once, a day before the planned end. Ana is the only player, so she gets the full
    // 10.00 stars and the 64 XP of first place.
    ASSERT_EQ(admin({"tournament", "finish", "1"}), 0) << err.str();
    EXPECT_NE(out.str().find("1\t1\tAna\t274\t1\t10.00\t64\n"), std::string::npos) << out.str();
    EXPECT_EQ(start(t, ana, "secret"), "-1") << "finished";
    // at() counts from 1, so 15 + 147 is the status of the first record. It is 9 although the
    // planned end is still ahead.
    EXPECT_EQ(at(post("/TournamentRead.php"), 15 + 147, 10), "0000000009");
    EXPECT_EQ(admin({"tournament", "finish", "1"}), 1) << "already finished";
    ASSERT_EQ(admin({"tournament", "cancel", std::to_string(future)}), 0);
    EXPECT_EQ(join(future, ana, "secret", 1), "-1") << "cancelled";
    EXPECT_EQ(admin({"tournament", "show", "9"}), 1);
}

TEST_F(TournamentHttp, TheOperatorsMistakesAreRefusedAndAddNothing) {
    // Starts from a complete command and replaces the value after each option named in change, so
    // what a case passes is what is wrong with it.
    auto addWith = [](std::vector<std::string> change) {
        std::vector<std::string> words = {"tournament",    "add",
                                          "--name",        "Cup",
                                          "--type",        "1",
                                          "--active-from", "2024-03-01T00:00",
                                          "--active-to",   "2024-03-10T00:00",
                                          "--begin",       "2024-03-05T09:00",
                                          "--end",         "2024-03-06T09:00",
                                          "--games",       "2",
                                          "--value",       "10"};
        for (std::size_t i = 0; i + 1 < change.size(); i += 2) {
            auto it = std::find(words.begin(), words.end(), change[i]);
            // An option the command does not have yet is added at the end with its value; that is
            // how "--colour" tests an unknown option.
            if (it == words.end())
                words.insert(words.end(), {change[i], change[i + 1]});
            else
                *(it + 1) = change[i + 1];
        }
        return words;
    };
    // Several cases sit just over a limit: a name of 41 characters where the list has room for 40,
    // an end equal to the begin, and an end at 09:00 when the clock shows 09:07:03. '%' is refused
    // in a name because the list uses it as padding.
    const std::vector<std::vector<std::string>> cases = {
        addWith({"--name", std::string(41, 'x')}),
        addWith({"--name", "100%"}),
        addWith({"--name", "a<br>b"}),
        addWith({"--name", "tab\there"}),
        addWith({"--name", ""}),
        addWith({"--type", "2"}),
        addWith({"--begin", "2024-03-05 09:00"}),
        addWith({"--begin", "2024-02-30T09:00"}),
        addWith({"--end", "2024-03-05T24:00"}),
        addWith({"--end", "2024-03-05T09:00"}),  // not after the begin
        addWith({"--begin", "2024-03-04T09:00", "--end", "2024-03-05T09:00"}),  // past
        addWith({"--active-to", "2024-02-01T00:00"}),
        addWith({"--games", "0"}),
        addWith({"--games", "two"}),
        addWith({"--value", "-1"}),
        addWith({"--colour", "red"}),
        {"tournament", "add", "--name", "Cup"},
        {"tournament", "show"},
        {"tournament", "show", "x"},
        {"tournament", "drop", "1"},
        {"tournament"},
    };
    for (const auto& words : cases) {
        // These are mistakes in the command itself, so the code is 2; a correct command refused
        // because of a tournament's state gives 1.
        EXPECT_EQ(admin(words), 2) << words[1] << " " << (words.size() > 3 ? words[3] : "");
        EXPECT_FALSE(err.str().empty());
    }
    // A mistake must be found before anything is written, so after all the cases the list is still
    // empty.
    EXPECT_EQ(post("/TournamentRead.php"), "0000000000<br>");
}

// A SQLite service with players, games of both types over three months, news, a settled
// tournament and a month's awards moves to PostgreSQL, and there every list answers as
// before; numbers go on from where they stood.
class PgMigrateTo : public TournamentHttp {
  protected:
    // Chooses the database for the service and for admin() alike, since both go through options().
    // While onSqlite is set it is the file in the test's folder, even in the PostgreSQL run;
    // afterwards it is the database the data moves to.
    Options options() const override {
        Options o = TournamentHttp::options();
        if (onSqlite) o.database = (folder.path() / "zubrel.db").string();
        return o;
    }
    // Collects the replies under readable names, so two snapshots can be compared whole and a
    // difference names the list it is in. Player 0 stands for everyone, and month 4 is asked for
    // although no game is played in it.
    std::map<std::string, std::string> lists() const {
        std::map<std::string, std::string> replies;
        for (int type : {1, 4}) {
            for (std::int64_t player : {std::int64_t(0), ana, bob}) {
                const std::string name = std::to_string(type) + "/" + std::to_string(player);
                replies["games " + name] = readGames(type, player);
                for (int month : {1, 2, 3, 4})
                    replies["games " + name + "/" + std::to_string(month)] =
                        readGames(type, player, 0, 2024, month);
            }
            replies["rank " + std::to_string(type)] =
                post("/RankReadV03.php?GameType=" + std::to_string(type));
            replies["stars " + std::to_string(type)] = stars(type);
        }
        replies["news"] = post("/MessagesRead.php?");
        replies["tournaments"] = post("/TournamentRead.php");
        replies["standings"] = standings(cup);
        replies["entries"] = entries(ana);
        replies["ana"] = attributes(ana, "secret");
        replies["bob"] = attributes(bob, "bobs");
        return replies;
    }
    // Set by its initializer because SetUp() already starts the service, and so asks for
    // options(), before the body of a test runs.
    bool onSqlite = true;
    std::int64_t cup = 0;
};

TEST_F(PgMigrateTo, TheFileDatabaseMovesWholeAndTheListsAnswerTheSame) {
    for (int month : {1, 2, 3})
        for (int type : {1, 4})
            for (auto [player, pass] : {std::pair{ana, "secret"}, {bob, "bobs"}}) {
                ColumnPlay p;
                // Gives Ana 16, 19 and 22 in the three months and Bob 19, 22 and 25, so the two
                // differ within each month.
                p.tris = 10 + 3 * (month + static_cast<int>(player));  // three of a kind
                GameRecord g = finishedGame(type, player, ++localId, p);
                // Only the month is changed, which spreads the games over January, February and
                // March for the monthly lists.
                g.played.month = month;
                ASSERT_NE(upload(uploadLine(g), pass), "-1");
            }
    // One item is published and the other stays a draft. The draft has a number too, which is why
    // the item added after the move is the third.
    ASSERT_EQ(admin({"news", "add", "2024-03-05", "Spring", "Pomlad", "0", "Cup", "Pokal"}), 0);
    ASSERT_EQ(admin({"news", "publish", "1"}), 0);
    ASSERT_EQ(admin({"news", "add", "2024-03-05", "Draft", "Osnutek", "0", "Soon", "Kmalu"}), 0);
    cup = addTournament("1", "2024-03-05T09:00", "2024-03-05T12:00");
    ASSERT_EQ(join(cup, ana, "secret", 1), "1");
    ASSERT_EQ(join(cup, bob, "bobs", 1), "1");
    playFor(cup, ana, "secret", 30);
    playFor(cup, bob, "bobs", 27);
    // Lands on 1 April, which is past the end of the cup and also past the end of March, so both
    // kinds of award fall due together.
    clock.advance(27 * 24 * 3600);  // April: the cup is settled and March's places paid
    lists();                        // the requests that settle and award come first
    const auto before = lists();
    // Two equal snapshots in a row show that nothing is left to settle, so a difference after the
    // move can only come from the move. The next two checks make sure that the stars and the news
    // are not empty on both sides.
    ASSERT_EQ(lists(), before);
    ASSERT_NE(before.at("stars 1").substr(0, 8), "0000<br>");
    ASSERT_NE(before.at("news").substr(10, 14), "<br>0000000000");
    // Nothing may be written to the file while its rows are copied.
    server->stop();

    // onSqlite is still set, so admin() reads from the SQLite file, while the target is named in
    // the command.
    ASSERT_EQ(admin({"migrate-to", database.name()}), 0) << err.str();
    // Twelve games from the loops (three months, two types, two players) and the two played for
    // the cup.
    EXPECT_NE(out.str().find("games: 14 rows\n"), std::string::npos) << out.str();
    // From here options() names the new database, so the service started next and the later
    // admin() calls use it.
    onSqlite = false;
    HttpTest::start();
    const auto after = lists();
    // Goes through the names of the first snapshot; at() throws if one of them is missing from the
    // second.
    for (const auto& [what, reply] : before) EXPECT_EQ(after.at(what), reply) << what;

    // Numbers go on: the next player and game are the ones SQLite would have given.
    EXPECT_EQ(insertPlayer("Cid", "c"), " 3");
    const std::string next = upload(uploadLine(finishedGame(4, ana, ++localId)), "secret");
    // Fourteen games were moved, so the next number is 15.
    EXPECT_EQ(at(next, 11, 10), "0000000015");
    ASSERT_EQ(admin({"news", "add", "2024-04-02", "More", "Več", "0", "x", "y"}), 0);
    EXPECT_EQ(out.str(), "3\n");

    // Into a database that holds a service already, nothing is moved.
    server->stop();
    // Makes the SQLite file the source again, so this repeats the earlier command against a target
    // that now has data.
    onSqlite = true;
    EXPECT_EQ(admin({"migrate-to", database.name()}), 1);
    EXPECT_NE(err.str().find("not empty"), std::string::npos) << err.str();
    // A target that is no database URL is a mistake in the command, hence 2 and not the 1 of a
    // refused move.
    EXPECT_EQ(admin({"migrate-to", "/not/a/url"}), 2);
}

}  // namespace
}  // namespace zubrel::server::testing
