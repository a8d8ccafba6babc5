#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/named_set.h"

namespace hom {

class HOMItem;
class HOMRoom;

// What a descriptor gave besides the item.
struct ItemDescriptor {
  std::string name;
  std::string kind;
  std::string params;
};

// Makes scene items of every kind from a descriptor "name[kind:params]"; "$name" is a
// background scene, "#name" and a descriptor without a kind a sprite. Kinds are kept under their
// names, compared without case; the first creator of a name stays. Each kind registers itself here as it is built
// (kinds of later libraries at start-up); the system options' shutdown drops them. Main thread
// only.
class HOMItemFactory {
 public:
  using Creator = std::function<std::unique_ptr<HOMItem>(HOMRoom* room)>;
  using ArgumentCreator = std::function<std::unique_ptr<HOMItem>(HOMRoom* room, const std::string& argument)>;

  static constexpr const char* kSpriteKind = "sprite";
  static constexpr const char* kBackgroundKind = "bgscene";

  // Built on first use, destroyed at exit.
  static HOMItemFactory& Instance();

  HOMItemFactory();
  ~HOMItemFactory();
  HOMItemFactory(const HOMItemFactory&) = delete;
  HOMItemFactory& operator=(const HOMItemFactory&) = delete;

  // Nothing for an empty name, a missing creator or a name already registered.
  void Register(const std::string& kind, Creator creator);
  // A kind whose creator is handed a fixed argument.
  void Register(const std::string& kind, const std::string& argument, ArgumentCreator creator);
  bool HasKind(const std::string& kind) const { return creators_.HasEntry(kind); }
  // Forgets every kind.
  void Reset() { creators_.Clear(); }

  // A new item for the room, not yet initialised: the caller hands Init the name and params it
  // got back. Null for an empty descriptor, a name the room's item list leaves out, and a name whose
  // record asks for an edition not running; a kind not registered gives a sprite (null only
  // while no sprite kind is registered).
  std::unique_ptr<HOMItem> CreateItem(const std::string& descriptor, HOMRoom* room, ItemDescriptor* out) const;

  // Splits a descriptor into name, kind and params.
  static ItemDescriptor ParseDescriptor(const std::string& descriptor);

 private:
  struct Entry {
    std::string kind;
    std::string argument;
    Creator create;
    ArgumentCreator createWithArgument;
  };

  void Add(std::unique_ptr<Entry> entry);
  std::unique_ptr<HOMItem> Create(const std::string& kind, HOMRoom* room) const;
  // Whether the item list and the editions let an item of that name be made.
  static bool IsWanted(const std::string& name, const HOMRoom* room);

  num::NamedSet<Entry> creators_;
};

}  // namespace hom
