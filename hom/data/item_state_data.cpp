/*
 * Loads item states by walking tables that pair a script key with a member of ItemStateInfo, one
 * table per value type. LoadData builds each record through ReadState and hands it to the base
 * table under its name. Values with special handling, such as the duration, keyword pairs and
 * children, are read outside the tables. A new plain field therefore needs a struct member and one
 * row here.
 */
#include "hom/data/item_state_data.h"

#include <memory>
#include <utility>

#include "core/log.h"
#include "core/string_utils.h"

namespace hom {

namespace {

// A script key and a pointer to the member it fills; state.*field reaches that member in a given
// record.
template <typename T>
using StateField = std::pair<const char*, T ItemStateInfo::*>;

const StateField<std::string> kStateStrings[] = {
    {"Image", &ItemStateInfo::Image},
    {"LeftClick", &ItemStateInfo::LeftClick},
    {"RightClick", &ItemStateInfo::RightClick},
    {"AnimationEnd", &ItemStateInfo::AnimationEnd},
    {"OnLeftClick", &ItemStateInfo::OnLeftClick},
    {"OnChangeTo", &ItemStateInfo::OnChangeTo},
    {"OnDragDone", &ItemStateInfo::OnDragDone},
    {"OnDragRotate", &ItemStateInfo::OnDragRotate},
    {"OnAnimEnd", &ItemStateInfo::OnAnimEnd},
};

// A missing key keeps the struct's own initial value: kNotGiven for the rotation and offsets, 0
// for CorrectVolume.
const StateField<int> kStateInts[] = {
    {"Rotation", &ItemStateInfo::Rotation},
    {"OffsetX", &ItemStateInfo::OffsetX},
    {"OffsetY", &ItemStateInfo::OffsetY},
    {"CorrectVolume", &ItemStateInfo::CorrectVolume},
};

// A missing flag is read as false whatever the struct's initial value, so a flag that should start
// true can't simply be added here.
const StateField<bool> kStateFlags[] = {
    {"IsCorrect", &ItemStateInfo::IsCorrect},
    {"CanHint", &ItemStateInfo::CanHint},
    {"DisableHint", &ItemStateInfo::DisableHint},
    {"CanDragX", &ItemStateInfo::CanDragX},
    {"CanDragY", &ItemStateInfo::CanDragY},
    {"CanShakeAcc", &ItemStateInfo::CanShakeAcc},
    {"PassiveState", &ItemStateInfo::PassiveState},
    {"LinkRotation", &ItemStateInfo::LinkRotation},
    {"LinkRotatePos", &ItemStateInfo::LinkRotatePos},
    {"AllowMinigameClick", &ItemStateInfo::AllowMinigameClick},
    {"DisableCombination", &ItemStateInfo::DisableCombination},
};

const StateField<num::ParamSet> kStateParamSets[] = {
    {"CanDragPath", &ItemStateInfo::CanDragPath},
    {"CanDragRotate", &ItemStateInfo::CanDragRotate},
    {"CanShake", &ItemStateInfo::CanShake},
    {"DragConstrains", &ItemStateInfo::DragConstrains},
    {"DragParams", &ItemStateInfo::DragParams},
    {"OnDragToVolumeDone", &ItemStateInfo::OnDragToVolumeDone},
    {"SignalTransitions", &ItemStateInfo::SignalTransitions},
    {"SignalActions", &ItemStateInfo::SignalActions},
};

// "door_open:open, lamp:on": each piece must be exactly keyword:state.
void ReadKeywordStates(const std::string& text, ItemStateInfo& state) {
  for (const std::string& piece : Tokenize(text, ",", true)) {
    const std::vector<std::string> parts = Tokenize(piece, ":", true);
    // "lamp" gives one part and "lamp:on:off" three; both are logged and skipped, while the pairs
    // around them are still stored in their written order.
    if (parts.size() != 2) {
      LOG_BADDATA("Invalid keyword-state set '" << piece << "' for ItemStateInfo " << state.Name
                                                << " !!");
      continue;
    }
    state.KeywordStates.push_back({parts[0], parts[1]});
  }
}

std::unique_ptr<ItemStateInfo> ReadState(const script::LuaObject& entry) {
  auto info = std::make_unique<ItemStateInfo>();
  ItemStateInfo& state = *info;
  // Read first because ReadKeywordStates puts the name into its log message.
  state.Name = script::GetString(entry, "Name", "");
  for (const auto& [key, field] : kStateStrings) state.*field = script::GetString(entry, key, "");
  // The current member value serves as the default, so an explicit 0 stays distinct from a missing
  // rotation, which remains -9999.
  for (const auto& [key, field] : kStateInts) state.*field = script::GetInt(entry, key, state.*field);
  for (const auto& [key, field] : kStateFlags) state.*field = script::GetBool(entry, key, false);
  state.Duration = script::GetFloat(entry, "Duration", state.Duration);
  for (const auto& [key, field] : kStateParamSets) {
    (state.*field).Parse(script::GetString(entry, key, ""), false);
  }
  ReadKeywordStates(script::GetString(entry, "Keywords", ""), state);
  state.Children = Tokenize(script::GetString(entry, "Children", ""), ",", true);
  // A "ChildRotation" without children is ignored and the set stays as constructed.
  if (!state.Children.empty()) {
    state.ChildRotation.Parse(script::GetString(entry, "ChildRotation", ""), false);
  }
  return info;
}

}  // namespace

void ItemStateData::LoadData() {
  ForEachEntry([this](const script::LuaObject& entry) {
    std::unique_ptr<ItemStateInfo> state = ReadState(entry);
    // Copied before the move, since the record gives up its pointer in the same call that needs
    // the name.
    const std::string name = state->Name;
    AddRecord(name, std::move(state));
  });
}

}  // namespace hom
