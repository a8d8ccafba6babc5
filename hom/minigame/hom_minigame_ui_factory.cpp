/*
 * Keeps a table of creators by kind name and builds mini-game UIs from it; a kind must be
 * registered before Create can find it.
 */
#include "hom/minigame/hom_minigame_ui_factory.h"

#include "hom/minigame/hom_minigame_genui.h"

namespace hom {

HOMMinigameUIFactory& HOMMinigameUIFactory::Instance() {
  static HOMMinigameUIFactory factory;
  return factory;
}

void HOMMinigameUIFactory::Register(const std::string& kind, Creator creator, bool replace) {
  if (!creator || kind.empty()) return;
  kinds_.Register(creator, kind.c_str(), replace);
}

std::unique_ptr<HOMMinigameUIBase> HOMMinigameUIFactory::Create(const std::string& kind, HOMRoom* room,
                                                                ui::UIWidget* panel) const {
  std::unique_ptr<HOMMinigameUIBase> made(kinds_.Create(kind, room, panel));
  if (!made) return nullptr;
  // The name is set before LoadPanel so that a kind can read it there. LoadPanel is virtual, so it
  // runs here on the finished object; the base constructor could not reach the kind's override.
  made->SetKindName(kind);
  made->LoadPanel();
  return made;
}

void HOMMinigameUIFactory::RegisterFrameworkKinds() {
  using GenUIMaker = num::MetaFactory2<HOMMinigameUIBase, HOMRoom*, ui::UIWidget*>;
  Register("default", &GenUIMaker::Make<HOMGenUI>, false);
  Register("ui_generic", &GenUIMaker::Make<HOMGenUI>, false);
}

}  // namespace hom
