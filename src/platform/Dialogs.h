#pragma once
// The platform's dialogs, drawn over every screen: message boxes, the login prompt, the
// text prompt and the yes/no question. Each returns an id at once; its answer comes back
// as an event. While one is open it takes every tap.
#include <deque>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace zubrel {

enum class DialogKind { Message, BlockingMessage, Login, Text, Question };

struct DialogAnswer {
    int id = -1;
    DialogKind kind = DialogKind::Message;
    bool ok = false;         // OK or Yes; false for Cancel, No and Escape
    bool dismissed = false;  // a question closed by Escape: neither Yes nor No chosen
    std::string result;      // the text typed, or the user name of the login prompt
    std::string password;    // the login prompt's password
};

class Dialogs {
  public:
    int showMessage(const std::string& text);
    // Holds the frame loop until closed.
    void showMessageBlocking(const std::string& text);
    int loginPrompt(const std::string& caption, const std::string& name = "");
    int textPrompt(const std::string& caption, const std::string& text = "");
    // A text prompt whose field is shown masked, for a password.
    int secretPrompt(const std::string& caption);
    int question(const std::string& text);

    bool open() const { return !queue_.empty(); }
    bool blocking() const { return open() && queue_.front().kind == DialogKind::BlockingMessage; }
    DialogKind kind() const { return queue_.front().kind; }
    const std::string& caption() const { return queue_.front().caption; }
    // The open prompt's first field as it stands (a login prompt's user name); "" for a
    // masked field.
    std::string firstField() const {
        return queue_.front().secret ? std::string() : queue_.front().fields[0];
    }
    // The last message box text shown ("#" kept).
    const std::string& lastMessage() const { return lastMessage_; }

    // Input, while open.
    void press(float x, float y);
    void release(float x, float y);
    void key(int code);
    void text(const std::string& utf8);

    // Scripted answers; false when nothing fitting is open.
    bool answer(const std::vector<std::string>& fields);
    bool answerYesNo(bool yes);
    bool confirm();  // OK on a message box
    bool cancel();

    std::vector<DialogAnswer> takeAnswers();
    void setLanguage(const std::string& lang) { slovenian_ = lang == "SL"; }
    void draw(Canvas& canvas) const;

  private:
    struct Pending {
        int id;
        DialogKind kind;
        std::string caption;
        std::string fields[2];
        int focus = 0;
        bool secret = false;
        // The lines the caption takes wrapped in its box, known once it has been drawn.
        mutable int captionLines = 0;
    };
    struct Rect {
        float x, y, w, h;
        bool contains(float px, float py) const {
            return px >= x && px < x + w && py >= y && py < y + h;
        }
    };
    struct Layout {
        Rect panel, field[2], ok, cancel;
        int fieldCount;
        bool twoButtons;
    };
    int push(DialogKind kind, const std::string& caption, const std::string& text);
    void finish(bool ok, bool dismissed = false);
    Layout layout(const Pending& p) const;
    std::string label(const char* en, const char* sl) const { return slovenian_ ? sl : en; }

    std::deque<Pending> queue_;
    std::vector<DialogAnswer> answers_;
    std::string lastMessage_;
    int nextId_ = 1;
    bool slovenian_ = false;
    bool pressedInside_ = false;
};

}  // namespace zubrel
