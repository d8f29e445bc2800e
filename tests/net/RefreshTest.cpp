// The ten-minute refresh counter and the waiting sign of list downloads.
#include <gtest/gtest.h>

#include <memory>

#include "TestApp.h"
#include "net/Refresh.h"

namespace zubrel {
namespace {

TEST(ReadInterval, DueEveryTenMinutesOfFrames) {
    test::TestApp t;
    int due = 0;
    long long lastDue = 0;
    for (long long frame = 1; frame <= 2LL * kReadIntervalFrames + 5; ++frame) {
        if (net::refreshDue(t.app)) {
            ++due;
            lastDue = frame;
        }
    }
    EXPECT_EQ(kReadIntervalFrames, 36000);
    EXPECT_EQ(due, 2);
    EXPECT_EQ(lastDue, 2LL * kReadIntervalFrames);
    EXPECT_EQ(t.app.net.DBReadInterval, 5);
}

// A list screen's header: it arms the waiting timer and shows the sign when it runs out.
class Header final : public Control {
  public:
    explicit Header(App& app) : Control("ResultHeaderText"), app_(app) {}
    void onTimer(int) override { net::showWaiting(app_); }

  private:
    App& app_;
};

TEST(Waiting, SignAfterFiftyFramesUnlessTheReplyCameFirst) {
    for (const bool replied : {false, true}) {
        test::TestApp t;
        t.start("room_Wellcome");
        Header& h = t.app.engine.add(std::make_unique<Header>(t.app));
        net::startWaiting(t.app, h, 0);
        EXPECT_EQ(t.app.shell.Waiting, 1);
        t.frames(49);
        EXPECT_EQ(t.app.shell.Waiting, 1);
        if (replied) net::endWaiting(t.app);
        t.frames(1);
        EXPECT_EQ(t.app.shell.Waiting, replied ? 0 : 2);
    }
}

}  // namespace
}  // namespace zubrel
