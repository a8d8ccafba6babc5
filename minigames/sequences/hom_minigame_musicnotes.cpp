/*
 * Runs a game in which dragged notes are judged against a melody by playing it. SetStep picks the
 * round's melody, ranks the guides and scatters the notes; a drop snaps a note to the nearest
 * guide and previews its sound. CheckInput gives the verdict at once but also starts playback,
 * which Tick carries from step to step, while IsSolved stays false until the sound has run out.
 * The input list ties notes to melody steps by position, and playingStep_ and stepTimer_ are the
 * playback state these methods share.
 */
#include "minigames/sequences/hom_minigame_musicnotes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/log.h"
#include "core/random.h"
#include "core/string_set.h"
#include "core/string_utils.h"
#include "core/vec.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/rooms/hom_room.h"
#include "minigames/sequences/music_notes_data.h"

namespace hom {

namespace {

constexpr float kMusicNotesSoundVolume = 1.0f;
// Farther than any two pieces of a screen lie apart.
constexpr float kMusicNotesFarAway = 9999.0f;
// The hint answer for a hint shown.
constexpr int kMusicNotesHintShown = 2;
constexpr int kMusicNotesHintRefused = 3;
// How far a note may stand from its place and still count as right, in places.
constexpr int kMaxCorrectProximity = 1 << 16;

const MusicNotesData* gMusicNotesMelodyTable = nullptr;

const MusicNotesData& MusicNotesMelodyTable() {
  return gMusicNotesMelodyTable ? *gMusicNotesMelodyTable : MusicNotesData::Instance();
}

// A set counts as empty only when it has neither entries nor a default. UpdateNodeStates then
// makes the note glow instead of changing its image.
bool IsMusicNotesImageSetEmpty(const num::StringSet& set) { return set.Count() == 0 && set.GetDefault().empty(); }

const std::string& MusicNotesEntryName(const HOMMinigameSequencer::SequencerEntry& entry) {
  static const std::string none;
  return entry.listEntry ? entry.listEntry->Item : none;
}

template <typename Pieces>
Pieces* PickMusicNotesPiece(std::vector<Pieces*>& list) {
  return list.empty() ? nullptr : list[static_cast<size_t>(CRand()) % list.size()];
}

}  // namespace

// A game's melody_ points into the table that was in use at its last SetStep, so a table taken out
// must live on until each running game has set its step again or is gone.
void HOMMinigameMusicNotes::UseMelodyTable(const MusicNotesData* table) { gMusicNotesMelodyTable = table; }

HOMMinigameMusicNotes::HOMMinigameMusicNotes(HOMRoom* room) : HOMMinigameSequencer(room), stepTimer_(0.0f, 0.0f) {
  // The registry is given a raw pointer to this game, so the destructor must remove it; otherwise
  // a later drop would call into a destroyed object.
  HOMItemRegistry::Instance().OnDragEnded.SetListener(this, &OnNodeDropped, nullptr);
}

HOMMinigameMusicNotes::~HOMMinigameMusicNotes() {
  HOMItemRegistry::Instance().OnDragEnded.RemoveListener(this);
  SetInputLocked(false);
}

void HOMMinigameMusicNotes::ReadParameters() {
  correctProximity_ =
      GetParamInt("CorrectProximity", kDefaultCorrectProximity, 0, kMaxCorrectProximity, num::OutOfRange::kClamp);
  vertical_ = GetParamFloat("Vertical", -1.0f) > 0.0f;
  alignBottom_ = GetParamFloat("AlignBottom", -1.0f) > 0.0f;
}

// ---- pieces ----

void HOMMinigameMusicNotes::InitEntries() {
  // A restored save builds the pieces again.
  melodies_.clear();
  // HandleCustomEntry only appends, so a rebuild over the old list would hold each melody twice.
  // melody_ points into the melody table, not into this list, so clearing the list does not leave
  // it dangling.
  HOMMinigameSequencer::InitEntries();
}

bool HOMMinigameMusicNotes::HandleCustomEntry(const ItemListEntry* listEntry, const std::string& kind,
                                              const std::string& value) {
  if (!listEntry || ToLower(kind) != "notes") return false;
  if (value.empty()) {
    LOG_BADDATA("Invalid data '" << listEntry->CustomData << "' for ItemList entry '" << listEntry->Item << "' !!");
    return true;
  }
  melodies_.push_back({value, listEntry->RoundMin, listEntry->RoundMax});
  return true;
}

void HOMMinigameMusicNotes::AddEntry(std::unique_ptr<SequencerEntry> entry) {
  if (entry && entry->type == kTypeNode) {
    const HOMItem* item = entry->item.Get();
    if (item && !item->GetItemState()) {
      LOG_BADDATA("Warning!! Item '" << item->GetName()
                                     << "' does not have any item states!! This node is not draggable!!");
    }
    if (entry->listEntry && IsMusicNotesImageSetEmpty(entry->listEntry->ImageSet)) {
      LOG_COMMENT("Item '" << MusicNotesEntryName(*entry)
                           << "' does not have any imagesets, image will not be changed during the playback "
                              "sequence...");
    }
  }
  HOMMinigameSequencer::AddEntry(std::move(entry));
}

HOMMinigameSequencer::SequencerEntry* HOMMinigameMusicNotes::PieceUnder(const SequencerEntry* note) const {
  const auto& entries = GetEntries();
  // A note's data is an index into all pieces, whereas a guide's data is its rank on the staff, so
  // this lookup makes sense for notes only. The range check covers an index that fits no piece.
  if (!note || note->data < 0 || note->data >= static_cast<int>(entries.size())) return nullptr;
  return entries[static_cast<size_t>(note->data)].get();
}

HOMMinigameSequencer::SequencerEntry* HOMMinigameMusicNotes::GuideUnder(const SequencerEntry* note) const {
  SequencerEntry* under = PieceUnder(note);
  return under && under->type == kTypeGuide ? under : nullptr;
}

HOMMinigameSequencer::SequencerEntry* HOMMinigameMusicNotes::RightGuide(int step) const {
  if (!melody_ || step < 0 || step >= static_cast<int>(melody_->Sequence.size())) return nullptr;
  SequencerEntry* named = FindEntryByItemName(melody_->Sequence[static_cast<size_t>(step)].Guide);
  return named && named->type == kTypeGuide ? named : nullptr;
}

int HOMMinigameMusicNotes::StepCount() const { return melody_ ? static_cast<int>(melody_->Sequence.size()) : 0; }

// ---- rounds ----

const MusicNotesInfo* HOMMinigameMusicNotes::FindMelody() const {
  for (const MelodyEntry& melody : melodies_) {
    // The first named entry whose range holds the round decides. If the table does not know its
    // melody, later entries are not tried.
    if (!melody.name.empty() && IsRoundInRange(melody.roundMin, melody.roundMax)) {
      return MusicNotesMelodyTable().Find(melody.name);
    }
  }
  return nullptr;
}

void HOMMinigameMusicNotes::SetStep(int step) {
  HOMMinigameSequencer::SetStep(step);
  // The melody must be known before SetupRound, which takes the number of steps from it. In a
  // round without one, CheckInput fails and PlayStep plays nothing.
  melody_ = FindMelody();
  IndexGuides();
  if (melody_) {
    SetupRound();
  } else {
    LOG_ERROR("No music sequence found for round " << step + 1 << " !!");
  }
}

float HOMMinigameMusicNotes::PitchOf(const HOMItem& item) const {
  const Vec2 at = item.GetPosition(Placement::kAbsolute);
  const Vec2& size = item.GetSize();
  // Vertical takes precedence over AlignBottom. The measured point must match the one PlaceOnGuide
  // lines up, or a note just placed could measure nearer to a neighbouring guide.
  if (vertical_) return at.x + size.x / 2.0f;
  if (alignBottom_) return at.y + size.y;
  return at.y + size.y / 2.0f;
}

void HOMMinigameMusicNotes::IndexGuides() {
  std::vector<SequencerEntry*> guides;
  CollectEntries(guides, kTypeGuide, EntryFilter::kActiveOnly);
  const bool byX = vertical_;
  const auto position = [byX](const SequencerEntry* guide) {
    const HOMItem* item = guide->item.Get();
    if (!item) return 0.0f;
    const Vec2 at = item->GetPosition(Placement::kAbsolute);
    return byX ? at.x : at.y;
  };
  // Guides at the same position keep their collected order. Guides at y 300, 100 and 200 get the
  // ranks 2, 0 and 1.
  std::stable_sort(guides.begin(), guides.end(),
                   [&position](const SequencerEntry* a, const SequencerEntry* b) { return position(a) < position(b); });
  for (size_t rank = 0; rank < guides.size(); ++rank) guides[rank]->data = static_cast<int>(rank);
}

void HOMMinigameMusicNotes::SetupRound() {
  ClearInput();
  std::vector<SequencerEntry*> notes;
  std::vector<SequencerEntry*> guides;
  CollectEntries(notes, kTypeNode, EntryFilter::kActiveOnly);
  CollectEntries(guides, kTypeGuide, EntryFilter::kActiveOnly);
  if (notes.empty()) LOG_BADDATA("Error!! No valid nodes for round " << GetStep() << " !!");
  if (guides.empty()) LOG_BADDATA("Error!! No valid guides for round " << GetStep() << " !!");
  if (notes.empty() || guides.empty()) return;
  size_t count = notes.size();
  const size_t steps = static_cast<size_t>(StepCount());
  if (count != steps) {
    LOG_BADDATA("Warning!! Number of available nodes does not match the sequence length!!");
    // With five notes and four steps, only the first four join the input; the fifth is neither
    // placed nor judged.
    count = std::min(count, steps);
  }
  for (size_t at = 0; at < count; ++at) {
    AppendInput(notes[at]);
    // Guides are picked with replacement, so several notes may share one and some may start in the
    // right place.
    PlaceOnGuide(notes[at], PickMusicNotesPiece(guides), Motion::kAtOnce);
  }
  playingStep_ = -1;
  stepTimer_.remaining = -1.0f;
  UpdateNodeStates();
}

// ---- placing notes ----

void HOMMinigameMusicNotes::PlaceOnGuide(SequencerEntry* note, SequencerEntry* guide, Motion motion) {
  HOMItem* item = note ? note->item.Get() : nullptr;
  const HOMItem* staff = guide ? guide->item.Get() : nullptr;
  if (!item || !staff) return;
  Vec2 target = item->GetPosition(Placement::kAbsolute);
  const Vec2 guideAt = staff->GetPosition(Placement::kAbsolute);
  const Vec2& guideSize = staff->GetSize();
  const Vec2& size = item->GetSize();
  if (vertical_) {
    target.x = guideAt.x + (guideSize.x - size.x) / 2.0f;
  } else if (alignBottom_) {
    // For a guide at y 100 with height 20 and a note of height 50, the note goes to y 70, so both
    // bottoms lie at 120. The centred case below gives y 85, with both centres at 110.
    target.y = guideAt.y + guideSize.y - size.y;
  } else {
    target.y = guideAt.y + (guideSize.y - size.y) / 2.0f;
  }
  HOMMinigameItemAnim* anim = GetItemAnim();
  const bool animated = motion == Motion::kAnimated && anim && anim->MoveItem(item, target, nullptr, nullptr);
  if (!animated) item->SetPosition(target, Placement::kAbsolute);
  // The new guide is recorded at once, even while the note is still moving, so a sound or check
  // that follows already uses it.
  if (note->type == kTypeNode && guide->type == kTypeGuide) note->data = std::max(IndexOf(guide, IndexIn::kEntries), 0);
}

void HOMMinigameMusicNotes::OnNodeDropped(HOMItem* sender, void* listener, void* /*userData*/) {
  auto* game = static_cast<HOMMinigameMusicNotes*>(listener);
  for (const std::unique_ptr<SequencerEntry>& entry : game->GetEntries()) {
    // The dropped item may belong to no piece of this game, and the drop is then ignored. The null
    // test matters because a piece whose item is gone also yields null and would match.
    if (sender && entry->item.Get() == sender) {
      game->AlignNodeToGuide(entry.get());
      return;
    }
  }
}

void HOMMinigameMusicNotes::AlignNodeToGuide(SequencerEntry* node) {
  const HOMItem* item = node && node->type == kTypeNode ? node->item.Get() : nullptr;
  if (!item) return;
  std::vector<SequencerEntry*> guides;
  CollectEntries(guides, kTypeGuide, EntryFilter::kActiveOnly);
  SequencerEntry* nearest = nullptr;
  float nearestDistance = kMusicNotesFarAway;
  const float pitch = PitchOf(*item);
  for (SequencerEntry* guide : guides) {
    const HOMItem* staff = guide->item.Get();
    if (!staff) continue;
    const float distance = std::fabs(PitchOf(*staff) - pitch);
    // The strict comparison lets the first of two equally near guides win: with guides at 100 and
    // 140, a note at 120 goes to the one collected first. The first live guide is taken at any
    // distance.
    if (!nearest || distance < nearestDistance) {
      nearest = guide;
      nearestDistance = distance;
    }
  }
  if (!nearest) {
    LOG_WARNING("No guides to align node to!!");
    return;
  }
  // Comes before the sound, because PlayStep finds the guide through the index stored here.
  PlaceOnGuide(node, nearest, Motion::kAnimated);
  // A preview: the melody does not move on.
  PlayStep(IndexOf(node, IndexIn::kInput));
}

// ---- the melody ----

bool HOMMinigameMusicNotes::PlayStep(int step) {
  const int inputCount = static_cast<int>(GetInput().size());
  if (!melody_ || step < 0 || step >= StepCount() || step >= inputCount) return false;
  const SequencerEntry* note = GetInput()[static_cast<size_t>(step)];
  const SequencerEntry* guide = GuideUnder(note);
  if (!guide) {
    const SequencerEntry* under = PieceUnder(note);
    LOG_WARNING("Could not play sound because item " << MusicNotesEntryName(under ? *under : *note)
                                                     << " is not a guide!!");
    return false;
  }
  // A guide without a sound makes a rest: the timer still starts and the step counts as played, so
  // the melody goes on.
  if (guide->value.empty()) {
    LOG_WARNING("Could not play sound because guide " << MusicNotesEntryName(*guide) << " has empty data!!");
  } else {
    HOMAudioManager::Instance().PlaySound(guide->value, kMusicNotesSoundVolume);
  }
  // Previews use the same timer. playingStep_ is left to the callers, which is what tells a
  // preview from the melody.
  stepTimer_.duration = stepTimer_.remaining = melody_->Sequence[static_cast<size_t>(step)].Time;
  return true;
}

bool HOMMinigameMusicNotes::CheckInput() {
  const std::vector<SequencerEntry*>& input = GetInput();
  bool solved = melody_ && static_cast<int>(input.size()) == StepCount();
  for (size_t at = 0; solved && at < input.size(); ++at) {
    const SequencerEntry* guide = GuideUnder(input[at]);
    const HOMItem* staff = guide ? guide->item.Get() : nullptr;
    solved = staff && ToLower(staff->GetName()) == ToLower(melody_->Sequence[at].Guide);
  }
  // A melody whose first note cannot sound never starts, so that nothing waits for its end.
  playingStep_ = PlayStep(0) ? 0 : -1;
  UpdateNodeStates();
  return solved;
}

// The timer is asked too, so that a preview still running also delays the end.
bool HOMMinigameMusicNotes::IsSolved() { return playingStep_ < 0 && stepTimer_.IsDone(); }

bool HOMMinigameMusicNotes::IsBusy() const { return playingStep_ >= 0 || HOMMinigameSequencer::IsBusy(); }

void HOMMinigameMusicNotes::Tick(float dt) {
  // The check can start the melody inside this call, so the first step's timer already uses up
  // this tick's dt below.
  HOMMinigameSequencer::Tick(dt);
  if (melody_ && !stepTimer_.IsDone()) {
    stepTimer_.Update(dt);
    if (stepTimer_.IsDone()) {
      if (playingStep_ >= 0) {
        // The melody ends at a step that cannot sound, as it ends after its last.
        const int next = playingStep_ + 1;
        // At most one step passes per tick, and the next gets its full time however far dt ran
        // over. In a melody of three steps, PlayStep(3) fails after step 2 and playingStep_
        // becomes -1.
        playingStep_ = PlayStep(next) ? next : -1;
      }
      UpdateNodeStates();
    }
  }
  SetInputLocked(playingStep_ >= 0);
}

void HOMMinigameMusicNotes::SetInputLocked(bool locked) {
  // Tick calls this every time, so only a change may pass: each lock added is matched by one
  // removal.
  if (locked == inputLocked_) return;
  inputLocked_ = locked;
  HOMInteractionManager& interaction = HOMInteractionManager::Instance();
  for (const int kind : {kLockHover, kLockClicks}) {
    if (locked) {
      interaction.AddInputLock(kind);
    } else {
      interaction.RemoveInputLock(kind);
    }
  }
  HOMAudioManager::Instance().SetMusicMuted(locked);
}

// Actions and animations run again on each call while a note plays, so call this when the playing
// step changes, not on every tick.
void HOMMinigameMusicNotes::UpdateNodeStates() {
  const std::vector<SequencerEntry*>& input = GetInput();
  const SequencerEntry* playingNote = playingStep_ >= 0 && playingStep_ < static_cast<int>(input.size())
                                          ? input[static_cast<size_t>(playingStep_)]
                                          : nullptr;
  HOMMinigameItemAnim* anim = GetItemAnim();
  for (const std::unique_ptr<SequencerEntry>& entry : GetEntries()) {
    HOMItem* item = entry->item.Get();
    if (entry->type != kTypeNode || !item || !entry->listEntry) continue;
    if (!entry->active && !item->IsVisible()) continue;
    const bool playing = melody_ && entry.get() == playingNote;
    std::string state;
    std::string action;
    if (playing) {
      const SequencerEntry* right = RightGuide(playingStep_);
      const SequencerEntry* under = GuideUnder(entry.get());
      if (right && under) {
        if (right == under) {
          state = "correct";
          action = melody_->CorrectAction;
        } else if (std::abs(right->data - under->data) < correctProximity_) {
          // The bound is exclusive: with the default of 2 only a neighbouring guide is close, and
          // one two ranks away is wrong. With 0 or 1, no other guide of the round counts as close.
          state = "close";
          action = melody_->CloseAction;
        } else {
          state = "wrong";
          action = melody_->WrongAction;
        }
      }
    }
    const num::StringSet& images = entry->listEntry->ImageSet;
    if (IsMusicNotesImageSetEmpty(images)) {
      item->SetGlowing(playing, GlowListing::kUnlisted, GlowActions::kKeep, std::string());
    } else {
      item->SetGlowing(false, GlowListing::kUnlisted, GlowActions::kKeep, std::string());
      item->SetImageFromSet(images, state, ImageRefresh::kIfChanged);
    }
    if (!action.empty()) item->RunActions(action);
    if (playing && anim) {
      if (state == "correct") {
        anim->NotifyItem(item, 0);
      } else {
        // A close note gets the wrong animation too, and so does a step whose guide cannot be
        // found.
        anim->OnItemWrong(item, 0);
      }
    }
  }
}

// ---- the end and hints ----

std::vector<int> HOMMinigameMusicNotes::WrongSteps() const {
  std::vector<int> wrong;
  const std::vector<SequencerEntry*>& input = GetInput();
  const int steps = std::min(static_cast<int>(input.size()), StepCount());
  for (int step = 0; step < steps; ++step) {
    const SequencerEntry* right = RightGuide(step);
    // A step whose guide cannot be found is left out, since there is nowhere to move its note. An
    // empty result therefore does not prove that CheckInput would succeed.
    if (right && GuideUnder(input[static_cast<size_t>(step)]) != right) wrong.push_back(step);
  }
  return wrong;
}

void HOMMinigameMusicNotes::OnWin() {
  HOMMinigameSequencer::OnWin();
  if (IsEffectRunning(false) || !IsStepDone() || !melody_) return;
  for (const int step : WrongSteps()) {
    PlaceOnGuide(GetInput()[static_cast<size_t>(step)], RightGuide(step), Motion::kAnimated);
  }
}

int HOMMinigameMusicNotes::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  if (!melody_) return 0;
  if (IsBusy()) return kMusicNotesHintRefused;
  HOMRoom* room = GetRoom();
  std::vector<int> wrong = WrongSteps();
  if (!wrong.empty()) {
    const int step = wrong[static_cast<size_t>(CRand()) % wrong.size()];
    SequencerEntry* note = GetInput()[static_cast<size_t>(step)];
    HOMItem* item = note->item.Get();
    if (target) {
      // The caller shows the hint; the game stays as it is.
      *target = std::make_unique<HOMGameItem>(item);
      return kMusicNotesHintShown;
    }
    if (room) room->ShowHintOnItem(item, 0);
    PlaceOnGuide(note, RightGuide(step), Motion::kAnimated);
    return kMusicNotesHintShown;
  }
  // No note is left that could be put right, so the hint goes to a button that plays the melody.
  std::vector<SequencerEntry*> triggers;
  CollectEntries(triggers, kTypeTrigger, EntryFilter::kActiveOnly);
  SequencerEntry* trigger = PickMusicNotesPiece(triggers);
  HOMItem* item = trigger ? trigger->item.Get() : nullptr;
  if (!item) return 0;
  if (target) {
    *target = std::make_unique<HOMGameItem>(item);
  } else if (room) {
    room->ShowHintOnItem(item, 0);
  }
  return kMusicNotesHintShown;
}

void RegisterMusicNotesGame(HOMMinigameFactory& factory) {
  factory.Register("musicnotes", &HOMMinigameFactory::Make<HOMMinigameMusicNotes>, false);
}

}  // namespace hom
