/*
 * Gives the game layer null-tolerant access to the current profile's integers and builds the
 * map-area states on top. An area name is turned into a value index through the map-area table,
 * then read or written with the same calls as every other value here. Without a save store, reads
 * give 0 and writes do nothing.
 */
#include "game/mf2_profile.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/save/game_rms.h"
#include "hom/data/map_data.h"
#include "hom/save/hom_profile_data.h"

namespace {

constexpr const char* kEpilogueMode = "epilogue";

// The profile value holding the area's state; -1 for an area the table lacks.
int AreaValueIndex(const std::string& area) {
  const hom::MapAreaInfo* record = hom::MapAreaData::Instance().Find(area);
  // The area's place in the table is the offset: position 3 is kept in value 250 + 3 = 253.
  return record ? profile::kFirstMapArea + record->position : -1;
}

// The framework's map reads the same values, so a shift of one base without the other stops the
// build.
static_assert(profile::kFirstMapArea == hom::MapAreaData::kFirstAreaStateValue, "the map's own reading of area states");

}  // namespace

int GetProfileValue(int index) {
  GameRMS* store = GameRMS::Instance();
  return store ? store->GetProfileValue(index) : 0;
}

void SetProfileValue(int index, int value) {
  if (GameRMS* store = GameRMS::Instance()) store->SetProfileValue(index, value);
}

void AddProfileValue(int index, int delta) {
  // The value comes from the save: the sum is held at the int's ends.
  const int64_t sum = static_cast<int64_t>(GetProfileValue(index)) + delta;
  // With 2147483647 stored and a delta of 5, the 64-bit sum 2147483652 is written as 2147483647
  // instead of overflowing.
  SetProfileValue(index, static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max())));
}

bool IsEpilogueMode() {
  const HOMProfileData::Profile* current = HOMProfileData::Instance().GetCurrent();
  const HOMProfileData::ProfileMode* mode = current ? current->GetCurrentMode() : nullptr;
  return mode && strcasecmp(mode->name.c_str(), kEpilogueMode) == 0;
}

bool IsMapAreaOpen(const std::string& area) {
  const int index = AreaValueIndex(area);
  return index >= 0 && GetProfileValue(index) > 0;
}

bool IsMapAreaNew(const std::string& area) {
  const int index = AreaValueIndex(area);
  // Tests for exactly 1: a visited area (2) is open but no longer new.
  return index >= 0 && GetProfileValue(index) == static_cast<int>(MapAreaState::kOpen);
}

void SetMapAreaState(const std::string& area, MapAreaState state) {
  const int index = AreaValueIndex(area);
  if (index < 0) return;
  const int wanted = static_cast<int>(state);
  // With 2 stored, asking for kOpen (1) writes nothing as 2 < 1 is false; kClosed writes 0
  // whatever is stored.
  if (state == MapAreaState::kClosed || GetProfileValue(index) < wanted) SetProfileValue(index, wanted);
}
