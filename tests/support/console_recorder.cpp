/*
 * Registers a console handler for the object's lifetime, using the object's own address as the key
 * for removal.
 */
#include "tests/support/console_recorder.h"

#include <utility>

#include "ui/dev/console.h"

ConsoleRecorder::ConsoleRecorder(std::vector<std::string>* lines, std::string prefix)
    : lines_(lines), prefix_(std::move(prefix)) {
  console::Console::Instance().AddCommandHandler(this, &Record, this);
}

ConsoleRecorder::~ConsoleRecorder() { console::Console::Instance().RemoveCommandHandler(this); }

bool ConsoleRecorder::Record(const std::string& line, void* self) {
  auto* recorder = static_cast<ConsoleRecorder*>(self);
  // The list belongs to the caller and must outlive the recorder.
  recorder->lines_->push_back(recorder->prefix_ + line);
  return true;
}
