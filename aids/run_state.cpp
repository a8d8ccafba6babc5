#include "aids/run_state.h"

#include "aids/bonus/bonus_data.h"
#include "aids/bonus/bonus_state.h"
#include "aids/guide/guide_data.h"
#include "aids/guide/guide_engine_bridge.h"
#include "aids/guide/guide_layout.h"

namespace aids {

void ResetAidsState() {
  // The guide's pages listen to the layouts and show the tables' records: they go first, then
  // the layouts, which show the entries' body items.
  guide::GuideEngineBridge::DestroyInstance();
  guide::GuideLayoutManager::DestroyInstance();
  guide::GuideEntryData::DestroyInstance();
  guide::GuideChapterData::DestroyInstance();
  guide::GuideImageData::DestroyInstance();
  guide::GuidePageFactory::Instance().Reset();
  SoundtrackData::DestroyInstance();
  WallpaperData::DestroyInstance();
  ConceptArtData::DestroyInstance();
  CutsceneListData::DestroyInstance();
  MinigameReplayData::DestroyInstance();
  hom::ResetBonusState();
}

}  // namespace aids
