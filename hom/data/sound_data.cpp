/*
 * Loads the sound and ambient tables and picks the sound to play for an event. Each sound entry
 * gets one slot per event, holding sounds with optional keyword conditions, and may then be stored
 * many times as a numbered series. Records are keyed by name plus target kind, so Store and
 * FindSound must build the key alike. At play time SoundEventSlot::Select tests the conditions
 * against the game's keyword store and falls back to the slot's default. The ambient table also
 * carries a one-shot flag that holds back footsteps once.
 */
#include "hom/data/sound_data.h"

#include <strings.h>

#include <cstdint>
#include <iterator>
#include <memory>

#include "core/numbered_range.h"
#include "core/string_utils.h"
#include "hom/data/data_text.h"
#include "hom/save/hom_game_rms.h"

namespace hom {

namespace {

// The position of a word is cast straight to SoundKind, so the order must match the enum, and the
// first word is what unknown words turn into.
constexpr const char* kSoundKindNames[] = {"instant", "loop", "sting", "music", "set"};
constexpr const char* kSoundTargetKindNames[] = {"item",     "group",  "room", "minigame",
                                                 "gametype", "effect", "event"};
// Indexed by event number. The array has a fixed size, so a missing name would compile and leave a
// null pointer at the end.
constexpr const char* kSoundEventNames[kSoundEventCount] = {
    "OnPickup",     "OnPickupFromUI", "OnUse",       "OnInventory", "OnDrop",
    "OnShow",       "OnHide",         "OnHint",      "OnHover",     "OnActivate",
    "OnDeactivate", "OnEndRound",     "OnCorrect",   "OnWrong",     "OnEnter",
    "DragStart",    "DragRelease",    "DragClick",   "ActiveLoop"};

// Finds a word without regard to case. An unknown or empty word gives 0, the same as the first
// word: among the sound kinds "Loop" gives 1 and "boom" gives 0, "instant".
template <size_t N>
int IndexOfWord(const char* const (&words)[N], const std::string& word) {
  for (size_t i = 0; i < N; ++i) {
    if (strcasecmp(words[i], word.c_str()) == 0) return static_cast<int>(i);
  }
  return 0;
}

// One part of an event's sound list: "sound", "condition:sound", either followed by a kind word
// in square brackets. A condition cannot hold "," (the list's separator) or ":" (which also
// rules out "%c:" expressions).
SoundEventEntry ReadListPart(const std::string& part) {
  // The kind is split off first, so "night:owl[loop]" leaves "night:owl" to be parsed into the
  // condition "night" and the sound "owl". Without brackets the kind word is empty and the kind is
  // instant.
  const auto [head, kindWord] = SplitBrackets(part, '[', ']');
  SoundEventEntry sound;
  sound.Kind = SoundKindFromName(kindWord);
  if (head.find(':') == std::string::npos) {
    // Trimmed: "door [loop]" names the sound "door", not "door ".
    sound.Sound = Trim(head);
    return sound;
  }
  const std::vector<std::string> pieces = Tokenize(head, ":", true);
  if (pieces.size() >= 2) {
    sound.Condition = pieces[0];
    sound.Sound = pieces[1];
  } else if (pieces.size() == 1) {
    // A colon with nothing before it, as in ":owl", leaves one piece, which is taken as a sound
    // without a condition.
    sound.Sound = pieces[0];
  }
  return sound;
}

// The sounds of one event: a single name whose kind is given by the event's "_Type" key, or a
// list of parts split at ",". The first part without a condition is the fallback.
SoundEventSlot ReadSlot(const script::LuaObject& entry, int event) {
  SoundEventSlot slot;
  const std::string word = SoundEventName(event);
  const std::string text = script::GetString(entry, word.c_str(), "");
  const std::vector<std::string> parts = Tokenize(text, ",", true);
  // The "_Type" key is looked at only in this plain form; once the text holds a bracket, a colon
  // or several parts, each part states its own kind.
  if (parts.size() == 1 && text.find_first_of("[:") == std::string::npos) {
    // The part rather than the text as written, so that "door," or " door" still name "door".
    const std::string kind = script::GetString(entry, (word + "_Type").c_str(), "instant");
    slot.Entries.push_back({parts[0], "", SoundKindFromName(kind)});
    slot.DefaultIndex = 0;
    return slot;
  }
  for (const std::string& part : parts) {
    slot.Entries.push_back(ReadListPart(part));
    // Only the first unconditional part is noted: "night:owl,crow,wind" gives the default index 1,
    // "crow". If all parts have conditions there is no default, and the event can stay silent.
    if (slot.DefaultIndex < 0 && slot.Entries.back().Condition.empty()) {
      slot.DefaultIndex = static_cast<int>(slot.Entries.size()) - 1;
    }
  }
  return slot;
}

}  // namespace

SoundKind SoundKindFromName(const std::string& word) {
  return static_cast<SoundKind>(IndexOfWord(kSoundKindNames, word));
}

// A number outside the list gives the word for items, so the result is never null and can go
// straight into a record key.
const char* SoundTargetKindName(int kind) {
  const bool known = kind >= 0 && kind < static_cast<int>(std::size(kSoundTargetKindNames));
  return kSoundTargetKindNames[known ? kind : kSoundTargetItem];
}

SoundTargetKind SoundTargetKindFromName(const std::string& word) {
  return static_cast<SoundTargetKind>(IndexOfWord(kSoundTargetKindNames, word));
}

const char* SoundEventName(int event) {
  return event >= 0 && event < kSoundEventCount ? kSoundEventNames[event] : "invalid";
}

// Chooses the sound for the current game state. Conditional entries are tried from the last to the
// first, so a later one wins: with "crow,night:owl,storm:wind" and both conditions true the result
// is "wind". Without a store, or with no condition met, the default is used; without a default the
// name is empty and the kind instant. The kind pointer may be null.
std::string SoundEventSlot::Select(SoundKind* kind) const {
  int chosen = -1;
  if (HOMGameRMS* store = HOMGameRMS::Instance()) {
    for (int i = static_cast<int>(Entries.size()) - 1; i >= 0; --i) {
      const std::string& condition = Entries[i].Condition;
      if (!condition.empty() &&
          store->TestKeywords(condition, HOMGameRMS::KeywordMatch::All, nullptr)) {
        chosen = i;
        break;
      }
    }
  }
  if (chosen < 0) chosen = DefaultIndex;
  const SoundEventEntry* sound = chosen >= 0 ? &Entries[chosen] : nullptr;
  if (kind) *kind = sound ? sound->Kind : kSoundInstant;
  return sound ? sound->Sound : std::string();
}

// Builds the key as Store does: "door" for an item is looked up as "door_item", so one name can
// serve several target kinds.
const SoundInfo* SoundData::FindSound(const std::string& name, SoundTargetKind kind) const {
  return Find(name + "_" + SoundTargetKindName(kind));
}

void SoundData::LoadData() {
  // Store can only raise this flag, so it has to be lowered before the entries are read.
  hasGroupSounds_ = false;
  ForEachEntry([this](const script::LuaObject& entry) { ReadEntry(entry); });
}

// Fills one record as a pattern and stores copies of it. An entry without a series is stored once
// under its own name; a refused series stores nothing at all.
void SoundData::ReadEntry(const script::LuaObject& entry) {
  SoundInfo info;
  info.Name = script::GetString(entry, "Name", "");
  if (info.Name.empty()) return;
  info.Kind = SoundTargetKindFromName(script::GetString(entry, "Type", "item"));
  for (int event = 0; event < kSoundEventCount; ++event) {
    info.Events[event] = ReadSlot(entry, event);
  }

  // With these fallbacks an entry that has none of the three keys asks for no series.
  const int from = script::GetInt(entry, "FromIdx", -1);
  const int to = script::GetInt(entry, "ToIdx", -1);
  const int variation = script::GetInt(entry, "Variation", 0);
  switch (num::CheckNumberedSeries(from, to, variation, "Sound " + info.Name)) {
    case num::NumberedSeries::kNone:
      Store(info, info.Name);
      return;
    case num::NumberedSeries::kRefused:
      return;
    case num::NumberedSeries::kSeries:
      break;
  }
  // A 64-bit counter: a series may end at the top of the int range.
  for (int64_t index = from; index <= to; ++index) {
    if (variation < 1) {
      Store(info, IndexedName(info.Name, static_cast<int>(index), -1));
      continue;
    }
    // Variations count from 1 and both index ends are included: indexes 1 to 2 with 3 variations
    // make 6 records.
    for (int v = 1; v <= variation; ++v) Store(info, IndexedName(info.Name, static_cast<int>(index), v));
  }
}

void SoundData::Store(const SoundInfo& info, const std::string& name) {
  // The pattern is copied, so giving the copy its own name leaves the caller's record ready for
  // the next one of the series.
  auto record = std::make_unique<SoundInfo>(info);
  record->Name = name;
  // A group record counts even when its key was taken: the file does hold group sounds.
  if (record->Kind == kSoundTargetGroup) hasGroupSounds_ = true;
  const std::string key = name + "_" + SoundTargetKindName(record->Kind);
  AddRecord(key, std::move(record));
}

// Reading the flag also resets it: after a request to skip, the first call returns false and the
// next returns true. Calling it just to look would use up the request.
bool AmbientSFXData::TakeFootstepsAllowed() {
  const bool allowed = !skipFootsteps_;
  skipFootsteps_ = false;
  return allowed;
}

void AmbientSFXData::LoadData() {
  skipFootsteps_ = false;
  ForEachEntry([this](const script::LuaObject& entry) { ReadEntry(entry); });
}

void AmbientSFXData::ReadEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<AmbientSFXInfo>();
  info->Name = script::GetString(entry, "Name", "");
  info->AmbientLoop = script::GetString(entry, "AmbientLoop", "");
  info->Footstep = script::GetString(entry, "Footstep", "");
  info->FootstepC = script::GetInt(entry, "FootstepC", 0);
  info->FootstepInterval = script::GetFloat(entry, "FootstepInterval", 0.0f);
  info->IntervalMin = script::GetFloat(entry, "IntervalMin", 5.0f);
  info->IntervalMax = script::GetFloat(entry, "IntervalMax", 10.0f);
  info->UpdateParent = script::GetBool(entry, "UpdateParent", false);
  // A condition in square brackets may hold the separators.
  info->SFX = Tokenize(script::GetString(entry, "SFXSet", ""), ",;|", true, "[]");
  // The numbered keys are added behind the "SFXSet" sounds and must run on from 1 without a gap:
  // with SFX_1, SFX_2 and SFX_4 the reading stops at the missing third.
  for (int n = 1;; ++n) {
    const std::string sfx = script::GetString(entry, FormatString("SFX_%i", n).c_str(), "");
    if (sfx.empty()) break;
    info->SFX.push_back(sfx);
  }
  // Taken after both sources have been read, so it covers the set and the numbered keys together.
  info->SFXCount = static_cast<int>(info->SFX.size());
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

}  // namespace hom
