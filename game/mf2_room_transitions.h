#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "hom/transitions/hom_room_transition_inkblot.h"

namespace cutscene {
class VFXEntry;
}
namespace gameflow {
class GameTransition;
}
struct MF2InkblotInfo;
struct MF2InkblotTransitionInfo;

// The game's ink-blot room transition ("inkblot"): the room pair's IntermediateSprite names a
// record of the ink-blot table, whose blots land one by one, each at its own delay, at the
// centres of the entered room's items, with particles along their outlines; a cutscene video may
// play in front of the blots and another inside them, each from its own delay; from the fade
// delay on, the old picture fades linearly into the live room, reaching it when the transition's
// motion ends. The motion lasts the longest of the record's delays, its blots' Delay + Time and
// its Duration. Without a record the transition runs the base's course and shows nothing of its
// own. Never sped up by a click. The videos come from the cutscene entry manager and go back to
// it with the transition. Main thread only.
class MF2RoomTransitionInkblot : public hom::HOMRoomTransitionInkblot {
 public:
  static constexpr const char* kKind = "inkblot";

  MF2RoomTransitionInkblot(const hom::TransitionInfo& record, const std::string& roomName, HOMGameState* state);
  // Hands both videos back to the entry manager.
  ~MF2RoomTransitionInkblot() override;

  // The room-transition factory's creator.
  static std::unique_ptr<gameflow::GameTransition> Make(const hom::TransitionInfo& record, const std::string& roomName,
                                                        HOMGameState* state);

  // The base's splash, then the front video.
  void Render() override;
  // The base's update, then, while a record is set and the transition runs: the videos made at
  // their delays, the blots whose delays ran out placed (the later-queued first), the videos
  // ticked and the fade.
  void Update(float dt) override;
  // The background video, inside the blots over the entered room.
  void AfterRoomDrawn() override;
  // The base's splash, then the record named by the pair: its delays, its blots queued and the
  // motion's length.
  void CreateSplash() override;
  // The blots come from the record, not from random zones.
  void SetupZones() override {}
  std::string GetZoneParams(int /*zone*/) override { return std::string(); }

  // Null until set-up found it.
  const MF2InkblotTransitionInfo* GetInfo() const { return info_; }
  size_t GetPendingBlotCount() const { return pending_.size(); }
  cutscene::VFXEntry* GetVideo() const { return video_; }
  cutscene::VFXEntry* GetBackgroundVideo() const { return videoBg_; }
  // The motion's whole length.
  float GetTotalTime() const { return total_; }

 private:
  struct PendingBlot {
    const MF2InkblotInfo* blot;
    math::Counter delay;
  };

  // Makes the named video once its delay has run out; nothing more once it was asked for.
  void UpdateVideo(const std::string& name, math::Counter& delay, bool& asked, cutscene::VFXEntry*& video, float dt);
  void PlaceDueBlots(float dt);
  void PlaceBlot(const MF2InkblotInfo& blot);
  void UpdateFade(float dt);

  const MF2InkblotTransitionInfo* info_ = nullptr;
  cutscene::VFXEntry* video_ = nullptr;
  cutscene::VFXEntry* videoBg_ = nullptr;
  bool videoAsked_ = false;
  bool videoBgAsked_ = false;
  math::Counter videoDelay_;
  math::Counter videoBgDelay_;
  math::Counter fadeDelay_;
  std::vector<PendingBlot> pending_;
  float total_ = 0.0f;
};
