/*
 * Looks up an effect by name and starts it with the waypoints' positions packed into one parameter
 * string.
 */
#include "minigames/waypoint_hint_effect.h"

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/minigame/hom_layout.h"

namespace hom {

bool PlayWaypointHintEffect(const std::string& effectName, const HOMLayout& layout, const std::vector<int>& uids) {
  HOMEffectManager& effects = HOMEffectManager::Instance();
  const EffectInfo* record = effects.FindRecord(effectName);
  if (!record) {
    LOG_BADDATA("Cannot find effect " << effectName);
    return false;
  }
  std::string params;
  int index = 0;
  for (int uid : uids) {
    const HOMLayoutWaypoint* waypoint = layout.FindWaypoint(uid);
    if (!waypoint) continue;
    const Vec2 at = waypoint->GetPos();
    // A first waypoint at (0.25, 0.5) adds "|x0[0.25000]|y0[0.50000]". The index advances only for
    // waypoints found, so the numbering has no gaps.
    params += FormatString("|x%i[%.5f]|y%i[%.5f]", index, at.x, index, at.y);
    ++index;
  }
  effects.CreateEffect(record, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f), params, 0, nullptr);
  return true;
}

}  // namespace hom
