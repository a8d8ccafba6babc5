#pragma once

#include <memory>

#include "vfx/background/custom_component_factory.h"

// The drop effect as a custom background component. The background element registry registers
// it under "VFXDrop" when first used; the drop effect's own module installs its element and brush
// creators here at start-up. Until it does, the "VFXDrop" record makes no element and no brush.
// Main thread only.
namespace vfx {

constexpr const char* kDropComponentName = "VFXDrop";

struct DropComponentCreators {
  background::ElementCreator element = nullptr;
  background::BrushCreator brush = nullptr;
};

// Replaces the installed creators; empty creators uninstall.
void InstallDropComponent(const DropComponentCreators& creators);
// Each side installs its own half: the drop effect its element creator, the editors their brush
// creator; the other half stays.
void InstallDropElementCreator(background::ElementCreator element);
void InstallDropBrushCreator(background::BrushCreator brush);
// The installed element creator's element; null while none is installed.
std::unique_ptr<background::BGElement> CreateDropElement(background::BGScene* scene);
// The installed brush creator's brush; null while none is installed.
background::BGBrushPtr CreateDropBrush(background::BGEditor* editor);

}  // namespace vfx
