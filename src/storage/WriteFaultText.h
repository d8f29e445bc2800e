#pragma once
// What the player is told when the data folder does not take a write: why, and what to do.
#include <string>

namespace zubrel {

// "the disk is full", "the disk is read-only", ... for an errno, in English or Slovenian.
std::string writeFaultReason(int error, bool slovenian);
// What the player can do about it, a sentence's start: "Free some space on the disk".
std::string writeFaultRemedy(int error, bool slovenian);
// The folder part of a path.
std::string folderOf(const std::string& path);

}  // namespace zubrel
