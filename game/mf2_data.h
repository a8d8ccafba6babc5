#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "script/state_data_abstract.h"

// The game's own two data tables: the ink-blot room transitions and the journal's characters.
// Each is read whole from its Lua file on first use (Instance) and kept, unchanged, until the
// game's run reset deletes it (ResetGameData); a file that does not load leaves its table empty.
// Names are compared without case and a repeated name keeps its first record. Readers hold plain
// pointers to records, which live as long as their table. Main thread only.

// One blot of an ink-blot transition, in its record's list order.
struct MF2InkblotInfo {
  // The scene item at whose centre the blot lands.
  std::string Item;
  // The splash primitive kind.
  std::string Type = "inkblot";
  // The blot's picture.
  std::string Inkblot;
  // Particles "effects/<Effect>.p2d" along the blot's outline; none when empty.
  std::string Effect;
  Vec2 Scale{1.0f, 1.0f};
  // Seconds the blot grows, and seconds from the transition's start before it lands.
  float Time = 1.0f;
  float Delay = 0.0f;
};

// One ink-blot room transition, named by a room pair's IntermediateSprite.
struct MF2InkblotTransitionInfo {
  std::string Name;
  // Cutscene videos played in front of the blots and inside them; none when empty.
  std::string Video;
  std::string VideoBg;
  // Seconds from the start.
  float VideoDelay = 0.0f;
  float VideoBgDelay = 0.0f;
  float FadeDelay = 0.0f;
  float Duration = 1.0f;
  // At least one.
  std::vector<MF2InkblotInfo> Inkblots;
};

// "infos/inkblot_transition.lua", global "InkblotTransition". A record without a name is dropped
// unread; one without a single blot table is dropped with a BADDATA line.
class MF2InkblotTransitionData final : public script::StateDataAbstract<MF2InkblotTransitionInfo> {
 public:
  static constexpr const char* kFile = "infos/inkblot_transition.lua";
  static constexpr const char* kTable = "InkblotTransition";

  // The process's table, read on first use.
  static MF2InkblotTransitionData& Instance();
  // Reads the file and lets go of the Lua state.
  MF2InkblotTransitionData();
  void LoadData() override;
  void ParseEntry(const script::LuaObject& entry) override;
};

// One description of a journal character: its text key, shown while its keyword condition holds.
struct JournalCharacterEntry {
  std::string description;
  std::string keyword;
  // The description's place among every description of the table, from 0.
  int32_t order = 0;
};

// One character of the journal: the rows of one CharName gathered.
struct JournalCharactersInfo {
  // The CharName and Image of the character's first row.
  std::string name;
  std::string image;
  // The character's place in the order of first appearance, from 0.
  int32_t order = 0;
  // In row order.
  std::vector<JournalCharacterEntry> entries;
};

// "infos/journal_characters.lua", global "JournalCharacters": a flat list of rows (CharName,
// Image, Description, Keyword); rows of one CharName make one character, a row without a
// CharName is skipped.
class JournalCharactersData final : public script::StateDataAbstract<JournalCharactersInfo> {
 public:
  static constexpr const char* kFile = "infos/journal_characters.lua";
  static constexpr const char* kTable = "JournalCharacters";

  static JournalCharactersData& Instance();
  JournalCharactersData();
  void LoadData() override;

  // The characters in order of first appearance.
  const std::vector<const JournalCharactersInfo*>& InOrder() const { return ordered_; }

 private:
  // Adds the row's description to its character, made first when new; false for a row without
  // a CharName.
  bool ReadRow(const script::LuaObject& row, int32_t entryOrder);

  std::vector<const JournalCharactersInfo*> ordered_;
};

// Deletes both tables, so that the next run reads them again; the game's run reset.
void ResetGameData();
