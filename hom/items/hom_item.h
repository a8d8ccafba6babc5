#pragma once

#include <string>

#include "hom/actions/hom_action_runner.h"

namespace hom {

class HOMRoom;

// A scene item, so far as the item registry and the actions know one: its room, its names and
// its pending actions. An item joins the registry's live list when it is made and leaves it when
// it is destroyed; listeners told of its destruction may read these fields and nothing else.
// Main thread only.
class HOMItem {
 public:
  // The room is not owned; null for an item outside a room.
  explicit HOMItem(HOMRoom* room);
  virtual ~HOMItem();
  HOMItem(const HOMItem&) = delete;
  HOMItem& operator=(const HOMItem&) = delete;

  HOMRoom* GetRoom() const { return room_; }
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  // The Name of the item's data record; empty for an item without one.
  const std::string& GetRecordName() const { return recordName_; }
  void SetRecordName(const std::string& name) { recordName_ = name; }
  // The actions running on the item; they go with it.
  HOMActionRunner& GetActionRunner() { return actions_; }

 private:
  HOMRoom* room_;
  std::string name_;
  std::string recordName_;
  HOMActionRunner actions_;
};

}  // namespace hom
