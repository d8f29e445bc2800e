#include "app/ScriptDriver.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>
#include <thread>

#include "app/Lifecycle.h"
#include "app/Loop.h"
#include "platform/Keys.h"
#include "storage/DataFolderWatch.h"

namespace zubrel {
namespace {

// "KIND|caption|first field" of the dialog in front, "none" when none is open.
std::string openDialog(const Dialogs& d) {
    if (!d.open()) return "none";
    const char* kind = "message";
    switch (d.kind()) {
        case DialogKind::Message:
            break;
        case DialogKind::BlockingMessage:
            kind = "blocking";
            break;
        case DialogKind::Login:
            kind = "login";
            break;
        case DialogKind::Text:
            kind = "text";
            break;
        case DialogKind::Question:
            kind = "question";
            break;
    }
    return std::string(kind) + "|" + d.caption() + "|" + d.firstField();
}

constexpr const char* kFontNames[kFontCount] = {
    "Title", "ToolbarLarge", "ToolbarSmall", "Table",  "Result",
    "Place", "Date",         "Help",         "Dialog", "Small",
};
constexpr const char* kFitNames[] = {"as-is", "smaller", "wrapped", "ellipsized", "condensed"};

// The screen drawn again as it stands, with every text reported: BASE.png, BASE-bare.png
// (the same frame with its texts left out, what lies behind them) and BASE.tsv, one line a
// text. The kept backdrop is set aside, so that the texts it holds are drawn and reported.
// Under an open dialog or the menu's shade the texts of the screen are marked "behind": the
// shade dims them on purpose.
bool writeTexts(App& app, const std::string& base, std::string& why) {
    Canvas& canvas = app.pf.canvas;
    std::vector<TextRecord> texts;
    const bool keep = app.engine.keepBackdrop;
    app.engine.keepBackdrop = false;
    canvas.watchTexts([&](const TextRecord& r) { texts.push_back(r); });
    // a shade over the whole screen (the menu's) leaves what is drawn before it behind
    std::size_t behind = 0;
    app.engine.drawing = [&](const Control& c) {
        float x, y, w, h;
        app.engine.tapArea(c, x, y, w, h);
        if (x <= 0 && y <= 0 && x + w >= kScreenW && y + h >= kScreenH && c.alpha >= 0.5f)
            behind = texts.size();
    };
    app.engine.redraw();
    app.engine.drawing = nullptr;
    const std::size_t drawn = texts.size();
    app.pf.dialogs.draw(canvas);
    if (app.pf.dialogs.open()) behind = drawn - (texts.size() - drawn);
    texts.resize(drawn);
    canvas.watchTexts({});
    app.engine.redraw();
    bool ok = canvas.savePng(base + ".png", &why);
    canvas.hideTexts(true);
    app.engine.redraw();
    canvas.hideTexts(false);
    ok = ok && canvas.savePng(base + "-bare.png", &why);
    app.engine.keepBackdrop = keep;
    app.engine.redraw();
    if (!ok) return false;
    std::ofstream out(base + ".tsv");
    out << "x\ty\tw\th\tr\tg\tb\talpha\tfont\tsize\tfit\tlayer\tclear\tshown\ttext\n";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const TextRecord& t = texts[i];
        out << t.x << '\t' << t.y << '\t' << t.w << '\t' << t.h << '\t' << int(t.color.r) << '\t'
            << int(t.color.g) << '\t' << int(t.color.b) << '\t' << t.alpha << '\t'
            << kFontNames[static_cast<int>(t.font)] << '\t' << t.sizePx << '\t'
            << kFitNames[static_cast<int>(t.fit)] << '\t' << (i < behind ? "behind" : "screen")
            << '\t' << t.clearance << '\t' << t.shown << '\t' << t.text << '\n';
    }
    out.close();
    if (!out) why = "cannot write " + base + ".tsv";
    return static_cast<bool>(out);
}

bool toInt(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return *end == '\0';
}

bool toFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return *end == '\0';
}

}  // namespace

bool ScriptDriver::tokenize(const std::string& line, std::vector<std::string>& words,
                            std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    w += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    w += line[i++];
                }
            }
            if (!closed) {
                error = "a quoted word is not closed";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                w += line[i++];
        }
        words.push_back(std::move(w));
    }
    return true;
}

int ScriptDriver::keyCode(const std::string& word) {
    static const struct {
        const char* name;
        int code;
    } named[] = {{"Enter", keys::Enter},   {"Escape", keys::Escape}, {"Backspace", keys::Backspace},
                 {"Tab", keys::Tab},       {"Space", keys::Space},   {"Left", keys::Left},
                 {"Right", keys::Right},   {"Up", keys::Up},         {"Down", keys::Down},
                 {"Delete", keys::Delete}, {"Undo", keys::Undo}};
    for (const auto& n : named) {
        if (word == n.name) return n.code;
    }
    if (word.size() == 1) return std::toupper(static_cast<unsigned char>(word[0]));
    if (word.size() == 7 && word.rfind("Shift+", 0) == 0 &&
        std::isalpha(static_cast<unsigned char>(word[6])))
        return std::toupper(static_cast<unsigned char>(word[6])) | keys::Shift;
    long n = 0;
    if (toInt(word, n) && n > 0 && n < 512) return static_cast<int>(n);
    return -1;
}

void ScriptDriver::frames(int n, const std::vector<InputEvent>& first) {
    for (int i = 0; i < n && !app_.engine.quitting(); ++i) {
        const std::vector<InputEvent>& input = i == 0 ? first : std::vector<InputEvent>{};
        if (frameRunner_) {
            frameRunner_(input);
        } else {
            runFrame(app_, input);
        }
    }
}

bool ScriptDriver::fail(int lineNo, const std::string& message) {
    err_ << "script line " << lineNo << ": " << message << "\n";
    return false;
}

Control* ScriptDriver::visibleControl(const std::string& name, int k, int lineNo) {
    std::vector<Control*> visibleOnes;
    const auto all = app_.engine.find(name);
    for (Control* c : all) {
        if (c->visible) visibleOnes.push_back(c);
    }
    if (all.empty()) {
        fail(lineNo, "no control named " + name + " in " + app_.engine.room());
        return nullptr;
    }
    if (k < 0 || k >= static_cast<int>(visibleOnes.size())) {
        fail(lineNo, "control " + name + " " + std::to_string(k) + " is not visible (" +
                         std::to_string(visibleOnes.size()) + " visible)");
        return nullptr;
    }
    return visibleOnes[static_cast<std::size_t>(k)];
}

bool ScriptDriver::tapControl(const std::string& name, int k, int lineNo) {
    const Control* c = visibleControl(name, k, lineNo);
    if (!c) return false;
    float x, y, w, h;
    app_.engine.tapArea(*c, x, y, w, h);
    const float cx = x + w / 2, cy = y + h / 2;
    frames(1, {InputEvent::press(cx, cy), InputEvent::release(cx, cy)});
    return true;
}

// Every command of a script: a new command is one line of this table and its handler.
const ScriptDriver::Command ScriptDriver::kCommands[] = {
    {"tap", &ScriptDriver::pointerCommand},
    {"press", &ScriptDriver::pointerCommand},
    {"release", &ScriptDriver::pointerCommand},
    {"move", &ScriptDriver::moveCommand},
    {"rightclick", &ScriptDriver::rightClickCommand},
    {"wait", &ScriptDriver::waitCommand},
    {"key", &ScriptDriver::keyCommand},
    {"type", &ScriptDriver::typeCommand},
    {"answer", &ScriptDriver::answerCommand},
    {"ok", &ScriptDriver::closeCommand},
    {"cancel", &ScriptDriver::closeCommand},
    {"screenshot", &ScriptDriver::screenshotCommand},
    {"texts", &ScriptDriver::textsCommand},
    {"dump", &ScriptDriver::dumpCommand},
    {"area", &ScriptDriver::areaCommand},
    {"background", &ScriptDriver::lifecycleCommand},
    {"foreground", &ScriptDriver::lifecycleCommand},
    {"quit", &ScriptDriver::quitCommand},
};

bool ScriptDriver::execute(const std::string& line, int lineNo) {
    Words w;
    std::string error;
    if (!tokenize(line, w, error)) return fail(lineNo, error);
    if (w.empty()) return true;
    for (const Command& c : kCommands) {
        if (w[0] == c.name) return (this->*c.run)(w, lineNo);
    }
    return fail(lineNo, "unknown command " + w[0]);
}

// tap X Y, press X Y, release X Y, tap NAME [K]
bool ScriptDriver::pointerCommand(const Words& w, int lineNo) {
    const std::string& cmd = w[0];
    const std::size_t args = w.size() - 1;
    float x = 0, y = 0;
    if (args == 2 && toFloat(w[1], x) && toFloat(w[2], y)) {
        std::vector<InputEvent> ev;
        if (cmd != "release") ev.push_back(InputEvent::press(x, y));
        if (cmd != "press") ev.push_back(InputEvent::release(x, y));
        frames(1, ev);
        return true;
    }
    if (cmd != "tap" || args < 1 || args > 2)
        return fail(lineNo, cmd + " needs X Y" + (cmd == "tap" ? " or NAME [K]" : ""));
    long k = 0;
    if (args == 2 && !toInt(w[2], k)) return fail(lineNo, "tap NAME K needs a number for K");
    return tapControl(w[1], static_cast<int>(k), lineNo);
}

bool ScriptDriver::moveCommand(const Words& w, int lineNo) {
    float x = 0, y = 0;
    if (w.size() != 3 || !toFloat(w[1], x) || !toFloat(w[2], y))
        return fail(lineNo, "move needs X Y");
    frames(1, {InputEvent::move(x, y)});
    return true;
}

// rightclick X Y, rightclick NAME [K]: the mouse's right button at the point or the centre
// of the control
bool ScriptDriver::rightClickCommand(const Words& w, int lineNo) {
    const std::size_t args = w.size() - 1;
    float x = 0, y = 0;
    if (args == 2 && toFloat(w[1], x) && toFloat(w[2], y)) {
        frames(1, {InputEvent::altPress(x, y)});
        return true;
    }
    long k = 0;
    if (args < 1 || args > 2 || (args == 2 && !toInt(w[2], k)))
        return fail(lineNo, "rightclick needs X Y or NAME [K]");
    const Control* c = visibleControl(w[1], static_cast<int>(k), lineNo);
    if (!c) return false;
    float cx, cy, cw, ch;
    app_.engine.tapArea(*c, cx, cy, cw, ch);
    frames(1, {InputEvent::altPress(cx + cw / 2, cy + ch / 2)});
    return true;
}

bool ScriptDriver::waitCommand(const Words& w, int lineNo) {
    long n = 0;
    if (w.size() != 2 || !toInt(w[1], n) || n < 0)
        return fail(lineNo, "wait needs a number of frames");
    frames(static_cast<int>(n));
    return true;
}

bool ScriptDriver::keyCommand(const Words& w, int lineNo) {
    if (w.size() != 2) return fail(lineNo, "key needs one key");
    const int code = keyCode(w[1]);
    if (code < 0) return fail(lineNo, "unknown key " + w[1]);
    frames(1, {InputEvent::keyDown(code)});
    return true;
}

bool ScriptDriver::typeCommand(const Words& w, int lineNo) {
    if (w.size() != 2) return fail(lineNo, "type needs one quoted text");
    frames(1, {InputEvent::typed(w[1])});
    return true;
}

bool ScriptDriver::answerCommand(const Words& w, int lineNo) {
    Dialogs& dialogs = app_.pf.dialogs;
    if (!dialogs.open()) return fail(lineNo, "answer: no prompt or question is open");
    bool ok = false;
    if (w.size() == 2 && (w[1] == "yes" || w[1] == "no") &&
        dialogs.kind() == DialogKind::Question) {
        ok = dialogs.answerYesNo(w[1] == "yes");
    } else {
        ok = dialogs.answer(Words(w.begin() + 1, w.end()));
    }
    if (!ok) return fail(lineNo, "answer does not fit the open dialog");
    frames(1);
    return true;
}

// ok, cancel
bool ScriptDriver::closeCommand(const Words& w, int lineNo) {
    Dialogs& dialogs = app_.pf.dialogs;
    const bool done = w[0] == "ok" ? dialogs.confirm() : dialogs.cancel();
    if (!done) return fail(lineNo, w[0] + ": nothing fitting is open");
    frames(1);
    return true;
}

bool ScriptDriver::screenshotCommand(const Words& w, int lineNo) {
    if (w.size() != 2) return fail(lineNo, "screenshot needs a PATH.png");
    std::string why;
    if (!app_.pf.canvas.savePng(w[1], &why)) return fail(lineNo, "screenshot failed: " + why);
    return true;
}

bool ScriptDriver::textsCommand(const Words& w, int lineNo) {
    if (w.size() != 2) return fail(lineNo, "texts needs a BASE path");
    std::string why;
    if (!writeTexts(app_, w[1], why)) return fail(lineNo, "texts failed: " + why);
    return true;
}

bool ScriptDriver::dumpCommand(const Words& w, int lineNo) {
    if (w.size() == 1) return fail(lineNo, "dump needs field names");
    const Fields fields = app_.fields();
    for (std::size_t i = 1; i < w.size(); ++i) {
        std::string value;
        if (w[i] == "message") {
            value = app_.pf.dialogs.lastMessage();
        } else if (w[i] == "dialog") {
            value = openDialog(app_.pf.dialogs);
        } else if (!(extraField_ && extraField_(w[i], value)) && !fields.get(w[i], value)) {
            return fail(lineNo, "unknown field " + w[i]);
        }
        out_ << w[i] << "=" << value << "\n";
    }
    out_.flush();
    return true;
}

bool ScriptDriver::areaCommand(const Words& w, int lineNo) {
    long k = 0;
    if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && !toInt(w[2], k)))
        return fail(lineNo, "area needs NAME [K]");
    const Control* c = visibleControl(w[1], static_cast<int>(k), lineNo);
    if (!c) return false;
    float x, y, cw, ch;
    app_.engine.tapArea(*c, x, y, cw, ch);
    out_ << "area=" << x << " " << y << " " << cw << " " << ch << "\n";
    out_.flush();
    return true;
}

// background, foreground: the app events a phone sends, through SDL's own queue.
bool ScriptDriver::lifecycleCommand(const Words& w, int lineNo) {
    if (w.size() != 1) return fail(lineNo, w[0] + " takes no arguments");
    if (!AppEvents::send(w[0] == "background"))
        return fail(lineNo, w[0] + ": SDL's events are not running");
    return true;
}

bool ScriptDriver::quitCommand(const Words&, int) {
    // the way every quit goes: with something unwritten the game asks first
    app_.engine.quit();
    quit_ = app_.engine.quitting();
    if (!quit_) frames(1);
    return true;
}

int ScriptDriver::run(std::istream& in) {
    // The keyring answers the start-up's lookups in real time, while a script's frames
    // take no time: the script waits for them, a few seconds at most, so that it plays
    // the same way however quick the keyring is.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (app_.pf.credentials.pending() && std::chrono::steady_clock::now() < until) {
        takeKeyringAnswers(app_);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    takeKeyringAnswers(app_);
    std::string line;
    int lineNo = 0;
    while (!quit_ && !app_.engine.quitting() && std::getline(in, line)) {
        ++lineNo;
        if (!execute(line, lineNo)) return 2;
    }
    return app_.engine.quitting() ? 0 : end();
}

int ScriptDriver::end() {
    app_.engine.quit();
    if (app_.engine.quitting()) return 0;
    err_ << "zubrel: " << storage::unstoredLine(app_) << "\n";
    return 1;
}

}  // namespace zubrel
