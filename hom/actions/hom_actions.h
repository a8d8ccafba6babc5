#pragma once

#include <string>

namespace hom {

class HOMAction;
struct ActionInfo;

// What the keyword families share: their messages go to the log under one source, so a reader
// finds every action keyword's complaint in one place whatever family wrote it, and their
// parameters are read from a record that may be missing. Main thread only.

// Writes one log line of the level (MSG_BADDATA, MSG_ERROR, MSG_COMMENT ...).
void LogActionMessage(int level, const std::string& text);

// The action's record, or an empty one when it has none.
const ActionInfo& ActionRecord(const HOMAction& action);

// Writes a bad-data line: the action's record name followed by the text.
void Complain(const HOMAction& action, const std::string& text);

}  // namespace hom
