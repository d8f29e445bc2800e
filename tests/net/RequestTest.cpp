// Requests as the service receives them: keys in order, typed texts percent-encoded.
#include <gtest/gtest.h>

#include "net/DebugText.h"
#include "net/Percent.h"
#include "net/PlayerReplies.h"
#include "net/RequestUrl.h"

namespace zubrel {
namespace {

constexpr const char* kBase = "https://zubrel.test/";

TEST(PercentEncode, ReservedAndUtf8Bytes) {
    struct Case {
        const char* typed;
        const char* sent;
    } cases[] = {
        {"Tom&Jerry", "Tom%26Jerry"},
        {"Ana Marija", "Ana%20Marija"},
        {"100%", "100%25"},
        {"#1", "%231"},
        {"a+b=c?/", "a%2Bb%3Dc%3F%2F"},
        {"Žan Čuk", "%C5%BDan%20%C4%8Cuk"},
        {"safe-._~09AZaz", "safe-._~09AZaz"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(percentEncode(c.typed), c.sent) << c.typed;
}

TEST(RequestUrl, KeysInOrderNumbersPlainTextsEncoded) {
    EXPECT_EQ(RequestUrl(kBase, "GameReadV03.php")
                  .number("GameType", 4)
                  .number("idPlayer", -1)
                  .text("name", "a&b c")
                  .str(),
              "https://zubrel.test/GameReadV03.php?GameType=4&idPlayer=-1&name=a%26b%20c");
    EXPECT_EQ(RequestUrl(kBase, "MessagesRead.php").emptyQuery().str(),
              "https://zubrel.test/MessagesRead.php?");
    EXPECT_EQ(RequestUrl(kBase, "TournamentRead.php").str(),
              "https://zubrel.test/TournamentRead.php");
}

TEST(PlayerRequests, FindSendsTypedTextsInsertTrimsAndStampsWithoutZeros) {
    EXPECT_EQ(playerFindUrl(kBase, "Bob & Ann ", "p#ss 100%"),
              "https://zubrel.test/PlayerFindV02.php?name=Bob%20%26%20Ann%20"
              "&pass=p%23ss%20100%25");
    EXPECT_EQ(playerInsertUrl(kBase, "Bob ", " pw  ", DateTime{2024, 3, 5, 9, 5, 30}),
              "https://zubrel.test/PlayerInsertV01.php?name=Bob&pass=%20pw"
              "&created=2024-3-5_9:5:30");
    EXPECT_EQ(playerInsertUrl(kBase, "Žana", "x", DateTime{2025, 12, 31, 23, 59, 0}),
              "https://zubrel.test/PlayerInsertV01.php?name=%C5%BDana&pass=x"
              "&created=2025-12-31_23:59:0");
}

TEST(DebugText, PasswordsBecomeAsterisks) {
    EXPECT_EQ(maskPasswords("https://s/GameInsertLineV02.php?L00=0002Xpass=L&pass=s%20cret"),
              "https://s/GameInsertLineV02.php?L00=0002Xpass=L&pass=********");
    EXPECT_EQ(maskPasswords("https://s/PlayerSetPassword.php?idPlayer=3&Password=new&pass=old"),
              "https://s/PlayerSetPassword.php?idPlayer=3&Password=***&pass=***");
    EXPECT_EQ(maskPasswords("https://s/PlayerFindV02.php?name=passer&pass="),
              "https://s/PlayerFindV02.php?name=passer&pass=");
}

}  // namespace
}  // namespace zubrel
