#pragma once
// One thing on a screen: where it is, what it shows, and how it answers the frame's
// events. Controls read the application state every frame and keep none of their own.
#include <array>
#include <string>

#include "engine/Answers.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Network.h"

namespace zubrel {

class Engine;

class Control {
  public:
    static constexpr int kTimers = 12;
    // In front of every screen: where the application's own controls hear the keys first.
    static constexpr int kDepthApp = -1000000;

    explicit Control(std::string name) : name_(std::move(name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    // Controls sharing a name (one per list row) are told apart by this index.
    int index = 0;
    bool persistent = false;

    float x = 0, y = 0;
    float width = -1, height = -1;  // tap area; -1 takes the strip's size times the scale
    int depth = 0;                  // smaller is nearer the viewer
    bool visible = true;
    // Draws the same from frame to frame as a rule; the still controls at the back of a
    // screen are kept in one picture (see Backdrop).
    bool still = false;

    std::string sprite;
    float frame = 0;
    float speed = 0;  // strip frames advanced per game frame
    float xscale = 1, yscale = 1;
    float alpha = 1;

    // Frame timers: armed to n, they fire on the n-th frame after the arming one.
    void setTimer(int timer, int frames);
    void clearTimer(int timer);
    // Frames left on a timer, -1 when it is not armed.
    int timerLeft(int timer) const;

    // Gone at once: the answers it waits for are dropped from now on.
    void destroy() {
        alive_ = false;
        asker_.end();
    }
    bool alive() const { return alive_; }
    Engine& engine() const { return *engine_; }

    // Changes the strip; the animation starts over only when the strip is new.
    void setSprite(const std::string& name);

    // Sets what the control draws on its room's first frame, as its create and first step
    // would, from the state alone and with no effect at all: nothing written to the state,
    // no request, no timer, no room change. False when it cannot tell, and then its room's
    // first frame is foreseen without it (see Engine::prepareFirstFrame). What it then draws
    // is drawn again after it is gone: a painter it draws with must not hold it.
    virtual bool onForesee() { return false; }
    virtual void onCreate() {}
    virtual void onStep() {}
    virtual void onDraw(Canvas& canvas);
    // Press, release and key say whether the control took the event: a taken one goes no
    // further back. Taps reach the visible controls under the pointer, front to back.
    virtual bool onPress(float /*px*/, float /*py*/) { return false; }
    virtual bool onRelease(float /*px*/, float /*py*/) { return false; }
    // A right click: what a long press does on a touch screen, at once.
    virtual bool onAltPress(float /*px*/, float /*py*/) { return false; }
    // The pointer moved with the button down, wherever it is: what a drag follows.
    virtual void onPointerMove(float /*px*/, float /*py*/) {}
    virtual void onTimer(int /*timer*/) {}
    virtual void onAnimationEnd() {}
    virtual bool onKey(int /*code*/) { return false; }
    // Whether it stands over the whole screen now (a shade, the open menu, a dialog): no tap
    // and no key reaches a control behind it, whether or not it takes them itself.
    virtual bool modal() const { return false; }
    // Whether it stands over this point now, so that no control behind it takes a tap there.
    // Both are asked when the event comes, not at the last step: a shade opened by a tap
    // holds the rest of the frame's taps.
    virtual bool covers(float /*px*/, float /*py*/) const { return false; }
    // The room is being left (or entered again): the last chance to finish what the
    // control's timers would have finished, since they die with it.
    virtual void onRoomEnd() {}

    void drawSelf(Canvas& canvas) const;

    // Waits for the answer to the dialog just shown as id: the handler takes it in a later
    // frame while the control lives and, given a slot, while the slot holds id. Only once
    // the control is in its engine (not in its constructor nor before it is added).
    void awaitAnswer(int id, int* latest, Answers::Handler handler);
    // What the control asks as, for whoever asks on its behalf.
    const Asker& asker() const { return asker_; }

  private:
    friend class Engine;
    std::string name_;
    Engine* engine_ = nullptr;
    bool alive_ = true;
    Asker asker_;
    long long serial_ = 0;
    std::array<long long, kTimers> timers_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

}  // namespace zubrel
