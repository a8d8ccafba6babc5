#include "hom/hom_console.h"

#include <memory>

#include "core/log.h"
#include "hom/hom_sys_opt.h"
#include "ui/dev/console.h"

namespace hom {
namespace {

bool IsDeveloperMode() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->IsDeveloperMode();
}

}  // namespace

void HOMConsole::SetCommand(const std::string& name, CommandHandler handler, void* userData,
                            DeveloperOnly developerOnly) {
  if (name.empty()) return;
  commands_.Remove(name);
  if (!handler) return;
  auto record = std::make_unique<CommandRecord>();
  record->handler = handler;
  record->userData = userData;
  record->developerOnly = developerOnly;
  commands_.Insert(name, std::move(record));
}

bool HOMConsole::HandleCommand(const std::string& line) {
  if (line.empty() || line[0] != ':') return false;
  const size_t blank = line.find(' ');
  if (blank == std::string::npos) return false;
  const std::string name = line.substr(1, blank - 1);
  const std::string argument = line.substr(blank + 1);
  // The set looks names up as C strings: a name cut short by a NUL would find another command.
  if (name.empty() || argument.empty() || name.find('\0') != std::string::npos) return false;
  const CommandRecord* record = commands_.Find(name);
  if (!record || !record->handler) return false;
  if (record->developerOnly == DeveloperOnly::kYes && !IsDeveloperMode()) {
    // Still consumed, so that it never runs as Lua; the developer is told why nothing happened.
    LOG_COMMENT("Console command '" << name << "' runs only in developer mode");
    return true;
  }
  // The handler may replace or remove its own command.
  const CommandRecord command = *record;
  command.handler(argument, command.userData);
  return true;
}

void HOMConsole::AttachToConsole() { console::Console::Instance().AddCommandHandler(this, &OnConsoleLine, this); }

void HOMConsole::DetachFromConsole() { console::Console::Instance().RemoveCommandHandler(this); }

bool HOMConsole::OnConsoleLine(const std::string& line, void* userData) {
  return static_cast<HOMConsole*>(userData)->HandleCommand(line);
}

}  // namespace hom
