/*
 * Turns each script entry of the mini-games table into one MinigameInfo and hands it to AddRecord
 * under its Name. Two arrays of member pointers drive the plain texts and flags; names, counts,
 * parameters and numbers with special defaults are read one by one. ParseEntry fills a record of
 * its own and gives it up only in its last step, so a half-read record is never in the table. Add
 * ends in the same step for records built in code.
 */
#include "hom/data/minigame_data.h"

#include <memory>
#include <utility>

#include "core/numbered_range.h"
#include "core/string_utils.h"
#include "script/bounded_read.h"

namespace hom {

namespace {

// Each row binds a script key to the field it fills. A new text field needs a row here, or it
// keeps its default whatever the entry says.
const struct {
  const char* key;
  std::string MinigameInfo::*field;
} kMinigameTexts[] = {
    {"Room", &MinigameInfo::Room},
    {"Layout", &MinigameInfo::Layout},
    {"UIType", &MinigameInfo::UIType},
    {"UIPanel", &MinigameInfo::UIPanel},
    {"ItemList", &MinigameInfo::ItemList},
    {"StartAnim", &MinigameInfo::StartAnim},
    {"CloseAnim", &MinigameInfo::CloseAnim},
    {"ItemAnim", &MinigameInfo::ItemAnim},
    {"ItemAnimLayer", &MinigameInfo::ItemAnimLayer},
    {"ShadowFX", &MinigameInfo::ShadowFX},
    {"RewardItem", &MinigameInfo::RewardItem},
    {"NextGame", &MinigameInfo::NextGame},
    {"OnStart", &MinigameInfo::OnStart},
    {"OnHint", &MinigameInfo::OnHint},
    {"OnWinGame", &MinigameInfo::OnWinGame},
    {"OnSkipGame", &MinigameInfo::OnSkipGame},
    {"OnWinNoHint", &MinigameInfo::OnWinNoHint},
    {"OnResetGame", &MinigameInfo::OnResetGame},
    {"OnComplete", &MinigameInfo::OnComplete},
    {"OnClose", &MinigameInfo::OnClose},
    {"CompletionKeyword", &MinigameInfo::CompletionKeyword},
    {"CompletedMessage", &MinigameInfo::CompletedMessage},
    {"CompletedKeyword", &MinigameInfo::CompletedKeyword},
    {"HintID", &MinigameInfo::HintID},
    {"HintVideo", &MinigameInfo::HintVideo},
    {"BlackList", &MinigameInfo::BlackList},
    {"CustomData", &MinigameInfo::CustomData},
    {"AppData", &MinigameInfo::AppData},
    {"Rules", &MinigameInfo::Rules},
    {"EndDelayFX", &MinigameInfo::EndDelayFX},
    {"WinRoundFX", &MinigameInfo::WinRoundFX},
    {"TriggerItem", &MinigameInfo::TriggerItem},
    {"OnTriggerFailed", &MinigameInfo::OnTriggerFailed},
    {"ExitItem", &MinigameInfo::ExitItem},
    {"ExitCursor", &MinigameInfo::ExitCursor},
    {"ForceCursor", &MinigameInfo::ForceCursor},
    {"LockMouseItem", &MinigameInfo::LockMouseItem},
    {"ResetItem", &MinigameInfo::ResetItem},
    {"BGItems", &MinigameInfo::BGItems},
    {"StatusItem", &MinigameInfo::StatusItem},
};

const struct {
  const char* key;
  bool MinigameInfo::*field;
} kMinigameFlags[] = {
    {"ClickContinue", &MinigameInfo::ClickContinue},
    {"FastSkip", &MinigameInfo::FastSkip},
    {"ClearMouseItem", &MinigameInfo::ClearMouseItem},
    {"DisableGenericSound", &MinigameInfo::DisableGenericSound},
    {"DisableTouchScroll", &MinigameInfo::DisableTouchScroll},
    {"DisableSaveData", &MinigameInfo::DisableSaveData},
};

// The "Parameters" text first, then the numbered pairs until the first missing or empty name;
// the set keeps the first value of a name.
void ReadParameters(const script::LuaObject& entry, num::ParamSet& parameters) {
  const std::string text = script::GetString(entry, "Parameters", "");
  if (!text.empty()) parameters.Parse(text, true);
  // With Param1 and Param3 given but no Param2, the loop returns at n = 2 and Param3 is never
  // read, so the numbering must have no gaps.
  for (int n = 1;; ++n) {
    const std::string name = script::GetString(entry, FormatString("Param%i", n).c_str(), "");
    if (name.empty()) return;
    const float value = script::GetFloat(entry, FormatString("Value%i", n).c_str(), 0.0f);
    parameters.SetFloat(name, value, false);
  }
}

}  // namespace

void MinigameData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<MinigameInfo>();
  info->Name = script::GetString(entry, "Name", "");
  info->Type = script::GetString(entry, "Type", "");
  if (info->Name.empty() || info->Type.empty()) return;
  // Both are counts the games loop over and add to ("round + 1", "ItemC × 2"): held to the bound of
  // honest repeat counts, so that neither a loop nor a sum reaches the integer's end.
  const num::DataPlace place{tables::kMinigames.file, "minigame " + info->Name};
  constexpr int kMaxCount = static_cast<int>(num::kMaxNumberedCount);
  info->ItemC = script::GetBoundedInt(entry, "ItemC", 0, 0, kMaxCount, place);
  // A missing Rounds reads as 1, but a written 0 lies within the bounds: code using the count has
  // to cope with no rounds.
  info->Rounds = script::GetBoundedInt(entry, "Rounds", 1, 0, kMaxCount, place);
  ReadParameters(entry, info->Parameters);
  MinigameInfo& record = *info;
  for (const auto& text : kMinigameTexts) {
    // The field's present value is the fallback, so a missing EndDelayFX keeps "default" and the
    // other texts stay empty.
    record.*text.field = script::GetString(entry, text.key, record.*text.field);
  }
  info->ClearTooltip = script::GetInt(entry, "ClearTooltip", -9999);
  info->WinDelay = script::GetFloat(entry, "WinDelay", -1.0f);
  // The fallback here is a fixed false, not the field's present value: a flag initialised to true
  // in the struct would still read as false when its key is missing.
  for (const auto& flag : kMinigameFlags) record.*flag.field = script::GetBool(entry, flag.key, false);
  // Copied because the record is moved away in the next call; the key must not refer into it.
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

const MinigameInfo* MinigameData::Add(std::unique_ptr<MinigameInfo> record) {
  if (!record) return nullptr;
  // Taken before the move, which empties record. It is returned only if the table accepted the
  // record, since a refused one no longer exists.
  const MinigameInfo* added = record.get();
  const std::string name = record->Name;
  return AddRecord(name, std::move(record)) ? added : nullptr;
}

}  // namespace hom
