#include "aids/run_state.h"

#include "aids/guide/guide_data.h"
#include "aids/guide/guide_layout.h"

namespace aids {

void ResetAidsState() {
  // The layouts show the entries' body items: they go first.
  guide::GuideLayoutManager::DestroyInstance();
  guide::GuideEntryData::DestroyInstance();
  guide::GuideChapterData::DestroyInstance();
  guide::GuideImageData::DestroyInstance();
}

}  // namespace aids
