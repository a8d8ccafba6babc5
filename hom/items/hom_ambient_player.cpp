#include "hom/items/hom_ambient_player.h"

#include "core/string_utils.h"
#include "hom/data/sound_data.h"

namespace hom {

bool HOMAmbientPlayer::UpdatesParent() const {
  if (name_.empty()) return false;
  const AmbientSFXInfo* record = AmbientSFXData::Instance().Find(name_);
  return record && record->UpdateParent;
}

bool HOMAmbientPlayer::HasSameRecord(const HOMAmbientPlayer& other) const {
  return !name_.empty() && ToLower(name_) == ToLower(other.name_);
}

}  // namespace hom
