#include "art/Art.h"

namespace zubrel::art {

void addAll(Strips& strips) { addIntro(strips); }

}  // namespace zubrel::art
