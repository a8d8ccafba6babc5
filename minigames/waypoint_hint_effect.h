#pragma once

#include <string>
#include <vector>

// The hint effect some mini-games play over waypoints of their layout: the effect record named
// after the game ("<game>_hint") gets the waypoints' places as its points, in the order listed.
// Main thread only.
namespace hom {

class HOMLayout;

// False, with a BADDATA line, when no effect of that name is recorded; waypoints the layout lacks
// are left out.
bool PlayWaypointHintEffect(const std::string& effectName, const HOMLayout& layout, const std::vector<int>& uids);

}  // namespace hom
