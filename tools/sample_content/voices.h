#pragma once

#include <string>
#include <vector>

#include "tools/sample_content/sounds.h"

// The sample game's spoken lines, said by espeak-ng (Debian's package "espeak-ng") at build
// time: the hall steward's three lines and the narrator's two lines over chapter two's opening.
// They become "vo/<line>.ogg" of the game folder, the voice-over folder the audio manager lists.
namespace sample {

// One line as the game names it, and the words said.
struct VoiceLine {
  const char* name;
  const char* words;
};

// The narration "bell_night": two lines with a pause between, one voice-over file.
constexpr VoiceLine kNarrationLines[] = {
    {"bell_night", "Snow lay on the manor as the last stroke faded."},
    {"bell_night", "Then, in the study, a window lit up."},
};
// The steward's lines: "steward_hello", "steward_bell" and "steward_bye".
constexpr VoiceLine kStewardLines[] = {
    {"steward_hello", "Good evening. The master is away, but the manor is yours to wander."},
    {"steward_bell", "That bell has not rung since the master left. Ring it, and the house will remember."},
    {"steward_bye", "Mind the stairs to the tower. Good night."},
};

// Speaks every line: "vo/steward_hello.ogg", "vo/steward_bell.ogg", "vo/steward_bye.ogg" and
// "vo/bell_night.ogg". False, with the reason, when espeak-ng is missing or fails.
bool SpeakVoiceLines(std::vector<Sound>* lines, std::string* error);

}  // namespace sample
