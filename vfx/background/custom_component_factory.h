#pragma once

#include <memory>
#include <string>

#include "core/named_set.h"
#include "vfx/background/bg_editor.h"

namespace background {

class BGElement;
class BGScene;

// Makes a new element of one custom component kind for the scene.
using ElementCreator = std::unique_ptr<BGElement> (*)(BGScene* scene);

// The registry of background element kinds that other modules add to scenes (custom
// components), by name without regard to case. Its first use registers the drop effect
// ("VFXDrop", editor key 55). A custom element is written with its registered name as "Type" and
// read back through the element factory. Main thread only.
class CustomComponentFactory {
 public:
  struct CreateComponentData {
    std::string name;
    int editorKey = 0;
    ElementCreator creator = nullptr;     // may be absent
    BrushCreator brushCreator = nullptr;  // may be absent
  };

  // Made on first use, destroyed at exit.
  static CustomComponentFactory& Instance();
  CustomComponentFactory(const CustomComponentFactory&) = delete;
  CustomComponentFactory& operator=(const CustomComponentFactory&) = delete;

  // Adds a record unless the name is registered already; answers whether it was added.
  bool Register(const std::string& name, ElementCreator creator, int editorKey,
                BrushCreator brushCreator);
  // The creator's element, made the custom component of the name (kind 10); null for a name not
  // registered or registered without creator, or when the creator makes nothing.
  std::unique_ptr<BGElement> Create(const std::string& name, BGScene* scene) const;
  // The editor offers a brush for every record with a brush creator, under the record's key.
  void AddBrushes(BGEditor* editor) const;
  const CreateComponentData* Find(const std::string& name) const { return records_.Find(name); }

 private:
  CustomComponentFactory();

  num::NamedSet<CreateComponentData> records_;
};

}  // namespace background
