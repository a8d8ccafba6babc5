/*
 * Maps component names to the functions that make their elements and editor brushes. The
 * constructor registers the built-in component, so it is present before a caller can reach the
 * registry. Create and AddBrushes both work from the same records, and each skips a record that
 * lacks the function it needs.
 */
#include "vfx/background/custom_component_factory.h"

#include "vfx/background/bg_element.h"
#include "vfx/vfx_drop.h"

namespace background {

namespace {
constexpr int kDropEditorKey = 55;
}  // namespace

CustomComponentFactory& CustomComponentFactory::Instance() {
  static CustomComponentFactory factory;
  return factory;
}

CustomComponentFactory::CustomComponentFactory() {
  Register(vfx::kDropComponentName, &vfx::CreateDropElement, kDropEditorKey, &vfx::CreateDropBrush);
}

bool CustomComponentFactory::Register(const std::string& name, ElementCreator creator,
                                      int editorKey, BrushCreator brushCreator) {
  // The first registration of a name stays; a second one changes nothing.
  if (records_.HasEntry(name)) return false;
  auto record = std::make_unique<CreateComponentData>(
      CreateComponentData{name, editorKey, creator, brushCreator});
  return records_.Insert(name, std::move(record));
}

std::unique_ptr<BGElement> CustomComponentFactory::Create(const std::string& name,
                                                          BGScene* scene) const {
  const CreateComponentData* record = records_.Find(name);
  if (!record || !record->creator) return nullptr;
  std::unique_ptr<BGElement> element = record->creator(scene);
  // The record's spelling is passed on, not the caller's, which may differ in case.
  if (element) element->MakeCustom(record->name);
  return element;
}

void CustomComponentFactory::AddBrushes(BGEditor* editor) const {
  if (!editor) return;
  for (const auto [hash, record] : records_) {
    if (record->brushCreator)
      editor->AddCustomBrush(record->name, record->editorKey, record->brushCreator);
  }
}

}  // namespace background
