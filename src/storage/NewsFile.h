#pragma once
// "Zubrel.mes": the news messages held on the device and the version the player last opened.
#include "core/App.h"

namespace zubrel {

inline constexpr const char* kNewsFile = "Zubrel.mes";

namespace storage {

// Reads the file into the state; missing numbers read as 0, missing texts as "".
void loadNews(App& app);
// Replaces the file with the state's messages, in one step: a failed write keeps the old file.
void saveNews(App& app);

}  // namespace storage

// What the device keeps of the news at most, from a reply or from the file: far beyond
// what the service publishes, small enough that a damaged or hostile set costs no more
// than a frame's work.
inline constexpr int kNewsMaxMessages = 50;
inline constexpr int kNewsMaxLinesPerMessage = 40;
inline constexpr int kNewsMaxLines = 400;

}  // namespace zubrel
