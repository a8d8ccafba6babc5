/*
 * Turns one table of the melody data into a record: the name and actions are read first, then the
 * sequence step by step, and only a named melody with at least one usable step reaches AddRecord.
 */
#include "minigames/sequences/music_notes_data.h"

#include <cmath>
#include <memory>
#include <utility>

#include "core/log.h"
#include "script/scripthelper.h"

namespace hom {

namespace {

// False for a step the melody cannot hold: no guide, or a time that never runs out or is over
// before it starts.
bool ReadMusicNotesStep(const script::LuaObject& step, MusicNotesStep& out) {
  if (!step.IsTable()) return false;
  out.Guide = script::GetString(step, "Guide", "");
  // A missing time keeps the step's default of 0.1 seconds, so only the guide is required.
  out.Time = script::GetFloat(step, "Time", out.Time);
  return !out.Guide.empty() && std::isfinite(out.Time) && out.Time > 0.0f;
}

}  // namespace

void MusicNotesData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<MusicNotesInfo>();
  info->Name = script::GetString(entry, "Name", "");
  // Without a name there is no key to file the melody under, so it is dropped here without a log
  // line.
  if (info->Name.empty()) return;
  info->CorrectAction = script::GetString(entry, "CorrectAction", "");
  info->CloseAction = script::GetString(entry, "CloseAction", "");
  info->WrongAction = script::GetString(entry, "WrongAction", "");
  const script::LuaObject sequence = script::GetField(entry, "Sequence");
  const int count = sequence.IsTable() ? sequence.GetCount() : 0;
  // Script arrays count from 1.
  for (int at = 1; at <= count; ++at) {
    MusicNotesStep step;
    if (!ReadMusicNotesStep(sequence.RawGetAt(at), step)) {
      LOG_BADDATA("Error!! Invalid sequence entry in '" << info->Name << "' !!");
      continue;
    }
    info->Sequence.push_back(std::move(step));
  }
  if (info->Sequence.empty()) {
    LOG_BADDATA("Error!! MusicNotes entry '" << info->Name << "' has no entries!!");
    return;
  }
  // Copied first, because the move leaves info empty and its Name out of reach.
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

}  // namespace hom
