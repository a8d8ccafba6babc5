#pragma once

#include <string>
#include <vector>

#include "hom/scene_refs.h"

namespace hom {

class HOMItem;

// A room's groups of animated items kept in step: once a frame the visible items of each group
// take the play time of the group's first visible item that plays something. An item leaves
// every group when the item registry reports it destroyed or removed from its room. Made by its
// room on first use. Main thread only.
class HOMPlayTimeGroups {
 public:
  // Play times closer than this to the reference are left alone.
  static constexpr float kTolerance = 0.033333335f;

  HOMPlayTimeGroups();
  ~HOMPlayTimeGroups();
  HOMPlayTimeGroups(const HOMPlayTimeGroups&) = delete;
  HOMPlayTimeGroups& operator=(const HOMPlayTimeGroups&) = delete;

  // Nothing for an empty name; the group is made on first use; an item joins a group once.
  void Add(HOMItem* item, const std::string& group);
  void Update(float dt);
  void Clear() { groups_.clear(); }

  // The items of the group, in the order they joined; empty for an unknown group.
  std::vector<HOMItem*> GetItems(const std::string& group) const;

 private:
  struct Group {
    std::string name;
    std::vector<ItemRef> items;
  };

  static void OnItemGone(HOMItem* item, void* listener, void* userData);
  void Forget(const HOMItem* item);
  const Group* Find(const std::string& name) const;

  std::vector<Group> groups_;
};

}  // namespace hom
