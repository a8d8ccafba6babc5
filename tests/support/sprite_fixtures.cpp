#include "tests/support/sprite_fixtures.h"

#include "graphics/resman.h"
#include "graphics/screen.h"
#include "graphics/texture_loading.h"
#include "ui/ui_manager.h"

ui::SpriteDesc MakeSpriteDesc(const std::string& name, const std::string& imageFile,
                              int spriteCount) {
  ui::SpriteDesc desc;
  desc.name = name;
  desc.imageFile = imageFile;
  desc.spriteCount = spriteCount;
  return desc;
}

void ResetSpriteState() {
  ui::SpriteSet::Instance().Reset();
  res::ResMan::Instance().Reset();
  ui::UIManager::Instance().SetLanguage("English");
  ui::UIManager::Instance().SetPanelLoadCallback(nullptr, nullptr);
  g_textureLoadingSuspended = TextureLoadingSuspended();
  g_screen.pixelSnap = 0;
}
