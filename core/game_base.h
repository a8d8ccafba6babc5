#pragma once

#include <string>

namespace editor {

// The base of every object an editor saves and loads: layouts, mini-game setups and the like.
// It lives below every library whose objects derive from it, since the editors come last. A
// bare base saves, loads and clears nothing.
class GameBase {
 public:
  GameBase() = default;
  virtual ~GameBase();
  GameBase(const GameBase&) = delete;
  GameBase& operator=(const GameBase&) = delete;

  // Each answers whether it succeeded.
  virtual bool Save(const std::string& path);
  virtual bool Load(const std::string& path);
  virtual bool Clear();
  // The kind of object, for the editors' titles and logs.
  virtual std::string GetTypeName() const;
};

}  // namespace editor
