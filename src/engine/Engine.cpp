#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace zubrel {

Engine::Engine(Canvas& canvas, Dialogs& dialogs, Http& http)
    : canvas_(canvas), dialogs_(dialogs), http_(http) {}

void Engine::registerRoom(const std::string& room, RoomBuilder builder) {
    auto& list = builders_[room];
    list.insert(list.begin(), Builder{std::move(builder), false});
}

void Engine::extendRoom(const std::string& room, RoomBuilder builder) {
    builders_[room].push_back(Builder{std::move(builder), true});
}

void Engine::start(const std::string& room) {
    enter(room);
}

void Engine::adopt(std::unique_ptr<Control> control) {
    control->engine_ = this;
    control->serial_ = ++serial_;
    Control* raw = control.get();
    controls_.push_back(std::move(control));
    if (!apart_) raw->onCreate();
}

void Engine::enter(const std::string& room) {
    each([](Control& c) {
        if (!c.persistent) c.onRoomEnd();
    });
    for (auto& c : controls_) {
        if (!c->persistent) c->alive_ = false;
    }
    sweep();
    roomAsker_ = Asker();
    room_ = room;
    preparedDue_ = room == preparedRoom_;
    if (auto it = builders_.find(room); it != builders_.end()) {
        // copy: a builder may register further rooms
        const auto builders = it->second;
        for (const auto& b : builders) b.build(*this);
    }
}

void Engine::sweep() {
    std::erase_if(controls_, [](const auto& c) { return !c->alive_; });
}

// Visits the controls living when the pass began; controls made during the pass wait
// for the next one, and destroyed ones are skipped.
template <class F>
void Engine::each(F&& f) {
    std::vector<Control*> snapshot;
    snapshot.reserve(controls_.size());
    for (auto& c : controls_) snapshot.push_back(c.get());
    for (Control* c : snapshot) {
        if (c->alive_) f(*c);
    }
}

void Engine::tapArea(const Control& c, float& x, float& y, float& w, float& h) const {
    x = c.x;
    y = c.y;
    w = c.width;
    h = c.height;
    if (w < 0 || h < 0) {
        const StripInfo info = canvas_.strip(c.sprite);
        if (w < 0) w = static_cast<float>(info.width) * std::abs(c.xscale);
        if (h < 0) h = static_cast<float>(info.height) * std::abs(c.yscale);
    }
}

bool Engine::hits(const Control& c, float px, float py) const {
    float x, y, w, h;
    tapArea(c, x, y, w, h);
    return px >= x && px < x + w && py >= y && py < y + h;
}

bool Engine::tapFromKey(const std::string& name, int k, float fx, float fy) {
    for (Control* c : find(name)) {
        if (!c->visible) continue;
        float x, y, w, h;
        tapArea(*c, x, y, w, h);
        // parked off the screen, it cannot be tapped
        if (w <= 0 || h <= 0 || x + w <= 0 || y + h <= 0 || x >= kScreenW || y >= kScreenH)
            continue;
        if (k-- > 0) continue;
        const float px = x + w * fx, py = y + h * fy;
        // what stands over it there holds the tap, as it would hold a finger's
        if (coveredAt(*c, px, py)) return true;
        c->onPress(px, py);
        if (c->alive_) c->onRelease(px, py);
        return true;
    }
    return false;
}

std::vector<Control*> Engine::frontToBack() const {
    std::vector<Control*> order;
    order.reserve(controls_.size());
    for (const auto& c : controls_) {
        if (c->alive_) order.push_back(c.get());
    }
    // among equals the later-made control is in front
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->serial_ > b->serial_;
    });
    return order;
}

bool Engine::inFront(const Control& a, const Control& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.serial_ > b.serial_;
}

bool Engine::covered(const Control& c) const {
    for (const auto& o : controls_) {
        if (o->alive_ && inFront(*o, c) && o->modal()) return true;
    }
    return false;
}

bool Engine::coveredAt(const Control& c, float px, float py) const {
    for (const auto& o : controls_) {
        if (o->alive_ && inFront(*o, c) && (o->modal() || o->covers(px, py))) return true;
    }
    return false;
}

void Engine::pointer(const InputEvent& ev) {
    const auto deliver = [&ev](Control& c) {
        switch (ev.type) {
            case InputEvent::Type::Press:
                return c.onPress(ev.x, ev.y);
            case InputEvent::Type::AltPress:
                return c.onAltPress(ev.x, ev.y);
            default:
                return c.onRelease(ev.x, ev.y);
        }
    };
    // who is under the point is settled before the first handler runs
    std::vector<std::pair<Control*, bool>> order;
    for (Control* c : frontToBack()) order.emplace_back(c, c->visible && hits(*c, ev.x, ev.y));
    for (auto [c, under] : order) {
        if (!c->alive_) continue;
        if (under && deliver(*c)) return;
        if (c->alive_ && (c->modal() || c->covers(ev.x, ev.y))) return;
    }
}

void Engine::key(int code) {
    for (Control* c : frontToBack()) {
        if (!c->alive_) continue;
        if (c->onKey(code)) return;
        if (c->alive_ && c->modal()) return;
    }
}

// The frame's phases, in their order.
void Engine::frame(const std::vector<InputEvent>& input) {
    ++frameCount_;
    if (dialogs_.blocking()) {
        holdForBlockingBox(input);
        return;
    }
    deliverReplies();
    deliverInput(input);
    fireTimers();
    each([](Control& c) { c.onStep(); });
    animate();
    sweep();
    draw();
    changeRoom();
}

// A blocking message box holds everything but itself.
void Engine::holdForBlockingBox(const std::vector<InputEvent>& input) {
    for (const auto& ev : input) {
        if (ev.type == InputEvent::Type::Press) dialogs_.press(ev.x, ev.y);
        if (ev.type == InputEvent::Type::Release) dialogs_.release(ev.x, ev.y);
        if (ev.type == InputEvent::Type::Key) dialogs_.key(ev.key);
    }
    --frameCount_;  // held frames do not count for timers
    draw();
}

void Engine::deliverReplies() {
    requests_.deliver();
    answers_.deliver(dialogs_.takeAnswers());
}

void Engine::deliverInput(const std::vector<InputEvent>& input) {
    for (const auto& ev : input) {
        // an open dialog takes all input
        if (dialogs_.open()) {
            switch (ev.type) {
                case InputEvent::Type::Press:
                    dialogs_.press(ev.x, ev.y);
                    break;
                case InputEvent::Type::Release:
                    dialogs_.release(ev.x, ev.y);
                    break;
                case InputEvent::Type::Key:
                    dialogs_.key(ev.key);
                    break;
                case InputEvent::Type::Text:
                    dialogs_.text(ev.text);
                    break;
                case InputEvent::Type::Move:
                case InputEvent::Type::AltPress:
                    break;
            }
            continue;
        }
        switch (ev.type) {
            case InputEvent::Type::Press:
            case InputEvent::Type::Release:
            case InputEvent::Type::AltPress:
                pointer(ev);
                break;
            case InputEvent::Type::Move:
                each([&](Control& c) { c.onPointerMove(ev.x, ev.y); });
                break;
            case InputEvent::Type::Key:
                key(ev.key);
                break;
            case InputEvent::Type::Text:
                break;
        }
    }
}

void Engine::fireTimers() {
    each([&](Control& c) {
        for (int t = 0; t < Control::kTimers; ++t) {
            if (!c.alive_) return;
            if (c.timers_[static_cast<std::size_t>(t)] == frameCount_) {
                c.timers_[static_cast<std::size_t>(t)] = -1;
                c.onTimer(t);
            }
        }
    });
}

void Engine::animate() {
    each([&](Control& c) {
        if (c.sprite.empty() || c.speed == 0) return;
        const int frames = canvas_.strip(c.sprite).frames;
        if (frames <= 0) return;
        c.frame += c.speed;
        if (c.frame >= static_cast<float>(frames)) {
            c.frame -= static_cast<float>(frames);
            c.onAnimationEnd();
        } else if (c.frame < 0) {
            c.frame += static_cast<float>(frames);
            c.onAnimationEnd();
        }
    });
}

void Engine::changeRoom() {
    if (pendingRoom_.empty()) return;
    std::string next;
    next.swap(pendingRoom_);
    enter(next);
    canvas_.roomChanged(preparedDue_);
}

void Engine::sortForDrawing(std::vector<Control*>& order) {
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        if (a->depth != b->depth) return a->depth > b->depth;
        return a->serial_ < b->serial_;
    });
}

void Engine::foreseeExtensions(const std::string& room, Engine& apart) const {
    apart.apart_ = true;
    if (auto it = builders_.find(room); it != builders_.end()) {
        for (const auto& b : it->second) {
            if (b.extension) b.build(apart);
        }
    }
    std::erase_if(apart.controls_, [](const auto& c) { return !c->onForesee(); });
}

void Engine::prepareFirstFrame(const std::string& room,
                               std::vector<std::unique_ptr<Control>> controls) {
    for (auto& c : controls) c->onStep();
    // the room's own controls are made before its extensions'; these stay in the engine
    // apart, which they may ask for things while they draw
    Engine apart(canvas_, dialogs_, http_);
    foreseeExtensions(room, apart);
    for (auto& c : apart.controls_) controls.push_back(std::move(c));
    std::vector<Control*> order;
    long long serial = 0;
    for (auto& c : controls) {
        c->serial_ = ++serial;
        // The frame's animation, short of an animation's end, whose handler may act.
        if (!c->sprite.empty() && c->speed != 0) {
            const float next = c->frame + c->speed;
            const int frames = canvas_.strip(c->sprite).frames;
            if (next >= 0 && next < static_cast<float>(frames)) c->frame = next;
        }
        if (c->visible) order.push_back(c.get());
    }
    sortForDrawing(order);
    Backdrop still{canvas_}, front{canvas_};
    std::size_t i = 0;
    for (; i < order.size() && order[i]->still; ++i) order[i]->onDraw(still);
    for (; i < order.size(); ++i) order[i]->onDraw(front);
    if (room == preparedRoom_ && still.sameCalls(prepared_)) {
        if (front.sameCalls(preparedFront_)) return;
        // the still back stays as composed, or as far as it was
        preparedFront_.swapCalls(front);
        preparedFrameDone_ = false;
        return;
    }
    prepared_.swapCalls(still);
    preparedFront_.swapCalls(front);
    preparedRoom_ = room;
    preparedNext_ = 0;
    preparedFrameDone_ = false;
    preparedDue_ = false;
}

bool Engine::composeAhead(double budgetMs) {
    if (preparedRoom_.empty() || room_ == preparedRoom_) return false;
    if (preparedNext_ >= prepared_.size()) {
        // then the frame over it, in a slice of its own
        if (preparedFrameDone_) return false;
        preparedFrameDone_ = true;
        if (!canvas_.beginAheadFrame(background)) return false;
        canvas_.drawAheadBackdrop();
        preparedFront_.replay(canvas_);
        canvas_.endAheadFrame();
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    // a picture the canvas lost on the way is begun again
    if (!canvas_.beginAhead(background, preparedNext_ == 0)) {
        preparedNext_ = 0;
        preparedFrameDone_ = false;
        if (!canvas_.beginAhead(background, true)) {
            dropPrepared();  // this canvas keeps no pictures
            return false;
        }
    }
    preparedNext_ = prepared_.replay(canvas_, preparedNext_, [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count() < budgetMs;
    });
    canvas_.endBackdrop();
    return true;
}

bool Engine::takePrepared() {
    const bool ready = preparedDue_ && preparedNext_ >= prepared_.size() && !prepared_.empty() &&
                       backdrop_.sameCalls(prepared_) && canvas_.takeAhead();
    if (ready) backdrop_.keepFrom(prepared_);
    dropPrepared();
    return ready;
}

void Engine::dropPrepared() {
    prepared_.start();
    preparedFront_.start();
    preparedFrameDone_ = false;
    preparedRoom_.clear();
    preparedNext_ = 0;
    preparedDue_ = false;
}

void Engine::draw() {
    std::vector<Control*> order;
    for (auto& c : controls_) {
        if (c->alive_ && c->visible) order.push_back(c.get());
    }
    sortForDrawing(order);
    // The still controls at the back are drawn from the kept picture while what they draw
    // is call for call what it holds.
    std::size_t still = 0;
    if (keepBackdrop) {
        while (still < order.size() && order[still]->still) ++still;
    }
    backdrop_.start();
    for (std::size_t i = 0; i < still; ++i) order[i]->onDraw(backdrop_);
    bool kept = false;
    if (!backdrop_.empty()) {
        kept = backdrop_.matchesKept();
        if (!kept && preparedDue_ && takePrepared()) kept = true;
        if (!kept && canvas_.beginBackdrop(background)) {
            backdrop_.replay(canvas_);
            canvas_.endBackdrop();
            backdrop_.keep();
            kept = true;
            ++composedInFrame_;
        }
    }
    // what was prepared for this room and not taken is of no more use
    if (preparedDue_) dropPrepared();
    canvas_.beginFrame(background);
    if (kept && !canvas_.drawBackdrop()) {
        backdrop_.forget();
        kept = false;
    }
    if (!kept) backdrop_.replay(canvas_);
    for (std::size_t i = still; i < order.size(); ++i) {
        if (drawing) drawing(*order[i]);
        order[i]->onDraw(canvas_);
    }
    dialogs_.draw(canvas_);
    canvas_.endFrame();
}

std::vector<Control*> Engine::find(const std::string& name) const {
    std::vector<Control*> out;
    for (const auto& c : controls_) {
        if (c->alive_ && c->name() == name) out.push_back(c.get());
    }
    return out;
}

Control* Engine::findFirst(const std::string& name) const {
    for (const auto& c : controls_) {
        if (c->alive_ && c->name() == name) return c.get();
    }
    return nullptr;
}

std::vector<Control*> Engine::controls() const {
    std::vector<Control*> out;
    for (const auto& c : controls_) {
        if (c->alive_) out.push_back(c.get());
    }
    return out;
}

}  // namespace zubrel
