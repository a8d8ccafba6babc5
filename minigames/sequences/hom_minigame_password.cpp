/*
 * Checks a typed code against the round's password. The item list supplies the passwords and,
 * through the Create methods, the keys, triggers and displays; SetStep then selects one password
 * by index. A key click appends its piece to the sequencer's input, which the displays, the check
 * and the hint all read, so a change of the input has to be followed by UpdateDisplays. Clicks
 * only request a check, by a trigger or by AutoTrigger at full length; CheckInput gives the answer
 * later.
 */
#include "minigames/sequences/hom_minigame_password.h"

#include <algorithm>
#include <utility>

#include "core/log.h"
#include "core/param_set.h"
#include "core/string_utils.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

constexpr int kPasswordHintShown = 2;
constexpr int kPasswordHintRefused = 3;
constexpr int kPasswordClickTaken = 1;
constexpr int kPasswordClickRefused = 3;

// The image the item shows now; empty for an item gone.
std::string PasswordItemImage(const ItemRef& item) {
  const HOMItem* live = item.Get();
  return live ? live->GetImage() : std::string();
}

bool IsPasswordBackKey(const HOMMinigameSequencer::SequencerEntry* entry) {
  const auto* piece = dynamic_cast<const HOMMinigamePassword::PasswordEntry*>(entry);
  return piece && piece->isBack;
}

}  // namespace

HOMMinigamePassword::HOMMinigamePassword(HOMRoom* room) : HOMMinigameSequencer(room) {}

HOMMinigamePassword::~HOMMinigamePassword() = default;

void HOMMinigamePassword::ReadParameters() {
  autoTrigger_ = GetParamFloat("AutoTrigger", -1.0f) > 0.0f;
  fullTriggerOnly_ = GetParamFloat("FullTriggerOnly", -1.0f) > 0.0f;
}

// ---- pieces ----

void HOMMinigamePassword::InitEntries() {
  // A restored save builds the pieces again, and so does a save found damaged.
  passwords_.clear();
  imageList_.clear();
  // This is an index into the list just emptied; until SetStep chooses again, GetPassword gives
  // null and key clicks are refused.
  currentPassword_ = -1;
  HOMMinigameSequencer::InitEntries();
}

int HOMMinigamePassword::ParseType(const std::string& kind) const {
  const std::string lower = ToLower(kind);
  if (lower == "disp" || lower == "display") return kTypeDisplay;
  return HOMMinigameSequencer::ParseType(kind);
}

std::unique_ptr<HOMMinigameSequencer::SequencerEntry> HOMMinigamePassword::CreateEntry() const {
  // Pieces must be PasswordEntry objects, because the back flag is set and read through a
  // dynamic_cast to that type; on a plain entry it would be lost.
  return std::make_unique<PasswordEntry>();
}

bool HOMMinigamePassword::HandleCustomEntry(const ItemListEntry* listEntry, const std::string& kind,
                                            const std::string& value) {
  if (!listEntry || ToLower(kind) != "password") return false;
  if (value.empty()) {
    LOG_BADDATA("Password for itemlist entry '" << listEntry->Item << "' is empty!!");
    return true;
  }
  // Item lists count rounds from 1 and steps count from 0, so RoundMin 1 and RoundMax 2 become 0
  // to 1. A RoundMin below 1 turns negative, which FindPasswordForRound takes as a password for
  // rounds without their own.
  passwords_.push_back({listEntry->RoundMin - 1, listEntry->RoundMax - 1, Tokenize(value, ",", true)});
  return true;
}

bool HOMMinigamePassword::HandleItemEntry(HOMItem* item, const ItemListEntry* listEntry, const std::string& kind,
                                          const std::string& value) {
  switch (ParseType(kind)) {
    case kTypeNode:
      // The entry counts as handled even when the key is rejected for lacking an id.
      CreateKeyNode(item, listEntry, value);
      return true;
    case kTypeTrigger:
      CreateTriggerNode(item, listEntry, value);
      return true;
    case kTypeDisplay:
      CreateDisplayNode(item, listEntry, value);
      return true;
    default:
      return false;
  }
}

bool HOMMinigamePassword::AssertPiece(const HOMItem* item, const ItemListEntry* listEntry) const {
  if (item && listEntry) return true;
  LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
  return false;
}

void HOMMinigamePassword::AddPiece(HOMItem* item, const ItemListEntry* listEntry, int type, const std::string& value,
                                   int data, bool isBack) {
  std::unique_ptr<SequencerEntry> entry = CreateEntry();
  entry->item = item;
  entry->listEntry = listEntry;
  entry->type = type;
  entry->value = value;
  entry->data = data;
  if (auto* piece = dynamic_cast<PasswordEntry*>(entry.get())) piece->isBack = isBack;
  AddEntry(std::move(entry));
}

bool HOMMinigamePassword::CreateKeyNode(HOMItem* item, const ItemListEntry* listEntry, const std::string& params) {
  if (!AssertPiece(item, listEntry)) return false;
  num::ParamSet set;
  set.ParseStrings(params, true);
  const std::string id = set.GetString("id", std::string());
  if (id.empty()) {
    LOG_BADDATA("Password node item '" << listEntry->Item << "' does not contain any 'id' value!!");
    return false;
  }
  const std::string image = set.GetString("image", std::string());
  // Every key has its own element, even where two keys show the same image.
  imageList_.push_back(image.empty() ? item->GetImage() : image);
  // The data is the index of the element just added, so the third accepted key gets 2. Without an
  // image parameter the list keeps the item's image as it is now, and displays show that even if
  // the key's picture changes later.
  AddPiece(item, listEntry, kTypeNode, id, static_cast<int>(imageList_.size()) - 1, false);
  return true;
}

bool HOMMinigamePassword::CreateTriggerNode(HOMItem* item, const ItemListEntry* listEntry,
                                            const std::string& params) {
  if (!AssertPiece(item, listEntry)) return false;
  AddPiece(item, listEntry, kTypeTrigger, item->GetImage(), 0, ToLower(params) == "back");
  return true;
}

bool HOMMinigamePassword::CreateDisplayNode(HOMItem* item, const ItemListEntry* listEntry,
                                            const std::string& params) {
  if (!AssertPiece(item, listEntry)) return false;
  AddPiece(item, listEntry, kTypeDisplay, params.empty() ? item->GetImage() : params, 0, false);
  return true;
}

HOMMinigameSequencer::SequencerEntry* HOMMinigamePassword::FirstActiveKey(const std::string& id) const {
  const std::string wanted = ToLower(id);
  for (const std::unique_ptr<SequencerEntry>& entry : GetEntries()) {
    // Letter case is ignored, and a key whose item is gone is passed over, so that the hint gets a
    // key it can show.
    if (IsActiveNode(entry.get()) && entry->item.Get() && ToLower(entry->value) == wanted) return entry.get();
  }
  return nullptr;
}

HOMMinigameSequencer::SequencerEntry* HOMMinigamePassword::FirstActiveEnter() const {
  for (const std::unique_ptr<SequencerEntry>& entry : GetEntries()) {
    if (entry->active && entry->type == kTypeTrigger && entry->item.Get() && !IsPasswordBackKey(entry.get())) {
      return entry.get();
    }
  }
  return nullptr;
}

// ---- rounds ----

int HOMMinigamePassword::FindPasswordForRound(int round) const {
  int fallback = -1;
  for (size_t at = 0; at < passwords_.size(); ++at) {
    const Password& password = passwords_[at];
    // Entries with a negative first round are only remembered, so a matching range wins even when
    // listed later. With such an entry at index 0 and one for rounds 0 to 1 at index 1, round 0
    // gives 1 and round 5 gives 0.
    if (password.firstRound < 0) {
      if (fallback < 0) fallback = static_cast<int>(at);
      continue;
    }
    if (password.firstRound <= round && round <= password.lastRound) return static_cast<int>(at);
  }
  return fallback;
}

const HOMMinigamePassword::Password* HOMMinigamePassword::GetPassword() const {
  if (currentPassword_ < 0 || currentPassword_ >= static_cast<int>(passwords_.size())) return nullptr;
  // Points into passwords_, so it must not be kept across InitEntries.
  return &passwords_[static_cast<size_t>(currentPassword_)];
}

void HOMMinigamePassword::SetStep(int step) {
  HOMMinigameSequencer::SetStep(step);
  currentPassword_ = FindPasswordForRound(step);
  UpdateDisplays();
}

void HOMMinigamePassword::UpdateDisplays() {
  std::vector<SequencerEntry*> displays;
  CollectEntries(displays, kTypeDisplay, EntryFilter::kActiveOnly);
  const std::vector<SequencerEntry*>& typed = GetInput();
  for (size_t at = 0; at < displays.size(); ++at) {
    HOMItem* display = displays[at]->item.Get();
    if (!display) continue;
    // Displays fill in list order: with four displays and two keys typed, the first two show the
    // keys and the others their own image. Keys beyond the last display are typed but not shown.
    if (at >= typed.size()) {
      display->SetImage(displays[at]->value);
      continue;
    }
    const SequencerEntry* key = typed[at];
    const bool listed = key->data >= 0 && key->data < static_cast<int>(imageList_.size());
    display->SetImage(listed ? imageList_[static_cast<size_t>(key->data)] : PasswordItemImage(key->item));
  }
}

// ---- typing and checking ----

int HOMMinigamePassword::OnNodeClicked(SequencerEntry* entry) {
  const Password* password = GetPassword();
  if (!password || !entry) return kPasswordClickRefused;
  HOMItem* item = entry->item.Get();
  const size_t length = password->ids.size();
  // A full code takes no more keys; the extra click is answered as wrong and leaves the input as
  // it is.
  if (GetInput().size() >= length) {
    OnItemWrong(item);
    return kPasswordClickTaken;
  }
  AppendInput(entry);
  ReportCorrect(item, true);
  UpdateDisplays();
  // The size was below the length before the append, so only the key that completes the code gets
  // here.
  if (autoTrigger_ && GetInput().size() == length) RequestCheck();
  return kPasswordClickTaken;
}

int HOMMinigamePassword::OnTriggerClicked(SequencerEntry* entry) {
  HOMItem* item = entry ? entry->item.Get() : nullptr;
  if (IsPasswordBackKey(entry)) {
    if (RemoveInput(-1)) {
      ReportCorrect(item, true);
      UpdateDisplays();
    } else {
      OnItemWrong(item);
    }
  }
  const Password* password = GetPassword();
  // With FullTriggerOnly, three keys of a four-key code request no check, so a short input is not
  // judged.
  if (fullTriggerOnly_ && password && GetInput().size() < password->ids.size()) {
    OnItemWrong(item);
    return kPasswordClickTaken;
  }
  RequestCheck();
  return kPasswordClickTaken;
}

bool HOMMinigamePassword::CheckInput() {
  const Password* password = GetPassword();
  const std::vector<SequencerEntry*>& typed = GetInput();
  if (!password || typed.size() != password->ids.size()) return false;
  for (size_t at = 0; at < typed.size(); ++at) {
    if (typed[at]->value != password->ids[at]) return false;
  }
  return true;
}

bool HOMMinigamePassword::KeepsInput() {
  // The typed code is emptied here, and the displays go back to their own images in the same call.
  ClearInput();
  UpdateDisplays();
  return true;
}

// ---- hints ----

int HOMMinigamePassword::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  // The hint may remove keys, so it must not run while a check of the same input is pending.
  if (IsCheckPending() || IsStepDone() || IsBusy()) return kPasswordHintRefused;
  const Password* password = GetPassword();
  if (!password) return 0;
  const std::vector<std::string>& ids = password->ids;
  // The wrong keys at the end of the code go; the first one typed is judged too, so that a code
  // wrong from its start is emptied.
  int wrong = 0;
  // For the code 1,2,3 with 1,5,6 typed, the 6 and the 5 are counted and the 1 ends the loop, so
  // two keys go and the hint points to key 2. With nothing typed the index starts at -1 and the
  // loop is skipped.
  for (int at = static_cast<int>(std::min(ids.size(), GetInput().size())) - 1; at >= 0; --at) {
    if (GetInput()[static_cast<size_t>(at)]->value == ids[static_cast<size_t>(at)]) break;
    ++wrong;
  }
  for (; wrong > 0; --wrong) RemoveInput(-1);
  UpdateDisplays();
  // Read after the removal, since the next key depends on what is left. The keys are removed even
  // when the caller only asks for a target.
  const size_t typed = GetInput().size();
  SequencerEntry* next = typed < ids.size() ? FirstActiveKey(ids[typed]) : FirstActiveEnter();
  HOMItem* item = next ? next->item.Get() : nullptr;
  if (!item) return 0;
  if (target) {
    *target = std::make_unique<HOMGameItem>(item);
  } else if (HOMRoom* room = GetRoom()) {
    room->ShowHintOnItem(item, 0);
  }
  return kPasswordHintShown;
}

void RegisterPasswordGame(HOMMinigameFactory& factory) {
  factory.Register("password", &HOMMinigameFactory::Make<HOMMinigamePassword>, false);
}

}  // namespace hom
