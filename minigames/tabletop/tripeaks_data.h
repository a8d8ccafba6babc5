#pragma once

#include <string>

#include "hom/data/hom_data.h"

// One tri-peaks layout in one round, from "infos/tripeaks.lua": its board file, its card
// pictures and where the deck and the piles lie.
struct TripeaksInfo {
  std::string Name;
  int Round = 1;
  std::string File;
  std::string BGScene;
  int Layer = -1;
  // Never below 1.
  int DeckC = 1;
  int PileC = 1;
  std::string CardBack;
  std::string CardFace;
  std::string CardShadow;
  std::string CardSelection;
  // Screen pixels.
  float ShadowX = 5.0f;
  float ShadowY = 5.0f;
  // Cells in from the grid's last column and row.
  int DeckOffsetX = 0;
  int DeckOffsetY = 0;
  // The first pile's column; the pile row is this many cells above the grid's last row.
  int PileOffsetX = 0;
  int PileOffsetY = 0;
  // Empty cells between two piles.
  int PileSpacing = 1;
};

// The table "Tripeaks" of "infos/tripeaks.lua", each record under its Name, "_" and its Round
// (compared without case; the first of a key stays). An entry without a Name is dropped.
class TripeaksData : public hom::HOMDataTable<TripeaksData, TripeaksInfo> {
 public:
  static constexpr hom::DataTableSource kSource{"infos/tripeaks.lua", "Tripeaks"};

  TripeaksData() : HOMDataTable(kSource) {}
  void ParseEntry(const script::LuaObject& entry) override;
  // The layout's record in that round; null for none.
  const TripeaksInfo* Find(const std::string& name, int round) const;
  // The record under the key (see KeyOf).
  using HOMDataTable::Find;
  // The key a layout's round is kept under ("Hall" in round 1: "Hall_1").
  static std::string KeyOf(const std::string& name, int round);
};

// One card movement of "tripeaks/anim.lua" ("deal", "undeal", "deal_stack", "slide").
struct TripeaksAnimInfo {
  std::string Name;
  // Seconds.
  float Duration = 1.0f;
  // Seconds of waiting per place in a dealing sequence.
  float Delay = 0.0f;
  // Whole turns made on the way.
  int RotateC = 0;
  // Whether a card waiting out its delay is drawn at its start.
  bool RenderDelay = false;
};

// The table "Anim" of "tripeaks/anim.lua", movements by Name (compared without case; the first
// of a name stays).
class TripeaksAnimData : public hom::HOMDataTable<TripeaksAnimData, TripeaksAnimInfo> {
 public:
  static constexpr hom::DataTableSource kSource{"tripeaks/anim.lua", "Anim"};

  TripeaksAnimData() : HOMDataTable(kSource) {}
  void ParseEntry(const script::LuaObject& entry) override;
};
