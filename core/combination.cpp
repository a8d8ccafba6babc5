/*
 * Runs rotary combination locks and keeps the set of them that makes up a puzzle. SetValues gives
 * a lock its sequence, and until then Turn does nothing. Each Turn first judges a change of
 * direction against the dial's old position, then moves the dial and reports what came of it; a
 * wrong reversal goes through Reset and starts the sequence again.
 */
#include "core/combination.h"

#include <algorithm>

#include "core/log.h"
#include "core/random.h"

namespace num {

namespace {

std::string AutomaticName() {
  static int counter = 0;
  return "combination_item_" + std::to_string(++counter);
}

}  // namespace

Combination::Combination(int positions, const std::string& name)
    : name_(name.empty() ? AutomaticName() : name), positions_(positions) {}

void Combination::SetValues(const std::vector<int>& values) {
  if (!values_.empty()) {
    LOG_WARNING("Combination already init!!");
    return;
  }
  if (values.empty()) {
    LOG_WARNING("Empty combination set!!");
    return;
  }
  values_ = values;
  progress_ = 0;
}

void Combination::Reset(int start) {
  direction_ = 0;
  solved_ = false;
  // Also replaces the initial -1, though GetTargetValue still answers 0 while there are no values.
  progress_ = 0;
  current_ = 0;
  if (values_.empty()) return;
  current_ = start >= 0 && start < positions_ ? start : CRand() % positions_;
}

int Combination::Turn(int steps) {
  if (values_.empty() || steps == 0) return TURN_NOTHING;

  const int count = GetCount();
  const int progressBefore = progress_;
  // A one-value combination checks only a reversal from +1 to -1.
  const bool reversal =
      (direction_ == 1 && steps < 0) || (count >= 2 && direction_ == -1 && steps > 0);
  bool wrong = false;
  if (reversal) {
    // Tested before the dial moves, because a reversal confirms the value it leaves. With values 3
    // and 7 on 10 positions, starting at 0, Turn(3) gives TURN_ON_VALUE; Turn(-6) then advances to
    // the second value, lands on 7 and gives TURN_SOLVED. Reversing while on the last value is
    // wrong.
    if (current_ == values_[progress_] && progress_ < count - 1) {
      ++progress_;
    } else {
      wrong = true;
    }
  }

  direction_ = steps > 0 ? 1 : -1;
  // The remainder can be negative, so one full circle is added before wrapping: from 2, -5 steps
  // on 10 positions gives 7.
  current_ = (current_ + steps % positions_ + positions_) % positions_;

  if (wrong) {
    Reset(current_);
    return TURN_WRONG;
  }
  if (progress_ == count - 1) {
    solved_ = current_ == values_[progress_];
    if (solved_) return TURN_SOLVED;
  }
  if (progress_ > progressBefore) return TURN_ADVANCED;
  if (current_ == values_[progress_]) return TURN_ON_VALUE;
  // Until the first value is reached the dial may move back and forth freely.
  if (progress_ == 0) direction_ = 0;
  return TURN_NOTHING;
}

void Combination::SetPosition(int position) { current_ = std::clamp(position, 0, positions_ - 1); }

void Combination::SetPositionCount(int n) {
  if (n < 2) return;
  positions_ = n;
  current_ = std::clamp(current_, 0, n - 1);
  // Different values can merge here: going down to 5 positions turns both 7 and 9 into 4.
  for (int& value : values_) value = std::clamp(value, 0, n - 1);
}

int Combination::GetValue(int index) const {
  return index >= 0 && index < GetCount() ? values_[index] : 0;
}

int Combination::GetExpectedValue() const { return values_.empty() ? -1 : values_[progress_]; }

int Combination::GetTargetValue() const {
  if (progress_ < 0 || progress_ >= GetCount()) return 0;
  const int value = values_[progress_];
  if (current_ == value && progress_ < GetCount() - 1) return values_[progress_ + 1];
  return value;
}

// ---------------------------------------------------------------------------------------------

CombinationSet::CombinationSet() : NamedSet<Combination>(EntryOwnership::kBorrowed) {}

Combination* CombinationSet::Add(int positions, const std::string& name) {
  if (positions < 2) return nullptr;
  ordered_.push_back(std::make_unique<Combination>(positions, name));
  // The pointer stays valid as the list grows, since only the unique_ptrs move. The name index
  // borrows it.
  Combination* combination = ordered_.back().get();
  InsertBorrowed(combination->GetName(), combination);
  return combination;
}

void CombinationSet::ResetAll(bool keepPositions) {
  for (const auto& combination : ordered_)
    combination->Reset(keepPositions ? combination->GetCurrent() : -1);
}

void CombinationSet::SolveAll() {
  // Sets the flag alone; dial and progress stay as they are.
  for (const auto& combination : ordered_) combination->SetSolved(true);
}

Combination* CombinationSet::Get(int index) const {
  return index >= 0 && index < GetCount() ? ordered_[index].get() : nullptr;
}

}  // namespace num
