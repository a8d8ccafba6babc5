/*
 * Reads the tri-peaks layouts and the card movements from their Lua tables into typed records.
 * Each entry starts as a record with its default values, and each read passes the field's present
 * value as the fallback and, for numbers, the limits it must keep. Layout records are filed under
 * name and round together, so one layout can differ from round to round, and lookups build the
 * same key. Movement records go by name alone.
 */
#include "minigames/tabletop/tripeaks_data.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/bounded_number.h"
#include "core/numbered_range.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"

namespace {

// Cards in a deck or a pile, and turns of a card's flight.
constexpr int kMaxCards = static_cast<int>(num::kMaxNumberedCount);
// A pixel offset: far past any screen, far from the integer's end.
constexpr int kMaxPixels = 1 << 16;
// A card's flight or its wait.
constexpr float kMaxSeconds = 60.0f;

}  // namespace

void TripeaksData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<TripeaksInfo>();
  info->Name = script::GetString(entry, "Name", "");
  // Made right after the name is read, so that a report about any later field can say which entry
  // it came from.
  const num::DataPlace place{kSource.file, "tri-peaks " + info->Name};
  info->Round = script::GetBoundedInt(entry, "Round", info->Round, -num::kMaxDataId, num::kMaxDataId, place);
  info->File = script::GetString(entry, "File", "");
  info->BGScene = script::GetString(entry, "BGScene", "");
  // Negative layers are allowed, and -1 is the default.
  info->Layer = script::GetBoundedInt(entry, "Layer", info->Layer, -num::kMaxDataId, num::kMaxDataId, place);
  // The deck and the piles are dealt card by card.
  info->DeckC = std::max(1, script::GetBoundedInt(entry, "DeckC", info->DeckC, 0, kMaxCards, place));
  // Unlike DeckC, which is lifted from 0 to 1, a count of 0 stays 0 here.
  info->PileC = script::GetBoundedInt(entry, "PileC", info->PileC, 0, kMaxCards, place);
  info->CardBack = script::GetString(entry, "CardBack", "");
  info->CardFace = script::GetString(entry, "CardFace", "");
  info->CardShadow = script::GetString(entry, "CardShadow", "");
  info->CardSelection = script::GetString(entry, "CardSelection", "");
  info->ShadowX = script::GetBoundedFloat(entry, "ShadowX", info->ShadowX, -kMaxPixels, kMaxPixels, place);
  info->ShadowY = script::GetBoundedFloat(entry, "ShadowY", info->ShadowY, -kMaxPixels, kMaxPixels, place);
  // Pixel offsets, the spacing multiplied by a card's place in its pile.
  for (const auto& [key, field] : {std::pair{"DeckOffsetX", &TripeaksInfo::DeckOffsetX},
                                   std::pair{"DeckOffsetY", &TripeaksInfo::DeckOffsetY},
                                   std::pair{"PileOffsetX", &TripeaksInfo::PileOffsetX},
                                   std::pair{"PileOffsetY", &TripeaksInfo::PileOffsetY},
                                   std::pair{"PileSpacing", &TripeaksInfo::PileSpacing}}) {
    (*info).*field = script::GetBoundedInt(entry, key, (*info).*field, -kMaxPixels, kMaxPixels, place);
  }
  if (info->Name.empty()) return;
  // The key is built while info still holds the record; the next line moves it away.
  const std::string key = KeyOf(info->Name, info->Round);
  AddRecord(key, std::move(info));
}

// Goes through KeyOf like ParseEntry does, so a change to the key's form reaches storing and
// finding alike.
const TripeaksInfo* TripeaksData::Find(const std::string& name, int round) const {
  return HOMDataTable::Find(KeyOf(name, round));
}

std::string TripeaksData::KeyOf(const std::string& name, int round) { return name + "_" + std::to_string(round); }

void TripeaksAnimData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<TripeaksAnimInfo>();
  info->Name = script::GetString(entry, "Name", "");
  const num::DataPlace place{kSource.file, "animation " + info->Name};
  info->Duration = script::GetBoundedFloat(entry, "Duration", info->Duration, 0.0f, kMaxSeconds, place);
  info->Delay = script::GetBoundedFloat(entry, "Delay", info->Delay, 0.0f, kMaxSeconds, place);
  // The sign is kept, so a movement may ask for turns in either direction.
  info->RotateC = script::GetBoundedInt(entry, "RotateC", info->RotateC, -kMaxCards, kMaxCards, place);
  info->RenderDelay = script::GetBool(entry, "RenderDelay", info->RenderDelay);
  if (info->Name.empty()) return;
  // A copy, so that the key does not live inside the record being handed over.
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}
