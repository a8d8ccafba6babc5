#pragma once

#include <memory>
#include <string>

namespace luaplus {
class LuaObject;
}

namespace background {

class BGElement;
class BGScene;

// The kind code (0 to 8) whose type name equals the name without regard to case; 11 for none.
int TypeIndexOfName(const std::string& name);
// A new element of the named kind for the scene; any other name is made by the custom component
// registry. Null when nothing has that name or its kind has no creator.
std::unique_ptr<BGElement> CreateElementByName(BGScene* scene, const std::string& name);
// The element named by the table's "Type", having read the rest of the table; null for a value
// that is not a table, an empty or unknown "Type".
std::unique_ptr<BGElement> CreateElementFromTable(BGScene* scene, const luaplus::LuaObject& table);
// A new element of the same type for the scene (the element's own, or the scene a copy goes to)
// with the element's common fields and resource name copied.
std::unique_ptr<BGElement> CloneElement(const BGElement& element, BGScene* scene);

}  // namespace background
