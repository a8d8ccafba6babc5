/*
 * Stores creators by name in one untyped form; the typed factories cast each back to its own
 * signature before calling it.
 */
#include "core/meta_factory.h"

#include <memory>

namespace num {

void MetaFactoryBase::RegisterRaw(MetaData::RawCreator creator, const char* name, bool replace) {
  if (MetaData* existing = Find(name)) {
    if (replace) existing->creator = creator;
    return;
  }
  Insert(name, std::make_unique<MetaData>(MetaData{name ? name : "", creator}));
}

MetaData::RawCreator MetaFactoryBase::FindCreator(const char* name) const {
  const MetaData* data = Find(name);
  // Null tells Create that the name is unknown.
  return data ? data->creator : nullptr;
}

}  // namespace num
