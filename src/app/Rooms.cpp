#include "app/Rooms.h"

#include "app/Intro.h"

namespace zubrel {

void registerRooms(App& app) { registerIntro(app); }

}  // namespace zubrel
