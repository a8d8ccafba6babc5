#pragma once

#include <functional>
#include <string>

class GameApp;

// Helpers of the sample game's dialog and chapter-story tests: the keywords the save holds, and
// waits for a condition.

// The current player's save holds the keyword.
bool HoldsKeyword(const char* keyword);

// Frames until the condition holds (within kChapterWaitFrames); false when it never does or the
// game stops.
bool TickUntilTrue(GameApp& app, const std::function<bool()>& done);
