#include "game/TableIconHead.h"

#include "game/GameLayout.h"

namespace zubrel {

TableIconHead::TableIconHead(App& app, int column)
    : GameControl("TableIconH0" + std::to_string(column + 1), app), column_(column) {
    depth = layout::kDepthTable;
    still = true;
}

void TableIconHead::onStep() {
    const Look look = game::columnHeadLook(app_, column_);
    apply(look);
    frame = static_cast<float>(look.frame);
}

}  // namespace zubrel
