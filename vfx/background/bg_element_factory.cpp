/*
 * Turns type names and Lua tables into background elements. The built-in names are tried first,
 * and any other name goes to the custom component registry, so a custom component cannot take over
 * a built-in name. Reading a table and cloning both go through CreateElementByName, and both pass
 * its null on to the caller.
 */
#include "vfx/background/bg_element_factory.h"

#include <strings.h>

#include "script/scripthelper.h"
#include "vfx/background/bg_biped.h"
#include "vfx/background/bg_decal.h"
#include "vfx/background/bg_partsys.h"
#include "vfx/background/bg_softbody.h"
#include "vfx/background/custom_component_factory.h"

namespace background {

int TypeIndexOfName(const std::string& name) {
  for (int kind = kKindPartSys; kind <= kKindSoftbody; ++kind) {
    if (strcasecmp(name.c_str(), GetElementTypeName(kind)) == 0) return kind;
  }
  return kKindBase;
}

std::unique_ptr<BGElement> CreateElementByName(BGScene* scene, const std::string& name) {
  switch (TypeIndexOfName(name)) {
    case kKindPartSys:
      return std::make_unique<BGPartSys>(scene);
    case kKindDecal:
      return std::make_unique<BGDecal>(scene);
    case kKindUVDecal:
      return std::make_unique<BGUVDecal>(scene);
    case kKindBobDecal:
      return std::make_unique<BGBobDecal>(scene);
    case kKindRotDecal:
      return std::make_unique<BGRotDecal>(scene);
    case kKindGlowDecal:
      return std::make_unique<BGGlowDecal>(scene);
    case kKindPanDecal:
      return std::make_unique<BGPanDecal>(scene);
    case kKindBiped:
      return std::make_unique<BGBiped>(scene);
    case kKindSoftbody:
      return std::make_unique<BGSoftbody>(scene);
    default:
      // The name goes on as it was given, not its kind code, because the registry looks components
      // up by name.
      return CustomComponentFactory::Instance().Create(name, scene);
  }
}

std::unique_ptr<BGElement> CreateElementFromTable(BGScene* scene, const luaplus::LuaObject& table) {
  if (!table.IsTable()) return nullptr;
  const std::string type = script::GetString(table, "Type", "");
  if (type.empty()) return nullptr;
  std::unique_ptr<BGElement> element = CreateElementByName(scene, type);
  // Read is virtual and runs on the finished object, so the kind's own keys are read along with
  // the common ones.
  if (element) element->Read(table);
  return element;
}

std::unique_ptr<BGElement> CloneElement(const BGElement& element, BGScene* scene) {
  std::unique_ptr<BGElement> copy = CreateElementByName(scene, element.GetTypeName());
  if (copy) copy->CopyFrom(element);
  return copy;
}

}  // namespace background
