#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestApp.h"
#include "app/Lifecycle.h"

namespace zubrel {
namespace {

// Android sends the app events from a thread of its own: the game's state changes only
// between frames, never under one.
TEST(AppEvents, AnEventFromAnotherThreadWaitsForTheFrameUnderWay) {
    test::TestApp t;
    t.start();
    t.frames(2);
    const AppEvents events(t.app);
    std::thread system;
    {
        const std::lock_guard frame(t.app.frameMutex);  // as runFrame holds it
        system = std::thread([] { AppEvents::send(true); });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(t.app.shell.InBackground, 0) << "changed inside a frame";
    }
    system.join();
    EXPECT_EQ(t.app.shell.InBackground, 1);

    const long long frame = t.app.engine.frameCount();
    t.frames(5);
    EXPECT_EQ(t.app.engine.frameCount(), frame) << "frames ran in the background";
    ASSERT_TRUE(AppEvents::send(false));
    EXPECT_EQ(t.app.shell.InBackground, 0);
    t.frames(5);
    EXPECT_EQ(t.app.engine.frameCount(), frame + 5);
}

// The system may end a game in the background without a word: what the disk refused before
// is tried once more on the way out, not ten seconds later.
TEST(AppEvents, TheWayOutWritesWhatTheDiskRefused) {
    test::TestApp t;
    t.start();
    t.frames(2);
    t.files.failWrites(true);
    ASSERT_FALSE(t.files.write("Zubrel.sav", "kept"));
    t.files.failWrites(false);
    ASSERT_TRUE(t.files.unwritten());
    app::enterBackground(t.app);
    EXPECT_FALSE(t.files.unwritten());
    EXPECT_EQ(t.files.read("Zubrel.sav"), std::optional<std::string>("kept"));
}

}  // namespace
}  // namespace zubrel
