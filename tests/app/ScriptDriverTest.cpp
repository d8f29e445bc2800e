#include <gtest/gtest.h>

#include <sstream>

#include "TestApp.h"
#include "app/ScriptDriver.h"
#include "platform/Keys.h"

namespace zubrel {
namespace {

// A room with one counting control, so that taps and frames can be seen.
class Counter : public Control {
  public:
    Counter(int& taps, int& frames) : Control("Counter"), taps_(taps), frames_(frames) {
        x = 100;
        y = 200;
        width = 50;
        height = 50;
    }
    bool onRelease(float, float) override {
        ++taps_;
        return false;
    }
    void onStep() override { ++frames_; }

  private:
    int& taps_;
    int& frames_;
};

struct DriverTest : ::testing::Test {
    test::TestApp t;
    std::ostringstream out, err;
    ScriptDriver driver{t.app, out, err};
    int taps = 0, frames = 0;

    DriverTest() {
        t.app.engine.registerRoom(
            "room_Test", [this](Engine& e) { e.add(std::make_unique<Counter>(taps, frames)); });
        t.app.engine.start("room_Test");
    }
    int run(const std::string& script) {
        std::istringstream in(script);
        return driver.run(in);
    }
};

TEST_F(DriverTest, CommandsDriveFramesTapsAndDumps) {
    EXPECT_EQ(run("# a comment\n"
                  "tap Counter\n"
                  "tap 125 225\n"
                  "tap 10 10\n"
                  "press 110 210\nrelease 110 210\n"
                  "wait 5\n"
                  "key S\n"
                  "dump NumberDice MenuExtY room\n"
                  "quit\n"
                  "tap Counter\n"),
              0)
        << err.str();
    EXPECT_EQ(taps, 3);
    EXPECT_EQ(frames, 11);
    EXPECT_EQ(out.str(), "NumberDice=5\nMenuExtY=-480\nroom=room_Test\n");
}

TEST_F(DriverTest, DumpsTablesFlatAndDialogsAnswerFromTheScript) {
    t.app.game.MainTable[1][0] = 7;
    t.app.pf.dialogs.loginPrompt("Login");
    EXPECT_EQ(run("answer \"Ana Novak\" \"pa ss\"\n"
                  "dump MainTable message\n"),
              0)
        << err.str();
    const std::string dump = out.str();
    // column 1, row 0 is cell 17 of the flat list
    std::istringstream cells(dump.substr(dump.find('=') + 1, dump.find('\n') - dump.find('=') - 1));
    std::string cell;
    for (int i = 0; i <= 17; ++i) std::getline(cells, cell, ',');
    EXPECT_EQ(cell, "7");
    EXPECT_NE(dump.find("message=\n"), std::string::npos);
}

struct BadLine {
    const char* script;
    const char* message;
};

void PrintTo(const BadLine& b, std::ostream* os) {
    *os << b.script;
}

class DriverErrors : public DriverTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(DriverErrors, StopWithTheLineAndAReason) {
    EXPECT_EQ(run(std::string("wait 1\n") + GetParam().script + "\ntap Counter\n"), 2);
    EXPECT_NE(err.str().find(std::string("script line 2: ") + GetParam().message),
              std::string::npos)
        << err.str();
    EXPECT_EQ(taps, 0) << "the run went on after the error";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DriverErrors,
    ::testing::Values(BadLine{"jump 3", "unknown command jump"},
                      BadLine{"tap Nobody", "no control named Nobody"},
                      BadLine{"tap Counter 1", "control Counter 1 is not visible"},
                      BadLine{"dump NoSuchField", "unknown field NoSuchField"},
                      BadLine{"wait x", "wait needs a number"}, BadLine{"move 3", "move needs X Y"},
                      BadLine{"key NoSuchKey", "unknown key"},
                      BadLine{"answer yes", "answer: no prompt"},
                      BadLine{"tap \"open", "a quoted word is not closed"}));

TEST(ScriptDriverWords, KeysAndQuotedWords) {
    EXPECT_EQ(ScriptDriver::keyCode("S"), 83);
    EXPECT_EQ(ScriptDriver::keyCode("s"), 83);
    EXPECT_EQ(ScriptDriver::keyCode("Enter"), 13);
    EXPECT_EQ(ScriptDriver::keyCode("83"), 83);
    EXPECT_EQ(ScriptDriver::keyCode("Shift+n"), 'N' | keys::Shift);
    EXPECT_EQ(ScriptDriver::keyCode("Shift+1"), -1) << "Shift marks letters only";
    std::vector<std::string> w;
    std::string error;
    ASSERT_TRUE(ScriptDriver::tokenize(R"(answer "a \"b\" c" d # rest)", w, error));
    EXPECT_EQ(w, (std::vector<std::string>{"answer", "a \"b\" c", "d"}));
}

}  // namespace
}  // namespace zubrel
