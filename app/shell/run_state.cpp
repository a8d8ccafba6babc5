#include "app/shell/run_state.h"

#include <memory>

#include "app/flow/game_flow_manager.h"
#include "app/flow/game_state.h"
#include "app/flow/transition.h"
#include "app/screens/ui_popup.h"
#include "app/shell/auto_reload.h"
#include "app/shell/window_cursor.h"
#include "core/log.h"
#include "core/strman.h"
#include "core/system_error.h"
#include "core/vfs.h"
#include "graphics/alpha_mask_cache.h"
#include "graphics/dd_man.h"
#include "graphics/resman.h"
#include "graphics/screen.h"
#include "graphics/texture_loading.h"
#include "graphics/theora_stream.h"
#include "script/state_cache.h"
#include "ui/dev/console.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/text/lang_manager.h"
#include "ui/text/swear.h"
#include "ui/ui_manager.h"
#include "ui/ui_skin.h"
#include "ui/ui_unlock_list.h"
#include "ui/ui_version_replacer.h"
#include "ui/ui_widget.h"
#include "vfx/background/bg_scene_cache.h"
#include "vfx/bones/biped_anim.h"
#include "vfx/bones/vertex_anim.h"
#include "vfx/pack_folder.h"
#include "vfx/particles/particle_cache.h"

namespace app {
namespace {

// The screens and what only they hold: the states with their panels and scenes, the popups,
// the first-entry notices, the developer hotkeys and the cursors' sprites. The notification
// panel is not stopped: it stays started until stopped, and the application's shutdown has
// already taken its panel away.
void ResetScreens() {
  AutoReload::Instance().SetEnabled(false);
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  flow.Shutdown();
  flow.SetCamera(nullptr);
  // A transition under way when the run ended must not finish in the next one.
  flow.SetTransitions(std::make_unique<gameflow::TransitionManager>(flow));
  gameflow::GameState::ForgetFirstEntry();
  gameflow::UIPopupManager::Instance().Reset();
  console::Console::Instance().Shutdown();
  WindowCursor::Instance().Reset();
}

// The UI: its panels go before the tables that point into them, the fonts after the texts
// that draw with them.
void ResetUI() {
  ui::UIManager::Instance().Reset();
  ui::UIUnlockList::Instance().Clear();
  ui::UISkinData::Clear();
  ui::UIWidget::ResetCounters();
  UIVersionReplacer::Instance().AddTag("", true);
  FontManager::Instance().Shutdown();
}

// The effect caches hold sprites and surfaces; the sprites hold resources.
void ResetGraphics() {
  background::BGSceneCache::Instance().Clear();
  part2d::Part2DCache::Instance().Clear();
  bones::BipedAnimationSet::Forget();
  bones::VAnimSet::Instance().Clear();
  ui::SpriteSet::Instance().Reset();
  AlphaMaskCache::Instance().Clear(true);
  dd::DDMan::Instance().Clear();
  res::ResMan::Instance().Reset();
  ForgetStreamInfo();
  g_screen.drawOffsetX = g_screen.drawOffsetY = 0;
  g_screen.pixelSnap = 0;
  g_textureLoadingSuspended = TextureLoadingSuspended();
}

// What the run read: scripts, string tables, archives and the user folder's pack.
void ResetData() {
  script::StateCache::Instance().Reset();
  lang::StrMan::Instance().Clear();
  ProfanityFilter::Instance().Clear();
  // The next run may start in another folder, with other language packs.
  lang::LangManager::Forget();
  vfs::VFS::Instance().UnmountAll();
  vfx::SetPackFolder("");
  SystemError::Instance().ClearPending();
  Log::Instance().SetTimestamp(false);
}

}  // namespace

void ResetRunState() {
  ResetScreens();
  ResetUI();
  ResetGraphics();
  ResetData();
}

}  // namespace app
