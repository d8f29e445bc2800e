#include "messages/MessagesRoom.h"

#include <memory>
#include <string>

#include "core/Rooms.h"
#include "core/shell/Text.h"
#include "messages/NewsLayout.h"
#include "messages/NewsLines.h"
#include "storage/NewsFile.h"

namespace zubrel {
namespace {

const MessageRecord* shownMessage(const App& app) {
    const MessagesState& m = app.messages;
    if (m.MessageIndex < 0 || m.MessageIndex >= m.MessagesCount) return nullptr;
    return &m.messages[static_cast<std::size_t>(m.MessageIndex)];
}

void textStyle(Widget& w, Font f, Color c, HAlign a) {
    w.style.font = f;
    w.style.color = c;
    w.style.align = a;
    w.style.vcenter = true;
    w.style.maxWidth = w.width;
    w.textY = w.height / 2;
    w.textX = a == HAlign::Center ? w.width / 2 : a == HAlign::Right ? w.width : 0;
}

}  // namespace

bool messages::areNew(const App& app) {
    return app.messages.MessagesVersionOld != app.messages.MessagesVersionNew;
}

void messages::open(App& app) {
    MessagesState& m = app.messages;
    m.MessageIndex = m.MessagesCount - 1;
    m.MessagesVersionOld = m.MessagesVersionNew;
    storage::saveNews(app);
}

void registerMessagesRoom(App& app) {
    app.engine.registerRoom(rooms::messages, [&app](Engine& e) {
        // Every control that opens this screen goes through here, so the steps of opening
        // are taken once, on entry.
        messages::open(app);
        app.shell.RoomName = rooms::messages;
        auto make = [&app](const WidgetSpec& spec) { return std::make_unique<Widget>(app, spec); };
        e.add(make(news::kBackground));
        e.add(make(news::kHeaderBar));

        auto heading = make(news::kHeader);
        heading->text = [&app] { return std::string(tr(app, "Messages", "Sporočila")); };
        header::styleTitle(*heading);
        e.add(std::move(heading));

        auto back = make(news::kBack);
        back->tap = [&app] {
            app.game.GameStart = 0;
            app.engine.gotoRoom(rooms::game);
        };
        e.add(std::move(back));

        auto date = make(news::kDate);
        date->text = [&app] {
            const MessageRecord* r = shownMessage(app);
            if (!r) return std::string();
            return std::to_string(r->MessageDateDay) + "/" + std::to_string(r->MessageDateMonth) +
                   "/" + std::to_string(r->MessageDateYear);
        };
        textStyle(*date, Font::Date, news::kInk, HAlign::Right);
        e.add(std::move(date));

        auto title = make(news::kTitle);
        title->text = [&app] {
            const MessageRecord* r = shownMessage(app);
            if (!r) return std::string();
            return std::string(tr(app, r->MessageTitleEN.c_str(), r->MessageTitleSL.c_str()));
        };
        textStyle(*title, Font::ToolbarLarge, news::kInk, HAlign::Left);
        e.add(std::move(title));

        e.add(std::make_unique<NewsLines>(app, news::kText));

        auto prev = make(news::kPrev);
        prev->pictureFrame = [&app] { return app.messages.MessageIndex > 0 ? 0 : 1; };
        prev->tap = [&app] {
            if (app.messages.MessageIndex > 0) --app.messages.MessageIndex;
        };
        e.add(std::move(prev));

        auto next = make(news::kNext);
        next->pictureFrame = [&app] {
            return app.messages.MessageIndex < app.messages.MessagesCount - 1 ? 0 : 1;
        };
        next->tap = [&app] {
            if (app.messages.MessageIndex < app.messages.MessagesCount - 1)
                ++app.messages.MessageIndex;
        };
        e.add(std::move(next));
    });
}

}  // namespace zubrel
