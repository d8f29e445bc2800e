// Trailing-blank trimming, the date of a stored result and the status labels.
#include <gtest/gtest.h>

#include "core/shell/DrawText.h"
#include "core/shell/Text.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

TEST(Text, TrimRemovesOnlyTrailingSpaces) {
    const std::pair<std::string, std::string> cases[] = {
        {"Ana  ", "Ana"},   {"  Ana", "  Ana"}, {" A n a ", " A n a"},
        {"Ana\t", "Ana\t"}, {"   ", "   "},     {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(core::trim(in), out) << "[" << in << "]";
}

TEST(Text, DateOfAStoredResultFromTheLocalOrOnlineList) {
    TestApp t;
    ResultRecord& local = t.app.results.Saved4[3];
    local.SavedDay = 5;
    local.SavedMonth = 3;
    local.SavedYear = 2027;
    t.app.results.DBSaved1[0].SavedDay = 31;
    t.app.results.DBSaved1[0].SavedMonth = 12;
    t.app.results.DBSaved1[0].SavedYear = 2026;
    EXPECT_EQ(core::entryDate(t.app, 3, 4), "5/3/2027");
    EXPECT_EQ(core::entryDate(t.app, 3, 2), "");
    EXPECT_EQ(core::entryDate(t.app, 100, 4), "");
    t.app.results.ResultOnline = 1;
    EXPECT_EQ(core::entryDate(t.app, 0, 1), "31/12/2026");
}

TEST(Text, StatusLabelsInBothLanguages) {
    TestApp t;
    EXPECT_EQ(statusLabel(t.app, "No stars yet"), "No stars yet for this type of game");
    t.app.settings.SettingsLanguage = "SL";
    EXPECT_EQ(statusLabel(t.app, "Joined"), "Vključen");
    EXPECT_EQ(statusLabel(t.app, "Unknown"), "");
    core::drawText(t.app, t.canvas, 10, 20, "Unknown", {});
    core::drawText(t.app, t.canvas, 10, 20, "Done", {});
    ASSERT_EQ(t.canvas.calls().size(), 1u);
    EXPECT_EQ(t.canvas.calls()[0].name, "Končal");
}

}  // namespace
}  // namespace zubrel::test
