#pragma once

#include <memory>
#include <vector>

#include "core/math_counter.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"

// "orbit3d": the mini-game's pieces turn on a carousel about their common centre. Each piece
// swings from side to side (x = centre + sin(2πe) × its amplitude) with depth shown by its layer
// and scale (front at e = 0, back at e = 0.5); its height stays its own. A piece farther from the
// centre's height swings less. At the start each piece grows out of the centre; the piece under
// the mouse slows down. The pieces are taken from the mini-game's item list (WantsItemList) and
// laid out on the first update after; they are held weakly, and one deleted meanwhile is
// dropped.
//
// Parameters ("MinScale[0.75], MaxScale[1.25], MinSpeed[0.05], MaxSpeed[0.1], GlobalTime[1],
// StartTime[1], HoverRate[0.25], Dir[1]"): the scale at the back and the front (times the
// piece's own), the turns per second of a lap drawn per piece between the two speeds, the length
// of a lap, the growth at the start, the hovered piece's share of its speed, and the sense of
// turning (above 0 one way, below 0 the other, 0 drawn per piece). Out-of-range values take
// their defaults. Main thread only.
class MF2Orbit3DAnim : public hom::HOMMinigameItemAnim {
 public:
  // Whether a piece taken off the carousel goes back to its own place, layer and scale.
  enum class Restore { kNo, kYes };

  struct OrbitRecord {
    hom::ItemRef item;
    math::Counter start;
    math::Counter orbit;
    Vec2 centre;
    Vec2 home;
    Vec2 size;
    int layer = 0;
    int homeLayer = 0;
    float scale = 1.0f;
    float homeScale = 1.0f;
    float amplitude = 0.0f;
    float speed = 0.0f;
    bool forward = true;
    // Hidden by the carousel until the layout places it.
    bool waitsForLayout = true;
  };

  explicit MF2Orbit3DAnim(hom::HOMMinigameBase* minigame);
  ~MF2Orbit3DAnim() override;

  // Clears, reads and corrects the parameters; a layout is due.
  void Setup() override;
  // Every piece back in its own place.
  void Clear() override;
  // Some piece is still growing out of the centre.
  bool IsBusy() override;
  bool IsItemBusy(hom::HOMItem* item, int mode) override;
  // The layout when one is due, then every piece's step on the carousel.
  void Update(float dt) override;
  // Joins the carousel while a layout is due; otherwise the mini-game shows the piece.
  bool ShowItem(hom::HOMItem* item, int value, int extra) override;
  // The piece leaves the carousel for its own place; the mini-game hides it.
  bool HideItem(hom::HOMItem* item, int value, int extra) override;
  bool HideItemAt(hom::HOMItem* item, const Vec2* position) override;
  // The piece leaves the carousel where it stands.
  void CancelItem(hom::HOMItem* item, bool flag) override;
  bool WantsItemList() override { return true; }
  // The listed pieces make the carousel anew (the list is emptied); a layout is due.
  void SetItemList(std::vector<hom::HOMItem*>& items) override;

  void AddItem(hom::HOMItem* item);
  void RemoveItem(hom::HOMItem* item, Restore restore);

  static hom::HOMMinigameItemAnim* Make(hom::HOMMinigameBase* minigame);

  float GetMinScale() const { return minScale_; }
  float GetMaxScale() const { return maxScale_; }
  float GetMinSpeed() const { return minSpeed_; }
  float GetMaxSpeed() const { return maxSpeed_; }
  float GetGlobalTime() const { return globalTime_; }
  float GetStartTime() const { return startTime_; }
  float GetHoverRate() const { return hoverRate_; }
  const Vec2& GetCentre() const { return centre_; }

 protected:
  std::vector<std::unique_ptr<OrbitRecord>> records_;

 private:
  void ReadParameters();
  void Layout();
  // Places the record's piece for this frame; answers whether its layer changed.
  bool Step(OrbitRecord& record, hom::HOMItem& item, hom::HOMItem* hovered, float dt);

  Vec2 centre_{0.5f, 0.5f};
  float smallestLayer_ = 0.0f;
  float largestLayer_ = 0.0f;
  float minScale_ = 0.75f;
  float maxScale_ = 1.25f;
  float minSpeed_ = 0.05f;
  float maxSpeed_ = 0.1f;
  float globalTime_ = 1.0f;
  float startTime_ = 1.0f;
  float hoverRate_ = 0.25f;
  float radius_ = 0.5f;
  int dir_ = 1;
  bool needsLayout_ = true;
};
