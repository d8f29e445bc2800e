#include <gtest/gtest.h>

#include <cstdint>

#include "base/FixedWidth.h"
#include "endpoints/PasswordHasher.h"

namespace zubrel::server {
namespace {

TEST(FixedWidth, NumbersAreRightAlignedZeroOrSpaceFilled) {
    struct Case {
        long long value;
        std::size_t width;
        const char* expected;
    } cases[] = {
        {7, 2, "07"},    {0, 4, "0000"},    {12, 10, "0000000012"},
        {-5, 4, "  -5"}, {-125, 4, "-125"}, {2120, 4, "2120"},
    };
    for (const auto& c : cases) EXPECT_EQ(fixed::number(c.value, c.width), c.expected) << c.value;
    EXPECT_THROW(fixed::number(10000, 4), std::length_error);
    EXPECT_THROW(fixed::number(-1000, 4), std::length_error);
    // Found by fuzzing: the lowest number was negated past its type.
    EXPECT_EQ(fixed::number(INT64_MIN, 20), "-9223372036854775808");
    EXPECT_THROW(fixed::number(INT64_MIN, 19), std::length_error);
}

TEST(FixedWidth, TextIsFilledWithPercentByCodePoints) {
    EXPECT_EQ(fixed::text("Player7", 10), "Player7%%%");
    // Four code points in six bytes: the field still ends at its tenth character.
    EXPECT_EQ(fixed::text("Žiga", 10), "Žiga%%%%%%");
    EXPECT_EQ(fixed::text("", 3), "%%%");
    EXPECT_THROW(fixed::text("abcd", 3), std::length_error);
}

TEST(FixedWidth, CarryableTextRefusesWhatWouldBreakTheLayout) {
    EXPECT_TRUE(fixed::isCarryableText("A & B %20 Čaša", 30));
    EXPECT_FALSE(fixed::isCarryableText("ab<br>cd", 30));
    EXPECT_FALSE(fixed::isCarryableText("line\nbreak", 30));
    EXPECT_FALSE(fixed::isCarryableText("\xC3", 30));          // cut sequence
    EXPECT_FALSE(fixed::isCarryableText("\xC0\xAF", 30));      // overlong "/"
    EXPECT_FALSE(fixed::isCarryableText("\xED\xA0\x80", 30));  // surrogate
    EXPECT_FALSE(fixed::isCarryableText(std::string(31, 'a'), 30));
    EXPECT_TRUE(fixed::isCarryableText("ŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽ", 30));
}

TEST(FixedWidth, TrimRemovesTrailingBlanksUnlessOnlyBlanks) {
    EXPECT_EQ(fixed::trimTrailingBlanks("Bob  "), "Bob");
    EXPECT_EQ(fixed::trimTrailingBlanks(" Bob"), " Bob");
    EXPECT_EQ(fixed::trimTrailingBlanks("   "), "   ");
}

TEST(PasswordHasher, ProductionCostIsArgon2idAt19MiBAndTwoPasses) {
    PasswordHasher hasher;
    std::string hash = hasher.hash("correct horse");
    EXPECT_EQ(hash.rfind("$argon2id$v=19$m=19456,t=2,p=1$", 0), 0u) << hash;
    EXPECT_TRUE(hasher.verify(hash, "correct horse"));
    EXPECT_FALSE(hasher.verify(hash, "correct horse "));
    EXPECT_NE(hasher.hash("correct horse"), hash);  // salted
}

}  // namespace
}  // namespace zubrel::server
