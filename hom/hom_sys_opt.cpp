#include "hom/hom_sys_opt.h"

#include <algorithm>

#include "app/shell/game_app.h"
#include "core/string_utils.h"
#include "hom/audio/hom_audio.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/checkpoint_hooks.h"
#include "hom/data/map_task_hooks.h"
#include "hom/save/keyword_hooks.h"

namespace hom {

HOMSysOpt::HOMSysOpt() { instance_ = this; }

HOMSysOpt::~HOMSysOpt() {
  if (instance_ == this) instance_ = nullptr;
}

void HOMSysOpt::OnStartUp2() { HOMAudioManager::Instance().Init(kSoundMapFile, true); }

void HOMSysOpt::OnShutdown() {
  HOMAudioManager::Instance().Shutdown();
  KeywordHooks::Reset();
  CheckpointHooks::Reset();
  MapTaskHooks::Reset();
}

std::unique_ptr<HOMAudioData> HOMSysOpt::CreateAudioData(const std::string& mapFile) {
  return std::make_unique<HOMAudioData>(mapFile);
}

std::string HOMSysOpt::GetSmallIconName(const std::string& name) { return "icon_" + name + "_sm"; }

std::string HOMSysOpt::GetLargeIconName(const std::string& name) { return "icon_" + name + "_lg"; }

std::string HOMSysOpt::FormatIndexedName(const std::string& base, int first, int second) {
  if (first < 0 && second < 0) return base;
  if (first < 0) return FormatString("%s_%.3i", base.c_str(), second);
  if (second >= 0) return FormatString("%s%.3i_%.3i", base.c_str(), first, second);
  return FormatString("%s%.3i", base.c_str(), first);
}

std::string HOMSysOpt::FormatCount(int count, int total, CountForm form) {
  const int shown = std::clamp(count, 0, 99);
  if (form == CountForm::kAlone) return FormatString("%i", shown);
  return FormatString("%i/%i", shown, std::clamp(total, 0, 99));
}

bool HOMSysOpt::GetRotateIconName(RotateIconNames& names) {
  names = RotateIconNames{"icon_rotate_off", "icon_rotate_over", "icon_rotate_click"};
  return true;
}

float HOMSysOpt::GetFadeTime(int kind) {
  switch (kind) {
    case 1:
      return 0.33f;
    case 2:
      return 0.25f;
    default:
      return 0.5f;
  }
}

bool HOMSysOpt::IsDeveloperMode() { return GameApp::Current && GameApp::Current->IsCheatProfile(); }

bool HOMSysOpt::IsCollectorsEdition() { return GameApp::Current && GameApp::Current->IsCollectorsEdition(); }

bool HOMSysOpt::IsKindEnabled(int kind) {
  switch (kind) {
    case 0:
      return true;
    case 1:
    case 2:
      return EnablesExtraItemUses();
    default:
      return false;
  }
}

}  // namespace hom
