#pragma once

#include <string>
#include <vector>

#include "core/meta_factory.h"
#include "cutscene/vfx_entry.h"

namespace cutscene {

// Makes cutscene entries by kind name (letter case ignored). The first registration of a name
// keeps its creator; an unknown kind, or one registered without a creator, gives null. Main
// thread only.
class VFXEntryFactory : public num::MetaFactory0<VFXEntry> {
 public:
  // Made on first use with the library's kinds, destroyed at exit.
  static VFXEntryFactory& Instance();

  // Hides the base's registration so that the order of first registration is kept.
  void Register(Creator creator, const char* name, bool replace = false);
  // Registers the library's own kinds where their names are free (the constructor does; a
  // stand-in that took a kind's name puts the kind back this way when it goes).
  void RegisterLibraryKinds();
  // Appends the registered kind names in the order they were first registered (the item kinds
  // recognise the item types that are cutscene entries by them).
  void ListKinds(std::vector<std::string>& kinds) const;

 private:
  VFXEntryFactory();

  std::vector<std::string> order_;
};

}  // namespace cutscene
