#include "minigames/tabletop/tripeaks_data.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "script/scripthelper.h"

void TripeaksData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<TripeaksInfo>();
  info->Name = script::GetString(entry, "Name", "");
  info->Round = script::GetInt(entry, "Round", info->Round);
  info->File = script::GetString(entry, "File", "");
  info->BGScene = script::GetString(entry, "BGScene", "");
  info->Layer = script::GetInt(entry, "Layer", info->Layer);
  info->DeckC = std::max(1, script::GetInt(entry, "DeckC", info->DeckC));
  info->PileC = script::GetInt(entry, "PileC", info->PileC);
  info->CardBack = script::GetString(entry, "CardBack", "");
  info->CardFace = script::GetString(entry, "CardFace", "");
  info->CardShadow = script::GetString(entry, "CardShadow", "");
  info->CardSelection = script::GetString(entry, "CardSelection", "");
  info->ShadowX = script::GetFloat(entry, "ShadowX", info->ShadowX);
  info->ShadowY = script::GetFloat(entry, "ShadowY", info->ShadowY);
  info->DeckOffsetX = script::GetInt(entry, "DeckOffsetX", info->DeckOffsetX);
  info->DeckOffsetY = script::GetInt(entry, "DeckOffsetY", info->DeckOffsetY);
  info->PileOffsetX = script::GetInt(entry, "PileOffsetX", info->PileOffsetX);
  info->PileOffsetY = script::GetInt(entry, "PileOffsetY", info->PileOffsetY);
  info->PileSpacing = script::GetInt(entry, "PileSpacing", info->PileSpacing);
  if (info->Name.empty()) return;
  const std::string key = KeyOf(info->Name, info->Round);
  AddRecord(key, std::move(info));
}

const TripeaksInfo* TripeaksData::Find(const std::string& name, int round) const {
  return HOMDataTable::Find(KeyOf(name, round));
}

std::string TripeaksData::KeyOf(const std::string& name, int round) { return name + "_" + std::to_string(round); }

void TripeaksAnimData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<TripeaksAnimInfo>();
  info->Name = script::GetString(entry, "Name", "");
  info->Duration = script::GetFloat(entry, "Duration", info->Duration);
  info->Delay = script::GetFloat(entry, "Delay", info->Delay);
  info->RotateC = script::GetInt(entry, "RotateC", info->RotateC);
  info->RenderDelay = script::GetBool(entry, "RenderDelay", info->RenderDelay);
  if (info->Name.empty()) return;
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}
