/*
 * Turns descriptor text into a new scene item through a table of creators. CreateItem splits the
 * text, drops names that are not wanted, then has Create look up the kind and call its creator.
 * Both Register overloads store their entries through Add.
 */
#include "hom/items/hom_item_factory.h"

#include "hom/data/item_data.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "ui/ui_version_replacer.h"

namespace hom {

HOMItemFactory& HOMItemFactory::Instance() {
  static HOMItemFactory factory;
  return factory;
}

HOMItemFactory::HOMItemFactory() = default;

HOMItemFactory::~HOMItemFactory() = default;

void HOMItemFactory::Add(std::unique_ptr<Entry> entry) {
  if (entry->kind.empty() || creators_.HasEntry(entry->kind)) return;
  // The key is copied because the entry that holds it is moved away in the same call.
  const std::string kind = entry->kind;
  creators_.Insert(kind, std::move(entry));
}

void HOMItemFactory::Register(const std::string& kind, Creator creator) {
  if (!creator) return;
  // Each entry has exactly one of its two creators set; Create picks by testing the first and
  // calls the other untested.
  Add(std::make_unique<Entry>(Entry{kind, std::string(), std::move(creator), nullptr}));
}

void HOMItemFactory::Register(const std::string& kind, const std::string& argument, ArgumentCreator creator) {
  if (!creator) return;
  Add(std::make_unique<Entry>(Entry{kind, argument, nullptr, std::move(creator)}));
}

ItemDescriptor HOMItemFactory::ParseDescriptor(const std::string& descriptor) {
  ItemDescriptor parsed;
  const size_t open = descriptor.find('[');
  const size_t close = descriptor.rfind(']');
  // For example "door[effect:spark]" gives name "door", kind "effect" and params "spark". The last
  // ']' closes the kind, so params may contain brackets. Text that starts with '[' fails the test
  // on open and becomes a sprite's name as a whole.
  if (open != std::string::npos && open > 0 && close != std::string::npos && open < close) {
    parsed.name = descriptor.substr(0, open);
    parsed.kind = descriptor.substr(open + 1, close - open - 1);
    const size_t colon = parsed.kind.find(':');
    if (colon != std::string::npos && colon > 0) {
      // The params are copied out before the resize cuts them off the kind.
      parsed.params = parsed.kind.substr(colon + 1);
      parsed.kind.resize(colon);
    }
  } else if (!descriptor.empty() && descriptor[0] == '$') {
    parsed.name = descriptor.substr(1);
    parsed.kind = kBackgroundKind;
  } else if (!descriptor.empty() && descriptor[0] == '#') {
    parsed.name = descriptor.substr(1);
    parsed.kind = kSpriteKind;
  } else {
    parsed.name = descriptor;
    parsed.kind = kSpriteKind;
  }
  return parsed;
}

bool HOMItemFactory::IsWanted(const std::string& name, const HOMRoom* room) {
  if (name.empty()) return true;
  if (room && room->IsInItemList(name)) return false;
  const ItemInfo* record = HOMItem::GetItemTable().Find(name);
  if (!record || record->Version.empty()) return true;
  const UIVersionReplacer& versions = UIVersionReplacer::Instance();
  // One matching tag is enough.
  for (const std::string& version : record->Version) {
    if (versions.HasTag(version)) return true;
  }
  return false;
}

std::unique_ptr<HOMItem> HOMItemFactory::Create(const std::string& kind, HOMRoom* room) const {
  const Entry* entry = kind.empty() ? nullptr : creators_.Find(kind);
  if (!entry) entry = creators_.Find(kSpriteKind);
  if (!entry) return nullptr;
  return entry->create ? entry->create(room) : entry->createWithArgument(room, entry->argument);
}

std::unique_ptr<HOMItem> HOMItemFactory::CreateItem(const std::string& descriptor, HOMRoom* room, ItemDescriptor* out) const {
  if (descriptor.empty()) return nullptr;
  *out = ParseDescriptor(descriptor);
  // The output is already filled in here, so a null result can still come with a parsed name; an
  // empty descriptor leaves it untouched.
  if (!IsWanted(out->name, room)) return nullptr;
  return Create(out->kind, room);
}

}  // namespace hom
