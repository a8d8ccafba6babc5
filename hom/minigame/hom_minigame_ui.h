#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/scene_refs.h"
#include "ui/widget_ref.h"

namespace ui {
class UIWidget;
}

namespace hom {

struct HOMMinigameListEntry;

class HOMItem;
class HOMMinigameBase;
class HOMMinigameHolder;
class HOMRoom;

// The layer between a mini-game and its panel: it finds the panel's standard widgets, binds the
// game's buttons, shows its progress and its list, tells the game its screen rectangle and draws
// in the game's render passes. The base answers every query with the neutral value and drives the
// extra panels a kind takes over from the UI manager. The holder makes the UI by kind (the UI
// factory), links it with the game and deletes it after the game has ended. Main thread only.
//
// Ownership: the room, the game, the holder and the panel are not owned; the extra panels are
// owned from AddExtraWidget until Release hands them back to the UI manager.
class HOMMinigameUIBase {
 public:
  HOMMinigameUIBase(HOMRoom* room, ui::UIWidget* panel);
  virtual ~HOMMinigameUIBase();
  HOMMinigameUIBase(const HOMMinigameUIBase&) = delete;
  HOMMinigameUIBase& operator=(const HOMMinigameUIBase&) = delete;

  // Finds the panel's widgets, right after construction.
  virtual bool LoadPanel() = 0;
  // From the game's StartGame, ResetGame and RefreshUI.
  virtual void Setup() = 0;
  // Hands every extra panel back to the UI manager, hidden and inactive.
  virtual void Release();
  virtual void Update(float dt);
  // The extra panels, in the game's RenderOver.
  virtual void Render();
  virtual void RenderTop() {}
  virtual bool HasFindList() const { return false; }
  virtual bool CanShowMessage() const { return false; }
  virtual bool ProvidesListClicks() const { return false; }
  virtual bool UsesEntryColours() const { return true; }
  virtual void RefreshNoList() {}
  virtual void OnGameFinished() {}
  virtual void OnSkip() {}
  virtual void OnCloseRequested() {}
  virtual void OnReset() {}
  virtual void OnTriggerFailed(HOMItem* /*item*/) {}
  // The entries stay the game's; it refills them in place.
  virtual void SetEntries(std::vector<HOMMinigameListEntry>* /*entries*/, int /*count*/, bool /*scrollToTop*/) {}
  virtual bool IsEntryListed(const std::string& /*name*/) const { return true; }
  virtual bool GetEntryPosition(const std::string& /*name*/, Vec2* /*position*/) const { return false; }
  virtual void ShowMessage(const std::string& /*title*/, const std::string& /*text*/) {}
  virtual void LockButtons(bool /*locked*/) {}
  virtual void OnItemCorrect(HOMItem* /*item*/) {}
  virtual void OnItemWrong(HOMItem* /*item*/) {}
  virtual void OnItemPickup(HOMItem* /*item*/) {}
  virtual void ShowEntry(const std::string& /*name*/) {}
  virtual void OnItemFound(HOMItem* /*item*/, const std::string& /*group*/) {}
  // Item animations hold their queued moves while it answers true.
  virtual bool IsBusy() const { return false; }
  // While it answers true, item animations that converge pieces together hold their moves.
  virtual bool HoldsItemAnimations() const { return false; }
  virtual bool ReservedQuery1() const { return false; }
  virtual bool ReservedQuery2() const { return false; }
  virtual void GetRect(Vec2* min, Vec2* max) const;

  HOMRoom* GetRoom() const { return room_.Get(); }
  HOMMinigameBase* GetMinigame() const { return minigame_; }
  void SetMinigame(HOMMinigameBase* minigame) { minigame_ = minigame; }
  HOMMinigameHolder* GetHolder() const { return holder_; }
  void SetHolder(HOMMinigameHolder* holder) { holder_ = holder; }
  ui::UIWidget* GetPanel() const { return panel_.Get(); }
  const std::string& GetKindName() const { return kindName_; }
  void SetKindName(const std::string& name) { kindName_ = name; }
  void SetRect(const Vec2& min, const Vec2& max);
  // Adopts a panel taken out of the UI manager; the UI updates and draws it until Release.
  void AddExtraWidget(std::unique_ptr<ui::UIWidget> widget);
  size_t GetExtraWidgetCount() const { return extraWidgets_.size(); }

 private:
  RoomRef room_;
  HOMMinigameBase* minigame_ = nullptr;
  HOMMinigameHolder* holder_ = nullptr;
  ui::WidgetRef panel_;
  std::vector<std::unique_ptr<ui::UIWidget>> extraWidgets_;
  Vec2 rectMin_{0.0f, 0.0f};
  Vec2 rectMax_{1.0f, 1.0f};
  std::string kindName_;
};

}  // namespace hom
