#include "messages/GameDialogs.h"

#include <memory>

#include "core/Rooms.h"
#include "messages/DialogMessage2Button.h"
#include "messages/DialogPiece.h"

namespace zubrel {

void registerGameDialogs(App& app) {
    app.engine.extendRoom(rooms::game, [&app](Engine& e) {
        for (const auto& inst : DialogPiece::kInstances)
            e.add(std::make_unique<DialogPiece>(app, inst));
        e.add(std::make_unique<DialogMessage2Button>(app, DialogMessage2Button::Kind::Continue));
        e.add(std::make_unique<DialogMessage2Button>(app, DialogMessage2Button::Kind::Quit));
    });
}

}  // namespace zubrel
