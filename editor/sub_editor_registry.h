#pragma once

#include <memory>
#include <string>

namespace editor {

class EditorMain;
class GameBase;
class SubEditor;

// The process-wide makers of sub-editors by name (case ignored): an object opens its own editor
// by name inside whatever editor hosts it. The editor library's run reset empties it. Main
// thread only.
class SubEditorRegistry {
 public:
  using Creator = SubEditor* (*)(EditorMain* parent, GameBase* edited);

  // The first registration of a name stays.
  static void Register(const std::string& name, Creator creator);
  // A new sub-editor; null for a name not registered.
  static std::unique_ptr<SubEditor> Create(const std::string& name, EditorMain* parent, GameBase* edited);
  static bool Has(const std::string& name);
  static size_t Count();
  static void Reset();
};

}  // namespace editor
