#include "platform/Dialogs.h"

#include <algorithm>

#include "platform/Keys.h"

namespace zubrel {
namespace {

constexpr int kCaptionLines = 8;
constexpr float kPanelW = 600;
constexpr float kCaptionMargin = 60;  // of the panel's width, both sides together

int lineCount(const std::string& s) {
    return 1 + static_cast<int>(std::count(s.begin(), s.end(), '#'));
}

void popUtf8(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;  // stop after the lead byte
    }
}

std::string masked(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) out += "\xE2\x80\xA2";  // one bullet per character
    }
    return out;
}

}  // namespace

int Dialogs::push(DialogKind kind, const std::string& caption, const std::string& text) {
    Pending p{nextId_++, kind, caption, {text, ""}, 0};
    // A login prompt that knows the name waits for the password.
    if (kind == DialogKind::Login) {
        p.fields[0] = text;
        p.focus = text.empty() ? 0 : 1;
    }
    if (kind == DialogKind::Message || kind == DialogKind::BlockingMessage) lastMessage_ = caption;
    queue_.push_back(std::move(p));
    return queue_.back().id;
}

int Dialogs::showMessage(const std::string& text) {
    return push(DialogKind::Message, text, "");
}
void Dialogs::showMessageBlocking(const std::string& text) {
    push(DialogKind::BlockingMessage, text, "");
}
int Dialogs::loginPrompt(const std::string& caption, const std::string& name) {
    return push(DialogKind::Login, caption, name);
}
int Dialogs::textPrompt(const std::string& caption, const std::string& text) {
    return push(DialogKind::Text, caption, text);
}
int Dialogs::secretPrompt(const std::string& caption) {
    const int id = push(DialogKind::Text, caption, "");
    queue_.back().secret = true;
    return id;
}
int Dialogs::question(const std::string& text) {
    return push(DialogKind::Question, text, "");
}

void Dialogs::finish(bool ok, bool dismissed) {
    if (queue_.empty()) return;
    Pending p = std::move(queue_.front());
    queue_.pop_front();
    pressedInside_ = false;
    if (p.kind == DialogKind::BlockingMessage) return;  // nobody waits for an answer
    DialogAnswer a{p.id, p.kind, ok, p.kind == DialogKind::Question && dismissed, "", ""};
    if (ok && (p.kind == DialogKind::Text || p.kind == DialogKind::Login)) a.result = p.fields[0];
    if (ok && p.kind == DialogKind::Login) a.password = p.fields[1];
    answers_.push_back(std::move(a));
}

std::vector<DialogAnswer> Dialogs::takeAnswers() {
    auto out = std::move(answers_);
    answers_.clear();
    return out;
}

bool Dialogs::answer(const std::vector<std::string>& fields) {
    if (queue_.empty()) return false;
    Pending& p = queue_.front();
    if (p.kind == DialogKind::Text && fields.size() == 1) {
        p.fields[0] = fields[0];
    } else if (p.kind == DialogKind::Login && fields.size() == 2) {
        p.fields[0] = fields[0];
        p.fields[1] = fields[1];
    } else {
        return false;
    }
    finish(true);
    return true;
}

bool Dialogs::answerYesNo(bool yes) {
    if (queue_.empty() || queue_.front().kind != DialogKind::Question) return false;
    finish(yes);
    return true;
}

bool Dialogs::confirm() {
    if (queue_.empty()) return false;
    const DialogKind k = queue_.front().kind;
    if (k != DialogKind::Message && k != DialogKind::BlockingMessage) return false;
    finish(true);
    return true;
}

bool Dialogs::cancel() {
    if (queue_.empty()) return false;
    finish(false, true);
    return true;
}

Dialogs::Layout Dialogs::layout(const Pending& p) const {
    Layout l{};
    l.fieldCount = p.kind == DialogKind::Login ? 2 : (p.kind == DialogKind::Text ? 1 : 0);
    l.twoButtons = p.kind != DialogKind::Message && p.kind != DialogKind::BlockingMessage;
    const int lines = p.captionLines > 0 ? p.captionLines : lineCount(p.caption);
    const float captionH = 44.0f * static_cast<float>(std::min(lines, kCaptionLines));
    const float h = 60 + captionH + static_cast<float>(l.fieldCount) * 110 + 130;
    l.panel = {(kScreenW - kPanelW) / 2, (kScreenH - h) / 2, kPanelW, h};
    float y = l.panel.y + 40 + captionH + 10;
    for (int i = 0; i < l.fieldCount; ++i) {
        l.field[i] = {l.panel.x + 40, y + 34, l.panel.w - 80, 64};
        y += 110;
    }
    const float by = l.panel.y + l.panel.h - 110;
    if (l.twoButtons) {
        l.ok = {l.panel.x + 40, by, 240, 80};
        l.cancel = {l.panel.x + l.panel.w - 280, by, 240, 80};
    } else {
        l.ok = {l.panel.x + 180, by, 240, 80};
    }
    return l;
}

void Dialogs::press(float x, float y) {
    if (queue_.empty()) return;
    pressedInside_ = true;
    Pending& p = queue_.front();
    const Layout l = layout(p);
    for (int i = 0; i < l.fieldCount; ++i) {
        if (l.field[i].contains(x, y)) p.focus = i;
    }
}

void Dialogs::release(float x, float y) {
    if (queue_.empty() || !pressedInside_) return;
    const Layout l = layout(queue_.front());
    if (l.ok.contains(x, y)) {
        finish(true);
    } else if (l.twoButtons && l.cancel.contains(x, y)) {
        finish(false);
    }
}

void Dialogs::key(int code) {
    if (queue_.empty()) return;
    Pending& p = queue_.front();
    const Layout l = layout(p);
    if (code == keys::Enter) {
        if (l.fieldCount == 2 && p.focus == 0) {
            p.focus = 1;
        } else {
            finish(true);
        }
    } else if (code == keys::Escape) {
        finish(p.kind == DialogKind::Message || p.kind == DialogKind::BlockingMessage, true);
    } else if (code == keys::Tab && l.fieldCount == 2) {
        p.focus = 1 - p.focus;
    } else if (code == keys::Backspace && l.fieldCount > 0) {
        popUtf8(p.fields[p.focus]);
    }
}

void Dialogs::text(const std::string& utf8) {
    if (queue_.empty()) return;
    Pending& p = queue_.front();
    if (p.kind != DialogKind::Text && p.kind != DialogKind::Login) return;
    for (unsigned char c : utf8) {
        if (c < 0x20 || c == 0x7F) return;  // control keys arrive through key()
    }
    if (p.fields[p.focus].size() + utf8.size() <= 256) p.fields[p.focus] += utf8;
}

void Dialogs::draw(Canvas& canvas) const {
    if (queue_.empty()) return;
    const Pending& p = queue_.front();
    const Color ink{64, 64, 64};
    // a long notice wraps onto more lines, and the panel grows to hold them
    TextStyle cap{Font::Dialog, ink, HAlign::Center, false, kPanelW - kCaptionMargin};
    cap.maxLines = kCaptionLines;
    p.captionLines = canvas.fitText(p.caption, cap).lines;
    const Layout l = layout(p);
    canvas.fillRect(0, 0, kScreenW, kScreenH, {0, 0, 0}, 0.6f);
    canvas.fillRect(l.panel.x + 6, l.panel.y + 8, l.panel.w, l.panel.h, {0, 0, 0}, 0.35f);
    canvas.fillRect(l.panel.x, l.panel.y, l.panel.w, l.panel.h, {250, 247, 238});
    canvas.fillRect(l.panel.x, l.panel.y, l.panel.w, 8, {46, 110, 160});

    canvas.drawText(p.caption, l.panel.x + l.panel.w / 2, l.panel.y + 40, cap);

    const char* namesEn[2] = {"User name", "Password"};
    const char* namesSl[2] = {"Uporabniško ime", "Geslo"};
    for (int i = 0; i < l.fieldCount; ++i) {
        const Rect& f = l.field[i];
        if (l.fieldCount == 2) {
            TextStyle small{Font::Small, {110, 110, 110}, HAlign::Left};
            canvas.drawText(label(namesEn[i], namesSl[i]), f.x, f.y - 30, small);
        }
        const bool focused = p.focus == i;
        canvas.fillRect(f.x - 2, f.y - 2, f.w + 4, f.h + 4,
                        focused ? Color{46, 110, 160} : Color{190, 190, 190});
        canvas.fillRect(f.x, f.y, f.w, f.h, {255, 255, 255});
        const bool secret = (p.kind == DialogKind::Login && i == 1) || p.secret;
        std::string shown = secret ? masked(p.fields[i]) : p.fields[i];
        // the caret shows which field takes the keys
        if (focused) shown += "|";
        TextStyle fs{Font::Dialog, {20, 20, 20}, HAlign::Left, true, f.w - 24};
        canvas.drawText(shown, f.x + 12, f.y + f.h / 2, fs);
    }

    auto button = [&](const Rect& r, const std::string& text, bool primary) {
        canvas.fillRect(r.x, r.y + 4, r.w, r.h, {0, 0, 0}, 0.25f);
        canvas.fillRect(r.x, r.y, r.w, r.h, primary ? Color{46, 110, 160} : Color{226, 222, 210});
        TextStyle bs{Font::Dialog, primary ? Color{255, 255, 255} : ink, HAlign::Center, true,
                     r.w - 20};
        canvas.drawText(text, r.x + r.w / 2, r.y + r.h / 2, bs);
    };
    if (p.kind == DialogKind::Question) {
        button(l.ok, label("Yes", "Da"), true);
        button(l.cancel, label("No", "Ne"), false);
    } else if (l.twoButtons) {
        button(l.ok, label("OK", "V redu"), true);
        button(l.cancel, label("Cancel", "Prekliči"), false);
    } else {
        button(l.ok, label("OK", "V redu"), true);
    }
}

}  // namespace zubrel
