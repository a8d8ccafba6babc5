#pragma once

#include <memory>
#include <vector>

#include "core/vec.h"
#include "hom/scene_refs.h"
#include "minigames/drawing/hom_minigame_inkblot.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMMinigameFactory;

// The colour blot (type "colorblot"): an ink-blot game in which the player first clicks a pen,
// an item of the room, and each pen paints only inside its own volume of the layout. Item-list
// entries without CustomData whose item exists are the pens, their "Params" naming with "vol"
// the 1-based volume type they paint (none or 0: any volume); the entries with CustomData are
// the ink blot's pictures. Until a pen is picked nothing is drawn; the selected pen's icon
// follows the pointer. Main thread only.
class HOMMinigameColorBlot : public HOMMinigameInkblot {
 public:
  // One pen, in item-list order.
  struct Pen {
    ItemRef item;
    const ItemListEntry* entry = nullptr;
    // The layout volume type it paints; -1 for any.
    int volume = -1;
  };

  static constexpr int kHintShown = 2;

  using HOMMinigameInkblot::HOMMinigameInkblot;
  ~HOMMinigameColorBlot() override;

  // ---- base operations ----
  // The ink blot's keys, then "HideSelected".
  void ReadParameters() override;
  // The families' refusals; the selected pen 1 unchanged, another pen selected 1, else 0.
  int OnItemClicked(HOMItem* item) override;
  // The pen of a volume drawn by its uncovered sample points is hinted: 2; 0 without one.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // The drawing base's, then the selected pen's icon centred on the draw position.
  void RenderOver(const Vec2& origin, float scale) override;
  // The ink blot's, then the layout's.
  void RenderDebug(const Vec2& origin, float scale) override;

  // ---- the drawing family's part ----
  // A pen selected and a volume of its type at the point, then the ink blot's test.
  bool AcceptsPoint(const Vec2& position) override;
  // An entry without CustomData whose item is in the room becomes a pen.
  bool SkipsEntry(const ItemListEntry& entry) override;

  // ---- the colour blot's part ----
  // With "HideSelected" the old pen's item shows again and the new one's hides.
  virtual void SelectPen(Pen* pen);

  // ---- state ----
  const std::vector<std::unique_ptr<Pen>>& GetPens() const { return pens_; }
  Pen* GetSelectedPen() const { return selected_; }
  const ui::UISprite& GetCursorSprite() const { return cursor_; }
  bool HidesSelected() const { return hideSelected_; }

 private:
  Pen* FindPen(const HOMItem* item) const;
  static void ShowPenItem(Pen* pen, bool shown);

  std::vector<std::unique_ptr<Pen>> pens_;
  Pen* selected_ = nullptr;
  ui::UISprite cursor_;
  bool hideSelected_ = false;
};

// Puts the colour blot into the factory under "colorblot".
void RegisterColorBlotGame(HOMMinigameFactory& factory);

}  // namespace hom
