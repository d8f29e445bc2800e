#pragma once
// Plays a script of commands frame by frame: how tests and bug reports drive the game.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/App.h"

namespace zubrel {

class ScriptDriver {
  public:
    ScriptDriver(App& app, std::ostream& out, std::ostream& err)
        : app_(app), out_(out), err_(err) {}
    // Returns the exit code: 0 when the script ran to its end or to "quit", 1 when it
    // ended with changes the data folder did not take, 2 on an error.
    int run(std::istream& in);
    // Runs one command line; false (after a message naming the line) on an error.
    bool execute(const std::string& line, int lineNo);
    // "quit" ended the run: the game quit, after its question when it asked one.
    bool quitRequested() const { return quit_; }
    // The script has ended without the game quitting: it quits now, and with changes still
    // unwritten says so and gives exit code 1 (0 otherwise).
    int end();

    // In a window the frames are the window's own, taking its real input beside the
    // script's; and the window adds fields of its own to dump.
    using FrameRunner = std::function<void(const std::vector<InputEvent>&)>;
    using ExtraField = std::function<bool(const std::string& name, std::string& value)>;
    void setFrameRunner(FrameRunner f) { frameRunner_ = std::move(f); }
    void setExtraField(ExtraField f) { extraField_ = std::move(f); }

    // Splits a line into words; "quoted words" may hold blanks, \" and \\.
    static bool tokenize(const std::string& line, std::vector<std::string>& words,
                         std::string& error);
    // "S" -> 83, "Enter" -> 13, "83" -> 83; -1 when unknown.
    static int keyCode(const std::string& word);

  private:
    using Words = std::vector<std::string>;
    // One command: its first word and what it does with the line's words.
    struct Command {
        const char* name;
        bool (ScriptDriver::*run)(const Words& words, int lineNo);
    };
    static const Command kCommands[];
    bool pointerCommand(const Words& w, int lineNo);
    bool moveCommand(const Words& w, int lineNo);
    bool rightClickCommand(const Words& w, int lineNo);
    bool waitCommand(const Words& w, int lineNo);
    bool keyCommand(const Words& w, int lineNo);
    bool typeCommand(const Words& w, int lineNo);
    bool answerCommand(const Words& w, int lineNo);
    bool closeCommand(const Words& w, int lineNo);
    bool screenshotCommand(const Words& w, int lineNo);
    bool textsCommand(const Words& w, int lineNo);
    bool dumpCommand(const Words& w, int lineNo);
    bool areaCommand(const Words& w, int lineNo);
    bool lifecycleCommand(const Words& w, int lineNo);
    bool quitCommand(const Words& w, int lineNo);

    void frames(int n, const std::vector<InputEvent>& first = {});
    bool fail(int lineNo, const std::string& message);
    bool tapControl(const std::string& name, int k, int lineNo);
    Control* visibleControl(const std::string& name, int k, int lineNo);

    App& app_;
    std::ostream& out_;
    std::ostream& err_;
    bool quit_ = false;
    FrameRunner frameRunner_;
    ExtraField extraField_;
};

}  // namespace zubrel
