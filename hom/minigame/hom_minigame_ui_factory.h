#pragma once

#include <memory>
#include <string>

#include "core/meta_factory.h"

namespace ui {
class UIWidget;
}

namespace hom {

class HOMMinigameUIBase;
class HOMRoom;

// The mini-game UIs by kind name, matched without regard to case. The framework registers
// "default" and "ui_generic" at start-up; the game layer adds its kinds, replacing framework ones
// of the same name. The run-reset empties it.
class HOMMinigameUIFactory {
 public:
  using Creator = HOMMinigameUIBase* (*)(HOMRoom* room, ui::UIWidget* panel);

  // Built on first use, destroyed at exit.
  static HOMMinigameUIFactory& Instance();

  // An empty name is ignored; a known kind keeps its creator unless replace is set.
  void Register(const std::string& kind, Creator creator, bool replace);
  // The UI of the kind with its kind name set and its panel loaded; null for an unknown kind.
  std::unique_ptr<HOMMinigameUIBase> Create(const std::string& kind, HOMRoom* room, ui::UIWidget* panel) const;
  // "default" and "ui_generic", without replacing.
  void RegisterFrameworkKinds();
  // Forgets every kind.
  void Reset() { kinds_.Clear(); }

 private:
  num::MetaFactory2<HOMMinigameUIBase, HOMRoom*, ui::UIWidget*> kinds_;
};

}  // namespace hom
