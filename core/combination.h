#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"

namespace num {

// A rotary combination lock: a dial of N positions and a sequence of values to be reached in
// order, the turning direction reversed at each value; the last value solves it at once.
class Combination {
 public:
  // What a turn did.
  enum TurnStatus {
    TURN_NOTHING = 0,
    TURN_ON_VALUE = 1,  // the dial shows the expected value
    TURN_ADVANCED = 2,  // a reversal on the expected value moved on to the next one
    TURN_SOLVED = 3,
    TURN_WRONG = 4,  // a reversal anywhere else: the combination starts over where the dial is
  };

  // An empty name gives "combination_item_" + a number counting up over the whole process.
  Combination(int positions, const std::string& name);

  // Copies the sequence once; later calls only warn.
  void SetValues(const std::vector<int>& values);
  // Back to the first value with the dial at start, or at random when start is out of range.
  void Reset(int start);
  int Turn(int steps);
  void SetPosition(int position);
  // For n of 2 or more; the dial and the values are clamped to the new range.
  void SetPositionCount(int n);

  int GetValue(int index) const;
  // The value being worked on; -1 without values.
  int GetExpectedValue() const;
  // The value to steer for: past the expected one once the dial shows it (but not at the last).
  int GetTargetValue() const;

  const std::string& GetName() const { return name_; }
  int GetPositions() const { return positions_; }
  int GetCurrent() const { return current_; }
  int GetDirection() const { return direction_; }
  int GetProgress() const { return progress_; }
  int GetCount() const { return static_cast<int>(values_.size()); }
  bool IsSolved() const { return solved_; }
  void SetSolved(bool solved) { solved_ = solved; }

 private:
  std::string name_;
  int positions_;
  int current_ = 0;
  int direction_ = 0;  // sign of the last turn; 0 before any
  bool solved_ = false;
  std::vector<int> values_;
  int progress_ = -1;  // index of the value being worked on
};

// The combinations of one puzzle, by name and in file order. The set indexes them by name; the
// ordered list owns them, so that a name given twice keeps both (the first in the lookup).
class CombinationSet : public NamedSet<Combination> {
 public:
  CombinationSet();

  // Adds the "Combinations" table of a script file; true when the table was found and the set
  // holds at least one combination afterwards. Defined beside the script layer it reads through.
  bool Load(const std::string& file);
  // Null for fewer than 2 positions.
  Combination* Add(int positions, const std::string& name);
  // Each to its current position when keepPositions is set, otherwise to a random one.
  void ResetAll(bool keepPositions);
  void SolveAll();

  int GetCount() const { return static_cast<int>(ordered_.size()); }
  Combination* Get(int index) const;

 private:
  std::vector<std::unique_ptr<Combination>> ordered_;
};

}  // namespace num
