/*
 * Reads a weight per item class for each difficulty level, turns each level's weights into shares
 * that add up to one, and draws random items by those shares. All reading happens in the
 * constructor; the picks only read the finished shares. SelectItems reduces the game's items to
 * index and class pairs, lets PickByDifficulty draw among them, and maps the drawn indices back to
 * items.
 */
#include "hom/data/difficulty_data.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item.h"
#include "script/scripthelper.h"
#include "script/state_data_abstract.h"

namespace hom {

namespace {

// The position of a name is its level number, and the position in kClassKeys is the column in
// weights_, so the order of both lists matters.
constexpr const char* kLevelNames[] = {"easy", "medium", "hard", "insane"};
constexpr const char* kClassKeys[] = {"easy", "medium", "hard"};

// A weight of the file: a finite number, 0 for a negative one; infinity (a number too large for
// the file's doubles) would make the row's sum infinite and its shares NaN, so it is refused.
float ReadDifficultyWeight(const script::LuaObject& entry, const std::string& level, const char* key) {
  const float weight = script::GetFloat(entry, key, 0.0f);
  if (!std::isfinite(weight)) {
    LOG_BADDATA("Difficulty " << level << ": weight \"" << key << "\" is not a finite number; using 0");
    return 0.0f;
  }
  return std::max(0.0f, weight);
}

// Moves a random element of the bucket to chosen.
void DrawFrom(std::vector<int>& bucket, std::vector<int>& chosen) {
  // The bucket must not be empty, or the remainder would divide by zero; both callers test this
  // first. Erasing the drawn element keeps it from being drawn twice.
  const size_t at = static_cast<size_t>(CRand()) % bucket.size();
  chosen.push_back(bucket[at]);
  bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

DifficultyData::DifficultyData(const std::string& file) : file_(file) {
  LoadData();
  // Needs the raw weights of all levels, so it runs after LoadData. It also fills the rows the
  // file never mentioned.
  Normalise();
  Close();
}

DifficultyData& DifficultyData::Instance() {
  static DifficultyData table;
  return table;
}

const char* DifficultyData::GetLevelName(int level) {
  return level >= 0 && level < kLevelCount ? kLevelNames[level] : kLevelNames[0];
}

int DifficultyData::GetLevelIndex(const std::string& text) {
  for (int level = 0; level < kLevelCount; ++level) {
    if (strcasecmp(text.c_str(), kLevelNames[level]) == 0) return level;
  }
  return 0;
}

float DifficultyData::GetWeight(int level, int itemClass) const {
  if (level < 0 || level >= kLevelCount || itemClass < 0 || itemClass >= kClassCount) return 0.0f;
  return weights_[level][itemClass];
}

void DifficultyData::LoadData() {
  script::ForEachEntry(*this, file_, "Difficulty", [this](const script::LuaObject& entry) {
    const std::string name = script::GetString(entry, "Difficulty", "");
    if (name.empty()) return;
    // A later entry for the level replaces all three of its weights.
    float* row = weights_[GetLevelIndex(name)];
    for (int itemClass = 0; itemClass < kClassCount; ++itemClass) {
      row[itemClass] = ReadDifficultyWeight(entry, name, kClassKeys[itemClass]);
    }
  });
}

void DifficultyData::Normalise() {
  for (float* row : weights_) {
    // Summed as doubles: three weights near the top of the float range still have a finite sum.
    const double sum = static_cast<double>(row[0]) + row[1] + row[2];
    // A row without usable weights would divide by zero below, so it gets equal shares. Otherwise
    // weights 2, 1, 1 have the sum 4 and become 0.5, 0.25, 0.25.
    if (sum < 0.00001) {
      std::fill(row, row + kClassCount, 1.0f / 3.0f);
    } else if (sum != 1.0) {
      for (int itemClass = 0; itemClass < kClassCount; ++itemClass) {
        row[itemClass] = static_cast<float>(row[itemClass] / sum);
      }
    }
  }
}

int DifficultyData::PickByDifficulty(const std::vector<Candidate>& candidates, int wanted, int level,
                                     std::vector<int>& chosen) const {
  if (wanted <= 0 || level < 0 || level >= kLevelCount) return 0;
  const float* row = weights_[level];
  const int easy = static_cast<int>(std::floor(wanted * row[0] + 0.5f));
  const int medium = static_cast<int>(std::floor(wanted * row[1] + 0.5f));
  // The hard class takes the remainder, so rounding loses no item: 10 wanted at a third each gives
  // 3 easy, 3 medium and 4 hard.
  const int quotas[kClassCount] = {easy, medium, std::max(0, wanted - easy - medium)};

  std::vector<int> buckets[kClassCount];
  for (const Candidate& candidate : candidates) {
    buckets[std::clamp(candidate.itemClass, 0, kClassCount - 1)].push_back(candidate.index);
  }
  // The caller's vector may already hold entries; only those added from here on count toward
  // wanted and the result.
  const size_t start = chosen.size();
  // Both rounded quotas may round up (0.5 / 0.5 / 0 of an odd count): the drawing stops at the
  // count asked for.
  const auto shortOfWanted = [&] { return chosen.size() - start < static_cast<size_t>(wanted); };
  int carried = 0;
  for (int itemClass = 0; itemClass < kClassCount; ++itemClass) {
    // What the previous class could not supply is added here: with quotas 5, 3, 2 and only 2 easy
    // candidates, 3 are carried and medium is asked for 6.
    int quota = quotas[itemClass] + carried;
    std::vector<int>& bucket = buckets[itemClass];
    for (; quota > 0 && !bucket.empty() && shortOfWanted(); --quota) DrawFrom(bucket, chosen);
    carried = std::max(0, quota);
  }
  // A shortage in the hard class has no later class to move to, so this pass fills it from the
  // leftovers, starting again with easy. The result stays below wanted only when the candidates
  // run out.
  for (std::vector<int>& bucket : buckets) {
    while (shortOfWanted() && !bucket.empty()) DrawFrom(bucket, chosen);
  }
  return static_cast<int>(chosen.size() - start);
}

int DifficultyData::SelectItems(std::vector<HOMItem*>& out, const std::vector<HOMItem*>& candidates, int wanted,
                                int level, const Filter& filter) const {
  std::vector<Candidate> pairs;
  for (size_t index = 0; index < candidates.size(); ++index) {
    const HOMItem* item = candidates[index];
    const ItemInfo* record = item ? item->GetInfo() : nullptr;
    if (!record) continue;
    // A filter takes the place of the visibility test and is not added to it, so a filter that
    // cares about IsVisible has to check it itself.
    if (filter ? !filter(*item) : !record->IsVisible) continue;
    // The stored index refers to candidates, not to pairs, because skipped items make the two
    // differ; the lookup after the draw depends on it.
    pairs.push_back({static_cast<int>(index), std::clamp(record->Difficulty, 0, kClassCount - 1)});
  }
  if (pairs.empty()) return 0;
  std::vector<int> chosen;
  PickByDifficulty(pairs, wanted, level, chosen);
  for (int index : chosen) out.push_back(candidates[static_cast<size_t>(index)]);
  return static_cast<int>(chosen.size());
}

}  // namespace hom
