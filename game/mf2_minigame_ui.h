#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_genui2.h"
#include "hom/scene_refs.h"
#include "hom/scenes/hom_minigame_ho_composite_ui.h"
#include "hom/scenes/hom_minigame_ho_frog_ui.h"
#include "hom/scenes/hom_minigame_ho_pair_ui.h"
#include "hom/scenes/hom_minigame_ho_sprite_ui.h"
#include "hom/scenes/hom_minigame_ho_ui.h"
#include "hom/scenes/hom_zoom_ui_obj.h"
#include "ui/widget_ref.h"

namespace hom {
class HOMMinigameUIFactory;
}

// The game's mini-game screens. Each takes its panel from the HUD (the HUD planted its list
// panels at start-up) instead of loading one: the panel a record names is left alone. Setup
// shows only that HUD panel and the instructions button, Release brings the inventory panel back
// and hides the button. A screen whose HUD panel is missing has no panel, and the widget features
// of its framework base then do nothing. Main thread only.

// The HUD panel numbers the screens use.
namespace mf2screen {
constexpr int kInventoryPanel = 3;
constexpr int kGenericPanel = 4;
constexpr int kFindListPanel = 5;
constexpr int kCompositePanel = 6;
constexpr int kPairPanel = 7;
constexpr int kGuessPanel = 8;

// The HUD's panel widget of that number; null when the HUD has none.
ui::UIWidget* HudPanel(int panel);
// Only that HUD panel in, the instructions button on.
void ShowScreen(int panel);
// The inventory panel back in, the instructions button off.
void HideScreen();
// The profile value the skip feeds: whole seconds of skip time owed, cleared on every finish.
void ClearSkipTime();
}  // namespace mf2screen

// "ui_generic": the framework's generic screen with its skip timer, on HUD panel 4. The skip is
// offered only below the hard difficulty, after twice the tuned skip time; at hard "no_skip"
// shows instead, and clicking it counts towards "egg_sillygamer".
class MF2GenUI : public hom::HOMGenUI2 {
 public:
  static constexpr const char* kNoSkip = "no_skip";
  static constexpr const char* kNoSkipCounter = "egg_sillygamer";
  static constexpr const char* kSkipSaveKey = "mf2_skip_savedata";
  static constexpr const char* kSkipFX = "effects/fx_hint.p2d";
  static constexpr int kSkipBurst = 50;
  // The difficulty from which no skip is offered.
  static constexpr int kNoSkipDifficulty = 2;

  MF2GenUI(hom::HOMRoom* room, ui::UIWidget* recordPanel);
  ~MF2GenUI() override;

  void Setup() override;
  void Release() override;
  void OnGameFinished() override;
  // The skip time owed grows by the tuned skip time; the timer stops, ready.
  void OnSkip() override;
  bool CanSkip() const override;
  void GetSkipSaveKey(std::string* key) const override { *key = kSkipSaveKey; }
  void GetSkipFXName(std::string* name) const override { *name = kSkipFX; }
  float GetSkipDelay() const override;
  int GetSkipBurstCount() const override { return kSkipBurst; }
  bool SkipTimerRuns() const override;

  ui::UIWidget* GetNoSkip() const { return noSkip_.Get(); }

 private:
  void OnNoSkipClicked();
  void UnhookNoSkip();

  ui::WidgetRef noSkip_;
};

// "ui_instruction": the generic screen that shows the mini-game's status texts as instructions:
// the key is the mini-game's name, "_" and the status key, shown when the string tables know it.
class MF2GenInstructionUI : public MF2GenUI {
 public:
  using MF2GenUI::MF2GenUI;

  bool CanShowMessage() const override { return true; }
  void ShowMessage(const std::string& title, const std::string& text) override;
};

// "ui_prompt": the generic screen whose status texts show in the prompt box with an OK button,
// as the framework's "ui_simonsays" shows them over a panel of its own.
class MF2GenPromptUI : public MF2GenUI {
 public:
  using MF2GenUI::MF2GenUI;

  bool CanShowMessage() const override { return true; }
  void ShowMessage(const std::string& title, const std::string& text) override;
};

// "ui_hint": the generic screen whose status texts go into a text item of the room, named with
// its drop image by the record's "CustomData" as "item[image]". A new text first drops the old
// one (a scene item of the image, one layer below) and hides the item; it shows once the item's
// actions have ended.
class MF2GenHintUI : public MF2GenUI {
 public:
  using MF2GenUI::MF2GenUI;

  void Setup() override;
  void Update(float dt) override;
  bool CanShowMessage() const override { return true; }
  void ShowMessage(const std::string& title, const std::string& text) override;

  hom::HOMItem* GetTextItem() const { return textItem_.Get(); }
  const std::string& GetDropImage() const { return dropImage_; }
  const std::wstring& GetPendingText() const { return pending_; }

 private:
  hom::ItemRef textItem_;
  std::string dropImage_;
  std::wstring pending_;
};

// "ui_zoom": the generic screen with the room's first "zoom" item following the mouse inside the
// active area at kSpeed screen units per second, placed from the mouse position at Setup.
class MF2GenZoomUI : public MF2GenUI {
 public:
  static constexpr float kSpeed = 3.0f;

  using MF2GenUI::MF2GenUI;

  void Setup() override;
  void Update(float dt) override;

  hom::HOMItem* GetZoomItem() const { return zoomItem_.Get(); }
  const Vec2& GetTarget() const { return target_; }

 private:
  hom::ItemRef zoomItem_;
  Vec2 target_{0.0f, 0.0f};
  Vec2 areaMin_{0.0f, 0.0f};
  Vec2 areaMax_{1.0f, 1.0f};
  Vec2 setupMouse_{0.0f, 0.0f};
};

// "ui_zoom_cu": the close-up's screen: the inventory panel stays, the mouse zoom layer works.
class MF2CloseUpZoomUI : public hom::HOMMinigameUIBase {
 public:
  MF2CloseUpZoomUI(hom::HOMRoom* room, ui::UIWidget* recordPanel);
  ~MF2CloseUpZoomUI() override;

  bool LoadPanel() override { return true; }
  void Setup() override;
  void Release() override;
  void Update(float dt) override;

  hom::HOMZoomUIObj& GetZoom() { return zoom_; }

 private:
  hom::HOMZoomUIObj zoom_;
};

// "ui_ho": the find list on HUD panel 5.
class MF2HOUI : public hom::HOMHOUI {
 public:
  MF2HOUI(hom::HOMRoom* room, ui::UIWidget* recordPanel);
  ~MF2HOUI() override;

  void Setup() override;
  void Release() override;
  void OnGameFinished() override;
  bool UpdatesAfterTransitions() const override { return true; }

 protected:
  // The list of several columns gives each entry the cell of its place in the list, and a found
  // entry leaves its cell empty: a find moves no other entry (packed, every entry after a found
  // one would step back a cell, across the columns).
  void FillListWidget(std::vector<hom::HOMMinigameListEntry>* entries, int count, bool scrollToTop) override;
};

// "ui_hosprite": the icon find list on HUD panel 5.
class MF2HOSpriteUI : public hom::HOMHOSpriteUI {
 public:
  MF2HOSpriteUI(hom::HOMRoom* room, ui::UIWidget* recordPanel);
  ~MF2HOSpriteUI() override;

  void Setup() override;
  void Release() override;
  void OnGameFinished() override;
  bool UpdatesAfterTransitions() const override { return true; }
};

// "ui_horeverse": the reverse game's clickable icon list on HUD panel 5.
class MF2HOReverseUI : public hom::HOMHOReverseUI {
 public:
  MF2HOReverseUI(hom::HOMRoom* room, ui::UIWidget* recordPanel);
  ~MF2HOReverseUI() override;

  void Setup() override;
  void Release() override;
  void OnGameFinished() override;
  bool UpdatesAfterTransitions() const override { return true; }
};

// "ui_hofrog": the grouped icon list on HUD panel 5, its groups in the sub-panel "ui/" + the
// mini-game's name + ".ui", added to the HUD panel when the list first asks for its groups.
class MF2HOFrogUI : public hom::HOMHOFrogUI {
 public:
  MF2HOFrogUI(hom::HOMRoom* room, ui::UIWidget* recordPanel);
  // Takes the sub-panel out of the HUD panel and deletes it.
  ~MF2HOFrogUI() override;

  void Setup() override;
  void Release() override;
  bool UpdatesAfterTransitions() const override { return true; }
  ui::UIWidget* FindGroupContainer() override;

  ui::UIWidget* GetSubPanel() const { return subPanel_.Get(); }

 private:
  // Loads and places the sub-panel once; logs and tries again on the next call when it fails.
  void AddSubPanel();

  ui::WidgetRef subPanel_;
};

// "ui_hocomposite": the counted icon rows on HUD panel 6.
class MF2HOCompositeUI : public hom::HOMHOCompositeUI {
 public:
  MF2HOCompositeUI(hom::HOMRoom* room, ui::UIWidget* recordPanel);
  ~MF2HOCompositeUI() override;

  void Setup() override;
  void Release() override;
  void OnGameFinished() override;
  bool UpdatesAfterTransitions() const override { return true; }
};

// "ui_hopair": the pair count on HUD panel 7, in "status_hopair"; its leave button "ho_leave_4".
class MF2HOPairUI : public hom::HOMHOPairUI {
 public:
  static constexpr const char* kCounter = "status_hopair";
  static constexpr const char* kLeave = "ho_leave_4";

  MF2HOPairUI(hom::HOMRoom* room, ui::UIWidget* recordPanel);
  ~MF2HOPairUI() override;

  bool LoadPanel() override;
  void Setup() override;
  void Release() override;
  void OnGameFinished() override;
  ui::UIWidget* GetCounterWidget() override;
};

// Enters the thirteen screen kinds, each replacing a kind of the same name.
void MF2RegisterMinigameUIs(hom::HOMMinigameUIFactory& factory);
