#pragma once
// Rooms, their controls and the frame loop.
//
// Frame order: async events (HTTP replies, dialog answers) -> input (press, release,
// keys) -> timers -> step -> animation -> draw (back to front) -> room change.
// A tap reaches the visible controls under the pointer and a key every control, front to
// back; the first that takes it stops it, and so does one that stands over the point or
// the whole screen (a shade, the menu, a dialog) whether or not it takes it itself.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Answers.h"
#include "engine/Backdrop.h"
#include "engine/Control.h"
#include "engine/Input.h"
#include "engine/Requests.h"

namespace zubrel {

class Engine {
  public:
    using RoomBuilder = std::function<void(Engine&)>;

    Engine(Canvas& canvas, Dialogs& dialogs, Http& http);

    // A room is made by its builders: its own first, then its extensions in the order they
    // were registered. An extension adds other features' controls and does nothing else:
    // it may be run apart to foresee the room's first frame (see prepareFirstFrame).
    void registerRoom(const std::string& room, RoomBuilder builder);
    void extendRoom(const std::string& room, RoomBuilder builder);
    bool hasRoom(const std::string& room) const { return builders_.count(room) != 0; }

    // Enters a room now; used for the first room only.
    void start(const std::string& room);
    // Asks for a room change at the end of the current frame.
    void gotoRoom(const std::string& room) { pendingRoom_ = room; }
    const std::string& room() const { return room_; }
    const std::string& pendingRoom() const { return pendingRoom_; }

    // Adds a control to the current room and runs its create step at once.
    template <class T>
    T& add(std::unique_ptr<T> control) {
        T& ref = *control;
        adopt(std::move(control));
        return ref;
    }

    // The first frame of a room soon to be entered, composed over the frames before: the
    // controls are made apart from the room as it will make them (those that draw from
    // the state alone), stepped once, animated once and drawn. The room's extensions are
    // run apart too, into an engine of their own whose controls are neither created nor
    // stepped nor sent events: each is only asked what it will draw (onForesee), and those
    // that cannot tell are left out. The still ones at the back make the
    // backdrop picture, in slices (composeAhead); the others are drawn over it into a
    // whole frame where the canvas keeps one, in a slice of its own. The room's first frame
    // shows that picture when its still controls draw call for call the same, and the
    // canvas draws it over the frame made ahead only where it differs; either way what was
    // prepared goes with that frame. Asking again with the same drawing keeps what was
    // composed; with the same still back, only the frame over it is composed again.
    void prepareFirstFrame(const std::string& room, std::vector<std::unique_ptr<Control>> controls);
    // Goes on composing what was prepared for about budgetMs (one call at least); not while
    // its room is shown. True while some of it is left.
    bool composeAhead(double budgetMs);
    // Times the kept picture was composed in a frame rather than ahead.
    long long backdropsComposedInFrame() const { return composedInFrame_; }

    void frame(const std::vector<InputEvent>& input);
    // Draws the screen again without a step.
    void redraw() { draw(); }
    long long frameCount() const { return frameCount_; }

    // Every living control named so, in creation order.
    std::vector<Control*> find(const std::string& name) const;
    Control* findFirst(const std::string& name) const;
    std::vector<Control*> controls() const;
    // Whether the point lies in the control's tap area.
    bool hits(const Control& c, float px, float py) const;
    void tapArea(const Control& c, float& x, float& y, float& w, float& h) const;
    // A key that stands for a tap: the k-th visible control named so that lies on the
    // screen is pressed and released through its own handlers, so the rules of when it
    // acts stay in one place, unless something stands over it there. (fx, fy) is the point
    // of its area, as fractions of its size. False when there is no such control to tap.
    bool tapFromKey(const std::string& name, int k = 0, float fx = 0.5f, float fy = 0.5f);
    // Whether a control in front of c stands over the whole screen now.
    bool covered(const Control& c) const;
    // Whether a control in front of c stands over the point now, or over the whole screen.
    bool coveredAt(const Control& c, float px, float py) const;

    // Ends the run after this frame, unless mayQuit says not yet (it may ask the player).
    void quit() {
        if (!quit_ && mayQuit && !mayQuit()) return;
        quit_ = true;
    }
    bool quitting() const { return quit_; }
    std::function<bool()> mayQuit;

    Canvas& canvas() { return canvas_; }
    Dialogs& dialogs() { return dialogs_; }
    // Requests sent with their handlers; their replies are handed out as a frame begins.
    Requests& requests() { return requests_; }
    // The handlers waiting for dialog answers; the answers are handed out after the replies.
    Answers& answers() { return answers_; }
    // Lives as long as the current room: a request the room's controls wait for is sent
    // for it, so that its reply is dropped once the room is left.
    const Asker& roomAsker() const { return roomAsker_; }
    Color background{40, 44, 52};
    // Off, every control draws itself every frame (what the kept backdrop is checked
    // against).
    bool keepBackdrop = true;
    // Told of each control as it is about to draw, back to front: how the headless driver
    // tells what a shade covers.
    std::function<void(const Control&)> drawing;

  private:
    void adopt(std::unique_ptr<Control> control);
    // Runs the room's extensions into apart, whose controls are made and never created,
    // and keeps there those that foresee what they draw.
    void foreseeExtensions(const std::string& room, Engine& apart) const;
    void enter(const std::string& room);
    void sweep();
    template <class F>
    void each(F&& f);
    void holdForBlockingBox(const std::vector<InputEvent>& input);
    void deliverReplies();
    void deliverInput(const std::vector<InputEvent>& input);
    void fireTimers();
    void animate();
    void changeRoom();
    void pointer(const InputEvent& ev);
    void key(int code);
    // The living controls, nearest first.
    std::vector<Control*> frontToBack() const;
    static bool inFront(const Control& a, const Control& b);
    void draw();
    // Back to front: the deeper first, among equals the earlier made.
    static void sortForDrawing(std::vector<Control*>& order);
    // Shows what was prepared when it is what the still controls drew, and keeps it.
    bool takePrepared();
    void dropPrepared();

    Canvas& canvas_;
    Backdrop backdrop_{canvas_};
    Dialogs& dialogs_;
    Http& http_;
    Requests requests_{http_};
    Answers answers_;
    Asker roomAsker_;
    struct Builder {
        RoomBuilder build;
        bool extension = false;
    };
    std::map<std::string, std::vector<Builder>> builders_;
    // Made to foresee a room: its controls are made and never created.
    bool apart_ = false;
    std::vector<std::unique_ptr<Control>> controls_;
    std::string room_;
    std::string pendingRoom_;
    // the first frame of preparedRoom_, composed ahead
    Backdrop prepared_{canvas_};
    Backdrop preparedFront_{canvas_};  // what the first frame draws over the picture
    bool preparedFrameDone_ = false;
    std::string preparedRoom_;
    std::size_t preparedNext_ = 0;  // calls composed so far
    bool preparedDue_ = false;      // its room was just entered
    long long composedInFrame_ = 0;
    long long frameCount_ = 0;
    long long serial_ = 0;
    bool quit_ = false;
};

}  // namespace zubrel
