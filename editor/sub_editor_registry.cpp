/*
 * Keeps one process-wide factory behind static functions, so that sub-editors can be made by name
 * without their types being known to the caller.
 */
#include "editor/sub_editor_registry.h"

#include "core/meta_factory.h"
#include "editor/sub_editor.h"

namespace editor {

namespace {

using SubEditorFactory = num::MetaFactory2<SubEditor, EditorMain*, GameBase*>;

// Built on first use, so a registration made during static initialisation in another source file
// still finds it ready.
SubEditorFactory& Factory() {
  static SubEditorFactory factory;
  return factory;
}

}  // namespace

void SubEditorRegistry::Register(const std::string& name, Creator creator) { Factory().Register(creator, name.c_str()); }

std::unique_ptr<SubEditor> SubEditorRegistry::Create(const std::string& name, EditorMain* parent, GameBase* edited) {
  return std::unique_ptr<SubEditor>(Factory().Create(name, parent, edited));
}

bool SubEditorRegistry::Has(const std::string& name) { return Factory().HasEntry(name.c_str()); }

size_t SubEditorRegistry::Count() { return Factory().Count(); }

void SubEditorRegistry::Reset() { Factory().Clear(); }

}  // namespace editor
