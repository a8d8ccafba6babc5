#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/data/hom_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/itemanims/hom_minigame_simple_move_anim.h"
#include "hom/scene_refs.h"
#include "minigames/itemanim/item_anim_conventions.h"

namespace hom {

class HOMMinigameItemAnimFactory;

// One record of "infos/flyanim.lua". Times are seconds.
struct FlyAnimInfo {
  std::string Name;
  float Duration = 0.5f;
  // The wait of a piece per piece already in the air (the edge kinds only).
  float Delay = 0.1f;
  // With a record, shown pieces fly in only when it is set.
  bool PlayOnStart = false;
  // With a record, hidden pieces fly out only when it is set.
  bool PlayOnEnd = false;
  // Whole turns a piece spins on its flight (the edge kinds only).
  int RotationCount = 1;
};

// The table "FlyAnim" of "infos/flyanim.lua", records by Name (the first of a name stays).
class FlyAnimData : public HOMDataTable<FlyAnimData, FlyAnimInfo> {
 public:
  static constexpr DataTableSource kSource{"infos/flyanim.lua", "FlyAnim"};

  FlyAnimData() : HOMDataTable(kSource) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

// Pieces flying in from one edge of the screen when shown and out across the opposite edge when
// hidden, spinning and bulging sideways, one after another ("fly_top", "fly_bottom", "fly_left",
// "fly_right", "fly_surround": a random edge per piece). The parameter text names a FlyAnim
// record; without one every piece flies with the defaults. Main thread only.
class HOMMinigameFlyAnim : public HOMMinigameItemAnim {
 public:
  // The edge a piece comes in from; its values are the kinds' numbers.
  enum class Edge { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3, kSurround = 4 };

  // One piece's wait and flight.
  struct FlyEntry : minigames::WalkedEntry {
    ItemRef item;
    Vec2 start;
    Vec2 end;
    math::Counter delay;
    math::Counter flight;
    float baseRotation = 0.0f;
    // -1 or +1.
    int spinSign = -1;
    // The piece's hidden flag once the flight has ended.
    bool hideAtEnd = false;
  };

  HOMMinigameFlyAnim(HOMMinigameBase* minigame, Edge edge);
  ~HOMMinigameFlyAnim() override;

  // Finds the record the parameter text names.
  void Setup() override;
  // Every piece lands at once at its end, unturned, hidden as its flight would leave it.
  void Clear() override;
  bool IsBusy() override { return !entries_.empty(); }
  bool IsItemBusy(HOMItem* item, int mode) override;
  // Pieces in the air land at once; waiting pieces land, without flying, when their wait is over.
  void FinishAll() override;
  void Update(float dt) override;
  // False when the value is set; otherwise ShowItemAt.
  bool ShowItem(HOMItem* item, int value, int extra) override;
  // HideItemAt, whatever the value.
  bool HideItem(HOMItem* item, int value, int extra) override;
  // A fly-in: the piece waits hidden off screen, then flies to where it stands now.
  bool ShowItemAt(HOMItem* item, const Vec2* position) override;
  // A fly-out: the piece waits where it stands, then flies off screen and ends hidden.
  bool HideItemAt(HOMItem* item, const Vec2* position) override;
  // Drops the piece's first entry; the piece stays where it is.
  void CancelItem(HOMItem* item, bool flag) override;

  Edge GetEdge() const { return edge_; }
  const FlyAnimInfo* GetInfo() const { return info_; }
  const std::vector<std::unique_ptr<FlyEntry>>& GetEntries() const { return entries_; }

  static HOMMinigameItemAnim* MakeTop(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* MakeBottom(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* MakeLeft(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* MakeRight(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* MakeSurround(HOMMinigameBase* minigame);

 private:
  enum class FlyWay { kIn, kOut };
  void AddEntry(HOMItem& item, FlyWay way);
  // Where a piece of that size at the position enters or leaves the screen.
  Vec2 OffScreenPoint(const Vec2& position, const Vec2& size, FlyWay way) const;
  // The sideways bulge of the flight at its progress t.
  Vec2 Wobble(float t) const;
  // One entry's frame.
  bool Advance(FlyEntry& entry, float dt);

  Edge edge_;
  const FlyAnimInfo* info_ = nullptr;
  std::vector<std::unique_ptr<FlyEntry>> entries_;
};

// "fly_central": pieces shown together converge at once onto their places from one screen unit
// out along the way from the group's centre; with a record whose "PlayOnEnd" is set, hidden
// pieces spread out the same way. Moves requested together fly together: every request restarts
// all queued moves at the next update. Nothing advances while the game's UI holds item
// animations. Main thread only.
class HOMMinigameFlyCentralAnim : public HOMMinigameItemAnim {
 public:
  enum class CentralWay { kShow, kHide };

  // One requested move: its glide and what the request knew of the piece.
  struct CentralMove : minigames::WalkedEntry {
    HOMItemMoveEntry glide;
    // Where the piece stood when the move was requested: a show ends there, a hide starts there.
    Vec2 place;
    CentralWay way = CentralWay::kShow;
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  ~HOMMinigameFlyCentralAnim() override;

  void Setup() override;
  // Every piece is put at the end of its move.
  void Clear() override;
  bool IsBusy() override { return !moves_.empty(); }
  void Update(float dt) override;
  bool ShowItem(HOMItem* item, int value, int extra) override;
  bool HideItem(HOMItem* item, int value, int extra) override;
  bool HideItemAt(HOMItem* item, const Vec2* position) override;
  // Drops the piece's first move; the piece stays where it is.
  void CancelItem(HOMItem* item, bool flag) override;

  // Starts every queued move from the places the requests saw, around their common centre.
  void Start();
  // Moves the pieces on; the requests are forgotten once the last move has ended.
  void Advance(float dt);

  const FlyAnimInfo* GetInfo() const { return info_; }
  const std::vector<std::unique_ptr<CentralMove>>& GetMoves() const { return moves_; }
  const Vec2& GetCentre() const { return centre_; }

  static HOMMinigameItemAnim* Make(HOMMinigameBase* minigame);

 private:
  void Request(HOMItem& item, CentralWay way);
  bool HeldByUI() const;

  std::vector<std::unique_ptr<CentralMove>> moves_;
  const FlyAnimInfo* info_ = nullptr;
  Vec2 centre_;
  bool showPending_ = false;
  bool hidePending_ = false;
  bool started_ = false;
};

// Registers "fly_top", "fly_bottom", "fly_left", "fly_right", "fly_surround" and "fly_central".
void RegisterFlyItemAnims(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
