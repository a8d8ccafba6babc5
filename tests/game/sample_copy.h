#pragma once

#include <functional>
#include <string>

class GameApp;

// Helpers of the sample game's dialog and chapter-story tests: the game packed again without
// one of its data files, the keywords the save holds, and waits for a condition.

// False when CTest named no data and media folders of the sample game ($RVL_SAMPLE_DATA,
// $RVL_SAMPLE_MEDIA): the test skips.
bool HasSampleSources();

// The sample game's data copied without the file (a path below the data folder) and packed with
// its media into the working folder's "mf.arc"; false, with the reason, when a step fails.
bool PackWithout(const char* dataFile, std::string* error);

// The current player's save holds the keyword.
bool HoldsKeyword(const char* keyword);

// Frames until the condition holds (within kChapterWaitFrames); false when it never does or the
// game stops.
bool TickUntilTrue(GameApp& app, const std::function<bool()>& done);
