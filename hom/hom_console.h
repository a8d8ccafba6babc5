#pragma once

#include <string>

#include "core/named_set.h"

namespace hom {

// The framework's console command table: named commands (letter case ignored) that a console
// line ":name argument" runs. Once attached, the debug console offers the table every line it
// executes before running the line as Lua; the table takes its own command lines out of the Lua
// path. The table keeps no note of being attached, and its destructor leaves the console alone:
// its owner detaches it before it goes (the game's system options do so in their last phase).
// A new table holds the framework's twelve commands (see the constructor). Main thread only.
class HOMConsole {
 public:
  // Runs a command with the text after its name and the command's user data.
  using CommandHandler = void (*)(const std::string& argument, void* userData);
  enum class DeveloperOnly { kNo, kYes };
  struct CommandRecord {
    CommandHandler handler = nullptr;
    void* userData = nullptr;
    DeveloperOnly developerOnly = DeveloperOnly::kNo;
  };

  // The framework's commands, each with the table as user data and developer-only except
  // "debug" and "notify": "action" (actions on the current room), "game" (a mini-game opened
  // over it), "room" (goes there), "item" (gives "name[count]"), "story", "video", "stream",
  // "dialog" (their start actions), "chapter" (starts it), "debug" ("fps", "biped", "mouse"
  // displays toggled), "tutorial" (restarts it), "notify" ("on"/"1", "off"/"0").
  HOMConsole();
  virtual ~HOMConsole() = default;
  HOMConsole(const HOMConsole&) = delete;
  HOMConsole& operator=(const HOMConsole&) = delete;

  // Adds the command or replaces the name's command; a null handler removes the name. Nothing for
  // an empty name.
  void SetCommand(const std::string& name, CommandHandler handler, void* userData, DeveloperOnly developerOnly);
  // Null for a name that is not a command.
  const CommandRecord* FindCommand(const std::string& name) const { return commands_.Find(name); }

  // True when the line is ":" + a command's name + a blank + a non-empty argument: the command
  // runs with the argument, a developer-only one only in developer mode (otherwise it logs why at
  // COMMENT level), and the line is consumed either way. Every other line is declined.
  virtual bool HandleCommand(const std::string& line);

  // Registers the table with the process's console (which keeps an attached table's place).
  void AttachToConsole();
  // Takes the table out of the console's handlers; nothing when not attached.
  void DetachFromConsole();
  // The console's handler: the table (the user data)'s HandleCommand answer, unchanged.
  static bool OnConsoleLine(const std::string& line, void* userData);

 private:
  num::NamedSet<CommandRecord> commands_;
};

}  // namespace hom
