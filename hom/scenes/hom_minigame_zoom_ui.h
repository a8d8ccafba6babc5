#pragma once

#include "hom/minigame/hom_minigame_genui.h"
#include "hom/scenes/hom_minigame_ho_ui.h"
#include "hom/scenes/hom_zoom_ui_obj.h"

namespace hom {

class HOMMinigameUIFactory;

// A UI kind with the mouse zoom layer as its second part: Setup and Update run the UI's own first,
// then the zoom part's. The part is made after the UI and destroyed before it.
template <typename UI>
class HOMZoomUI : public UI {
 public:
  using UI::UI;

  void Setup() override {
    UI::Setup();
    zoom_.Setup(this);
  }
  void Update(float dt) override {
    UI::Update(dt);
    zoom_.Update(dt);
  }

  HOMZoomUIObj& GetZoom() { return zoom_; }

 private:
  HOMZoomUIObj zoom_;
};

// "ui_zoom": the generic UI with the zoom layer.
class HOMGenZoomUI : public HOMZoomUI<HOMGenUI> {
 public:
  using HOMZoomUI::HOMZoomUI;
};

// "ui_ho_zoom": the find-list UI with the zoom layer.
class HOMHOZoomUI : public HOMZoomUI<HOMHOUI> {
 public:
  using HOMZoomUI::HOMZoomUI;
};

// Puts "ui_zoom" and "ui_ho_zoom" into the factory (kinds already there stay).
void RegisterZoomUIs(HOMMinigameUIFactory& factory);

}  // namespace hom
