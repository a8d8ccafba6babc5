#pragma once

#include <string>
#include <vector>

#include "hom/data/hom_data.h"
#include "hom/data/hom_strkeywordset.h"

namespace hom {

// One room of "infos/room.lua". Never changed after loading.
struct RoomInfo {
  std::string Name;
  // The room's scene: a folder, a slash and the scene's name.
  std::string File;
  std::string Layout;
  // Action strings run when the room loads and each time it is entered.
  std::string OnLoad;
  std::string OnEnter;
  std::string Music;
  // The room's ambient record, used when AmbientSet yields no value.
  std::string Ambient;
  HOMStrKeywordSet AmbientSet;
  std::string Footstep;
  // The profile mode the room belongs to; the system options' main mode when not given.
  std::string Subgame;
  // A record of the room frame table; empty for no frame.
  std::string Frame;
  // The keyword counted up on each entry: one plain name, without value tags or "!".
  std::string EnterKeyword;
  // Action strings of the first load and the first entry; kept only with an EnterKeyword.
  std::string OnFirstLoad;
  std::string OnFirstEnter;
  // The per-room resource manager does not track the room's images.
  bool UnmanagedAssets = false;
  bool DisableGenericSound = false;
  // The room's scene exists per language.
  bool Localized = false;
  bool CanScroll = false;
  bool CanMouseScroll = false;
  bool EnableFailMsg = false;
  bool EnableCombiHints = false;
  float ScrollSpeed = 1.5f;
  float ScrollThreshold = 0.1f;
  std::vector<std::string> Precache;
};

// The room table, "infos/room.lua", records by Name. A faulty EnterKeyword, or first-load or
// first-entry actions without one, are repaired with one BADDATA line per repair; the entry
// stays.
class RoomData : public HOMDataTable<RoomData, RoomInfo> {
 public:
  RoomData() : HOMDataTable(tables::kRoom) {}
  void LoadData() override;

  // The first room stored from the file (where a new game begins), or null when none was.
  const RoomInfo* GetDefaultRoom() const { return defaultRoom_; }

 private:
  const RoomInfo* defaultRoom_ = nullptr;
};

}  // namespace hom
