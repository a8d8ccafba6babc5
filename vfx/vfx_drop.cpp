/*
 * Keeps one shared pair of creators, which the install calls overwrite and the create calls look
 * up at each use.
 */
#include "vfx/vfx_drop.h"

#include "vfx/background/bg_element.h"

namespace vfx {

namespace {
DropComponentCreators g_creators;
}  // namespace

// Overwrites both halves, so one installed earlier is lost unless the new pair carries it.
void InstallDropComponent(const DropComponentCreators& creators) { g_creators = creators; }

void InstallDropElementCreator(background::ElementCreator element) { g_creators.element = element; }

void InstallDropBrushCreator(background::BrushCreator brush) { g_creators.brush = brush; }

std::unique_ptr<background::BGElement> CreateDropElement(background::BGScene* scene) {
  return g_creators.element ? g_creators.element(scene) : nullptr;
}

background::BGBrushPtr CreateDropBrush(background::BGEditor* editor) {
  return g_creators.brush ? g_creators.brush(editor) : nullptr;
}

}  // namespace vfx
