#pragma once

#include <set>
#include <string>

#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMItemVideo;
class HOMMinigameItemAnimFactory;
struct VideoAnimInfo;

// A video item of the room cut into segments by the "Frames" of a record of "infos/videoanim.lua"
// ("video[record]"): each piece the mini-game reports as correct lets the video play on to the end
// of the next segment, where it pauses. Pieces reported before the game has started (the
// animate-moves option) move the video's seek frame, so a restored game lands on the segment it
// earned at once. Any missing record or item ends the animation after one BADDATA line. Main
// thread only.
class HOMMinigameVideoAnim : public HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  ~HOMMinigameVideoAnim() override;

  void Setup() override;
  void Clear() override {}
  // While the video item plays.
  bool IsBusy() override;
  // Every piece, while the record has "IsBlocking" and the video plays.
  bool IsItemBusy(HOMItem* item, int mode) override;
  // Pauses the video at the end of the segment now allowed, and lets it run up to there.
  void Update(float dt) override;
  // Each piece counts once by name; answers false.
  bool NotifyItem(HOMItem* item, int value) override;
  bool MoveItemPair(HOMItem*, HOMItem*, int, int, const Vec2&, const Vec2&, int, int) override { return false; }

  const VideoAnimInfo* GetInfo() const { return info_; }
  int GetSegment() const { return segment_; }

  static HOMMinigameItemAnim* Make(HOMMinigameBase* minigame);

 private:
  HOMItemVideo* Video() const;
  // Whether segment indexes Frames.
  bool HasSegment() const;
  // Whether frame lies before the end of the segment now allowed.
  bool MayPlay(int frame) const;

  const VideoAnimInfo* info_ = nullptr;
  ItemRef video_;
  int segment_ = -1;
  // Lower-cased names of the pieces already counted.
  std::set<std::string> seen_;
};

// Registers "video".
void RegisterVideoItemAnim(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
