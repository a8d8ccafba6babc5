#include "hom/hom_sys_opt.h"

#include "hom/audio/hom_audio.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/checkpoint_hooks.h"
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
}

std::unique_ptr<HOMAudioData> HOMSysOpt::CreateAudioData(const std::string& mapFile) {
  return std::make_unique<HOMAudioData>(mapFile);
}

}  // namespace hom
