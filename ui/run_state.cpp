#include "ui/run_state.h"

#include "graphics/run_state.h"
#include "ui/dev/console.h"
#include "ui/dev/debug_menu.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/text/lang_manager.h"
#include "ui/text/swear.h"
#include "ui/text/ui_localization.h"
#include "ui/ui_manager.h"
#include "ui/ui_skin.h"
#include "ui/ui_unlock_list.h"
#include "ui/ui_version_replacer.h"
#include "ui/ui_widget.h"

namespace ui {

void ResetUIState() {
  console::Console::Instance().Shutdown();
  // A menu left open would take the next run's keys and clicks from its start.
  dd::DebugMenu::Instance().Close();
  // The panels go before the tables that point into them.
  UIManager::Instance().Reset();
  UIUnlockList::Instance().Reset();
  // Skins and fonts hold sprites, which hold sprite-set entries: they go before the sprite set.
  UISkinData::Clear();
  UIWidget::ResetCounters();
  UILocalization::Instance().Clear();
  UIVersionReplacer::Instance().AddTag("", true);
  FontManager::Instance().Shutdown();
  SpriteSet::Instance().Reset();
  ProfanityFilter::Instance().Clear();
  // The next run may start in another folder, with other language packs.
  lang::LangManager::Forget();
  ResetGraphicsState();
}

}  // namespace ui
