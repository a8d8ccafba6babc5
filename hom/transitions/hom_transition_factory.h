#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/named_set.h"

namespace hom {

class HOMItem;
class HOMItemTransition;
class HOMRoom;
struct ItemInfo;

// Makes item transitions by key (compared without case). Each key holds a creator from a scene
// item and a creator from an item record; either may be empty. The framework's kinds are there
// from construction on; the game adds its own keys or replaces framework kinds at start-up, and
// Reset goes back to the framework's. A key that is not registered makes the "default" kind,
// the flight into the inventory. Main thread only.
class HOMItemTransitionFactory {
 public:
  using ItemCreator = std::function<std::unique_ptr<HOMItemTransition>(HOMItem* item, HOMRoom* room)>;
  using InfoCreator = std::function<std::unique_ptr<HOMItemTransition>(const ItemInfo* info, HOMRoom* room)>;
  enum class Present { kKeep, kReplace };

  static constexpr const char* kDefaultKey = "default";

  // Built on first use, destroyed at exit.
  static HOMItemTransitionFactory& Instance();

  HOMItemTransitionFactory();
  ~HOMItemTransitionFactory();
  HOMItemTransitionFactory(const HOMItemTransitionFactory&) = delete;
  HOMItemTransitionFactory& operator=(const HOMItemTransitionFactory&) = delete;

  // Adds the key; a present key keeps its creators, or with kReplace takes both given ones (an
  // empty creator stays empty).
  void Register(const std::string& key, ItemCreator fromItem, InfoCreator fromInfo, Present present);
  bool HasKey(const std::string& key) const { return entries_.HasEntry(key); }
  // The key's creator from a scene item, else its creator from a record with the item's record;
  // null when neither serves. A null item is a programming error (logged).
  std::unique_ptr<HOMItemTransition> CreateForItem(const std::string& key, HOMItem* item, HOMRoom* room) const;
  // The key's creator from a record, else its creator from a scene item with the room's visible,
  // not deleted item of the record's name; null when neither serves. A null record is a
  // programming error (logged).
  std::unique_ptr<HOMItemTransition> CreateForInfo(const std::string& key, const ItemInfo* info, HOMRoom* room) const;
  // Forgets what a run added or replaced.
  void Reset();

 private:
  struct Entry {
    std::string key;
    ItemCreator fromItem;
    InfoCreator fromInfo;
  };

  void RegisterFrameworkKinds();
  // The key's entry, else the default one; null when that is missing too.
  const Entry* Lookup(const std::string& key) const;

  num::NamedSet<Entry> entries_;
};

}  // namespace hom
