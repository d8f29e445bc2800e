#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "IniRebuilt.h"
#include "platform/IniDoc.h"

namespace zubrel {
namespace {

TEST(IniDoc, RoundTripKeepsEveryKindOfValueAndTheOrder) {
    IniDoc doc;
    doc.set("R0", "SettingsLanguage", "SL");
    doc.setInt("R0", "SavedZPN", -1);
    doc.setReal("R0", "Ratio", 0.25);
    doc.set("R0", "Name", "  Žiga č š ž #x  ");
    doc.set("R0", "Empty", "");
    doc.setInt("RP0", "PlayersOtherID", 1234567);
    const IniDoc back = IniDoc::parse(doc.serialize());
    EXPECT_EQ(back.get("R0", "SettingsLanguage"), "SL");
    EXPECT_EQ(back.getInt("R0", "SavedZPN"), -1);
    EXPECT_DOUBLE_EQ(back.getReal("R0", "Ratio"), 0.25);
    EXPECT_EQ(back.get("R0", "Name"), "  Žiga č š ž #x  ");
    EXPECT_TRUE(back.hasKey("R0", "Empty"));
    EXPECT_EQ(back.getInt("RP0", "PlayersOtherID"), 1234567);
    ASSERT_EQ(back.sectionCount(), 2u);
    EXPECT_EQ(back.entries(0)[1].first, "SavedZPN");
    EXPECT_EQ(back.serialize(), doc.serialize());
}

TEST(IniDoc, TabsInsideValuesSurviveARewrite) {
    // read from a file, then written and read again, as every save does
    const IniDoc read = IniDoc::parse("[R]\n-=-\t=\nk=\"\tedge\t\"\n");
    EXPECT_EQ(read.get("R", "-"), "-\t=");
    EXPECT_EQ(read.get("R", "k"), "\tedge\t");
    const IniDoc back = IniDoc::parse(read.serialize());
    EXPECT_EQ(back.get("R", "-"), "-\t=");
    EXPECT_EQ(back.get("R", "k"), "\tedge\t");
    EXPECT_EQ(back.serialize(), read.serialize());
}

TEST(IniDoc, MissingKeysReadTheirDefaultsAndNonNumbersReadZero) {
    const IniDoc doc = IniDoc::parse("[A]\nn=abc\nm=12.000000\nk=7x\nh=0x10\n");
    EXPECT_EQ(doc.getInt("A", "missing", 42), 42);
    EXPECT_EQ(doc.getInt("B", "n", 5), 5);
    EXPECT_EQ(doc.getInt("A", "n", 5), 0);
    EXPECT_EQ(doc.getInt("A", "m", 5), 12);
    EXPECT_EQ(doc.getInt("A", "k", 5), 0);
    EXPECT_EQ(doc.getInt("A", "h", 5), 0);
}

struct Damaged {
    const char* what;
    std::string text;
};

void PrintTo(const Damaged& d, std::ostream* os) {
    *os << d.what;
}

class IniDamage : public ::testing::TestWithParam<Damaged> {};

// Each damaged text still yields the good lines around the damage.
TEST_P(IniDamage, ReadsWhatIsValid) {
    const IniDoc doc = IniDoc::parse(GetParam().text);
    EXPECT_EQ(doc.getInt("R0", "Good", -9), 1) << GetParam().what;
    EXPECT_FALSE(doc.hasKey("R0", "Lost")) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, IniDamage,
    ::testing::Values(Damaged{"truncated mid-line", "[R0]\nGood=\"1\"\nLo"},
                      Damaged{"binary garbage",
                              std::string("[R0]\nGood=1\n\x01\x02\xff\xfe\x00Lost=3\n", 24)},
                      Damaged{"header without bracket", "[R0]\nGood=1\n[R1\nLost=2\n"},
                      Damaged{"huge line", "[R0]\nGood=1\nLost=" + std::string(200000, 'x') + "\n"},
                      Damaged{"no section", "Lost=1\n[R0]\nGood=1\n"},
                      Damaged{"crlf line ends", "[R0]\r\nGood=1\r\n"}),
    [](const auto& info) {
        std::string n;
        for (char c : std::string(info.param.what))
            n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

TEST(IniDoc, RemovingKeysAndSections) {
    IniDoc doc = IniDoc::parse("[A]\nx=1\ny=2\nw=4\n[B]\nz=3\n[C]\nv=5\n");
    doc.removeKey("A", "x");
    doc.removeSection("B");
    EXPECT_FALSE(doc.hasKey("A", "x"));
    EXPECT_TRUE(doc.hasKey("A", "y"));
    EXPECT_FALSE(doc.hasSection("B"));
    // what stood after the removed ones is still found, and new ones go at the end
    EXPECT_EQ(doc.getInt("A", "w"), 4);
    EXPECT_EQ(doc.getInt("C", "v"), 5);
    doc.setInt("A", "x", 6);
    doc.setInt("B", "z", 7);
    EXPECT_EQ(doc.serialize(), "[A]\ny=\"2\"\nw=\"4\"\nx=\"6\"\n[C]\nv=\"5\"\n[B]\nz=\"7\"\n");
}

TEST(IniDoc, ARepeatedKeyOrSectionKeepsItsFirstPlaceAndItsLastValue) {
    IniDoc doc = IniDoc::parse("[A]\nx=1\ny=2\n[B]\nz=3\n[A]\nx=9\n");
    EXPECT_EQ(doc.getInt("A", "x"), 9);
    ASSERT_EQ(doc.sectionCount(), 2u);
    EXPECT_EQ(doc.serialize(), "[A]\nx=\"9\"\ny=\"2\"\n[B]\nz=\"3\"\n");
}

TEST(IniDoc, TextReadAsItStandsOrNotIsWrittenInTheOneForm) {
    struct Case {
        const char* what;
        std::string text;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"as the game writes it", "[A]\nx=\"1\"\n[B]\ny=\"\"\n", "[A]\nx=\"1\"\n[B]\ny=\"\"\n"},
        {"blanks, comments, crlf and no last line end",
         "; note\n [A] \r\n x = 1 \r\n\n# more\ny=\" 2 \"\r\nz=\"3\"",
         "[A]\nx=\"1\"\ny=\" 2 \"\nz=\"3\"\n"},
        {"blank after the quote, unquoted, half quoted", "[A]\nx=\"1\" \ny=2\nz=\"3\n",
         "[A]\nx=\"1\"\ny=\"2\"\nz=\"\"3\"\n"},
        {"blanks around the name", "[ A ]\nx=\"1\"\n[A ]\ny=\"2\"\n", "[A]\nx=\"1\"\ny=\"2\"\n"},
        {"what follows a header's bracket", "[A]junk\nx=\"1\"\n", "[A]\nx=\"1\"\n"},
        {"repeated keys and sections",
         "[A]\nx=\"1\"\ny=\"2\"\n[B]\nz=\"3\"\n[A]\nx=\"9\"\nw=\"4\"\n[B]\nz=\"3\"\n",
         "[A]\nx=\"9\"\ny=\"2\"\nw=\"4\"\n[B]\nz=\"3\"\n"},
        {"quotes inside a value", "[A]\nx=\"\"q\"\"\n", "[A]\nx=\"\"q\"\"\n"},
        {"a section like the one before, then a repeated key",
         "[A]\nx=\"1\"\ny=\"2\"\n[B]\nx=\"3\"\nx=\"4\"\ny=\"5\"\nx=\"6\"\n",
         "[A]\nx=\"1\"\ny=\"2\"\n[B]\nx=\"6\"\ny=\"5\"\n"},
        {"fewer keys than the one before, the rest later",
         "[A]\nx=\"1\"\ny=\"2\"\n[B]\nx=\"3\"\n[C]\nx=\"0\"\ny=\"0\"\n[B]\ny=\"4\"\nx=\"7\"\n",
         "[A]\nx=\"1\"\ny=\"2\"\n[B]\nx=\"7\"\ny=\"4\"\n[C]\nx=\"0\"\ny=\"0\"\n"},
        {"damaged lines between good ones",
         std::string("[A]\nx=\"1\"\nbad\x01=\"2\"\n[\ny=\"3\"\n[A]\nz=\"4\"\n"),
         "[A]\nx=\"1\"\nz=\"4\"\n"},
    };
    for (const Case& c : cases) {
        IniDoc doc = IniDoc::parse(c.text);
        EXPECT_EQ(doc.serialize(), c.written) << c.what;
        // every key is found where it stands
        for (std::size_t s = 0; s < doc.sectionCount(); ++s) {
            for (const auto& [k, v] : doc.entries(s)) {
                EXPECT_EQ(doc.get(doc.sectionName(s), k, "missing"), v) << c.what << ": " << k;
            }
        }
        EXPECT_EQ(doc.serialize(), rebuilt(doc).serialize()) << c.what;
        EXPECT_EQ(doc.rewrite(), c.written) << c.what;
        EXPECT_EQ(doc.serialize(), c.written) << c.what;
    }
}

// A kept document lives through many saves: values changed to longer, shorter, equal
// and empty ones, keys and sections added and removed, each save standing the document
// on its own text.
TEST(IniDoc, ManyChangesAndRewritesWriteWhatAFreshDocumentWrites) {
    IniDoc doc = IniDoc::parse(
        "[R0]\nSavedZPN=\"12\"\nSavedPlayerName=\"Ana\"\n; note\n[R10]\nID=\"1\"\n_0=\"-201\"\n"
        "_1=\"5\"\n[R11] \nID=\"2\"\n_0=\"3\"\n");
    std::mt19937 random(11);
    const std::vector<std::string> sections = {"R0", "R10", "R11", "R12", "TG"};
    const std::vector<std::string> keys = {"ID", "_0", "_1", "_2", "SavedZPN", "Name"};
    const std::vector<std::string> values = {"", "0", "-201", "12", "1234567", "a b", " x ", "\ty"};
    auto pick = [&random](const auto& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    for (int step = 0; step < 3000; ++step) {
        const int what = std::uniform_int_distribution<int>(0, 19)(random);
        if (what < 14) {
            doc.set(pick(sections), pick(keys), pick(values));
        } else if (what < 16) {
            IniDoc::Writer w = doc.writer(pick(sections));
            for (const auto& k : keys) w.set(k, pick(values));
        } else if (what == 16) {
            doc.removeKey(pick(sections), pick(keys));
        } else if (what == 17) {
            doc.removeSection(pick(sections));
        } else {
            const std::string before = doc.serialize();
            ASSERT_EQ(doc.rewrite(), before) << "step " << step;
        }
        ASSERT_EQ(doc.serialize(), rebuilt(doc).serialize()) << "step " << step;
    }
    const IniDoc back = IniDoc::parse(doc.serialize());
    for (std::size_t s = 0; s < doc.sectionCount(); ++s) EXPECT_EQ(back.entries(s), doc.entries(s));
}

TEST(IniDoc, AValueReadFromTheDocumentCanBeSetIntoIt) {
    IniDoc doc = IniDoc::parse("[A]\nx=\"first value\"\n");
    const IniDoc::Reader in = doc.reader("A");
    // the new key moves the store the value stands in
    doc.set("B", "copy", in.get("x"));
    EXPECT_EQ(doc.get("B", "copy"), "first value");
}

TEST(IniDoc, StoredNumbersReadAsTheGameWroteThem) {
    constexpr long long most = std::numeric_limits<int>::max();
    const std::vector<std::pair<std::string, long long>> cases = {
        {"12", 12},
        {"-3", -3},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"12.000000", 12},
        {"2.5", 3},
        {" 5 ", 5},
        {"+5", 5},
        {"1e3", 1000},
        {"", 0},
        {"-", 0},
        {"5x", 0},
        {"0x10", 0},
        {"--5", 0},
        {"2147483647", most},
        {"2147483648", most},
        {"9999999999", most},
        {"-99999999999", -most},
        {"nan", 0},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(readStoredInt(text), want) << '"' << text << '"';
}

}  // namespace
}  // namespace zubrel
