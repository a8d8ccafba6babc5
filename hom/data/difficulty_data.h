#pragma once

#include <functional>
#include <string>
#include <vector>

#include "script/state_holder.h"

namespace hom {

class HOMItem;

// The difficulty mix of hidden-object find lists: for each of the four difficulty levels
// ("easy", "medium", "hard", "insane") the share of the list that comes from each class of item
// (easy, medium, hard: the item record's Difficulty), and the random pick that honours it. A
// level the file does not set, or sets to nothing, takes a third from each class. Main thread
// only.
class DifficultyData : public script::StateHolder {
 public:
  static constexpr const char* kFile = "infos/difficulty.lua";
  static constexpr int kLevelCount = 4;
  static constexpr int kClassCount = 3;

  // One candidate of a pick: its index in the caller's list and its class 0..2.
  struct Candidate {
    int index = 0;
    int itemClass = 0;
  };
  // Whether a candidate may be chosen.
  using Filter = std::function<bool(const HOMItem& item)>;

  // Reads the file at once, evens out each level's weights and lets go of its Lua state.
  explicit DifficultyData(const std::string& file = kFile);
  // The process's table, read on first use and kept until exit.
  static DifficultyData& Instance();

  // The level's name; "easy" for a number outside 0..3.
  static const char* GetLevelName(int level);
  // The level whose name the text is (without case); 0 otherwise.
  static int GetLevelIndex(const std::string& text);

  // The share of the class in the level's lists; 0 outside the table.
  float GetWeight(int level, int itemClass) const;

  // Appends to chosen up to wanted candidate indices, each class's quota first, what a class
  // lacks moving to the next, then whatever is left (easy first); candidates are drawn through
  // the process's C random source. Answers how many were chosen; 0 for no wanted items or a
  // level outside 0..3.
  int PickByDifficulty(const std::vector<Candidate>& candidates, int wanted, int level,
                       std::vector<int>& chosen) const;
  // Appends up to wanted of the candidates to out, in the order drawn. Candidates without an
  // item record are never chosen; without a filter, only those whose record is visible.
  // Answers how many were appended.
  int SelectItems(std::vector<HOMItem*>& out, const std::vector<HOMItem*>& candidates, int wanted, int level,
                  const Filter& filter = nullptr) const;

 private:
  void LoadData() override;
  void Normalise();

  std::string file_;
  float weights_[kLevelCount][kClassCount] = {};
};

}  // namespace hom
