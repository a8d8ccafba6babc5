#pragma once

#include <memory>
#include <string>

#include "hom/scenes/hom_minigame_ho.h"

namespace ui {
class UISprite;
}

namespace hom {

class HOMMinigameFactory;

// The reverse find-list scene (type "ho_reverse"): the items on the list are put back into the
// scene instead of found there. Each item to place is a scene item kept hidden until placed; the
// player takes an item from the list (or carries one on the cursor), its picture follows the
// cursor, and a click where it belongs shows it there at once, inactive. A wrong click keeps the
// item in hand, or with "ReturnOnFail" sends it back to the list. Groups, externals and slave
// games are off. The current item's record is the item table's (not owned). Main thread only.
class HOMMinigameHOReverse : public HOMMinigameHO {
 public:
  explicit HOMMinigameHOReverse(HOMRoom* room);
  ~HOMMinigameHOReverse() override;

  // The find-list options, then "UseIcons", "ReturnOnFail" and "IconClickOffset".
  void ReadParameters() override;
  // Warns when the item must be picked from the list but the UI reports no list clicks.
  void StartGame() override;
  // The UI's buttons are unlocked again.
  void EndGame() override;
  // A won game that requires selection counts as solved without its items placed.
  bool IsRoundSolved() const override;
  // The selection ends; then the game is solved, or every item placed through its click.
  void OnWin() override;
  // The current item's icon at the cursor while nothing is carried and no popup shows.
  void RenderUI(const Vec2& origin, float scale) override;
  // The items still to place show in green, faint.
  void RenderDebug(const Vec2& origin, float scale) override;
  // With "FindHidden": the target's items are revealed for a click and concealed after it.
  void ShowHiddenItems() override;
  void HideFindItems() override;
  // Selects the first item entry of the record name (or deselects it when it is the current
  // one); 1 when an entry has the name, else 0 with the selection cleared.
  int SelectEntryByName(const std::string& name) override;
  // 2 when an item still to place was hinted (the current one's first), 0 otherwise.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // The placement: a click that picked no usable item tries to place the target at the cursor.
  void SkipEffects() override;
  // An item to place stays hidden; a placed one shows at once, inactive, without a flight.
  void MakeItemFindable(HOMItem* item) override;
  void HideFoundItem(HOMItem* item) override;
  void PlayFoundTransition(HOMItem* item, const HOFindGroup* group) override;
  bool SupportsGroups() const override { return false; }
  bool SupportsExternals() const override { return false; }
  bool SupportsSlaveGames() const override { return false; }

  // The picture a hint puts over the place of an item.
  virtual std::string GetHintEffectName() const { return "vfx_hint"; }
  // Whether the player must pick the item from the list before placing it.
  virtual bool RequiresSelection() const { return false; }
  // Whether selecting the current item again deselects it.
  virtual bool TogglesSelection() const { return true; }
  // Puts the carried item away when it is the current one, then holds nothing.
  virtual void ClearSelection();
  // The record becomes the current item (none for null) with its list icon, or, picked from a
  // scene item without "UseIcons", that item's own picture; the UI's buttons lock while held.
  virtual void SetCurrentItem(const ItemInfo* data, HOMItem* sceneItem);
  // Draws the icon centred at the cursor, moved by the carried item's anchor offset.
  virtual void RenderCurrentIcon(const Vec2& origin, float scale);
  // The hint picture over the item's place.
  virtual void ShowItemHint(HOMItem* item);
  // The item's own hit test, or with an icon taken from a scene item, the icon dropped within
  // the system options' placement tolerance of the item's place.
  virtual bool HitTestAt(HOMItem* item, const Vec2& point);

  const ItemInfo* GetCurrentItem() const { return currentItem_; }
  const ui::UISprite& GetIcon() const { return *icon_; }
  bool IsIconFromItem() const { return iconFromItem_; }
  bool UsesIcons() const { return useIcons_; }
  bool ReturnsOnFail() const { return returnOnFail_; }
  bool OffsetsIconClicks() const { return iconClickOffset_; }
  bool IsSolved() const { return solved_; }

 private:
  // What one entry's try at the placement point came to.
  enum class PlacementTry { kMissed, kPlaced, kStopped };
  PlacementTry TryPlacement(HOMItem* item, const Vec2& point);
  // The current item, else the record of the item carried on the cursor; null for none.
  const ItemInfo* Target() const;
  // The item to place is in play but not seen.
  static void Conceal(HOMItem* item);
  static void Reveal(HOMItem* item);
  // Items still to place, for a hint: the current item's only, else every one listed.
  std::vector<HOHintCandidate> CollectPlacementHints() const;

  const ItemInfo* currentItem_ = nullptr;
  std::unique_ptr<ui::UISprite> icon_;
  bool iconFromItem_ = false;
  bool useIcons_ = false;
  bool returnOnFail_ = false;
  bool iconClickOffset_ = false;
  bool solved_ = false;
};

// The reverse find-list scene whose items must be picked from the UI's list first
// ("ho_reverse_uiset").
class HOMMinigameHOReverseUISet : public HOMMinigameHOReverse {
 public:
  using HOMMinigameHOReverse::HOMMinigameHOReverse;

  bool RequiresSelection() const override { return true; }
};

// Puts the reverse games into the factory under "ho_reverse" and "ho_reverse_uiset".
void RegisterReverseFindListGames(HOMMinigameFactory& factory);

}  // namespace hom
