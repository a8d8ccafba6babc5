#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "hom/familybases/hom_minigame_sequencer.h"

namespace hom {

class HOMMinigameFactory;
class MusicNotesData;
struct MusicNotesInfo;

// The music-notes game ("musicnotes"): the player drags notes up and down a staff (left and
// right with Vertical) onto its guides, then presses a trigger to hear the melody. The notes
// sound one after another in item-list order, each its guide's sound for its step's time, and
// each shows "correct", "close" or "wrong" against the round's melody from MusicNotesData. The
// round is solved when every note stands on its step's guide.
//
// Pieces: "node" a note (its datum the position among the pieces of the guide it stands on),
// "guide" a staff position (its value the sound it plays, its datum its rank on the staff),
// "trigger" the play button, and "notes[melody]" entries that name each round's melody. While the
// melody plays the game holds input locks 3 and 6 and mutes the music; it gives both back when
// the melody ends and when it is destroyed. Main thread only.
class HOMMinigameMusicNotes : public HOMMinigameSequencer {
 public:
  // One "notes" entry: the melody of the rounds RoundMin to RoundMax.
  struct MelodyEntry {
    std::string name;
    int roundMin = -1;
    int roundMax = -1;
  };

  static constexpr int kDefaultCorrectProximity = 2;

  explicit HOMMinigameMusicNotes(HOMRoom* room);
  ~HOMMinigameMusicNotes() override;

  std::string GetTypeName() const override { return "musicnotes"; }

  // CorrectProximity, Vertical and AlignBottom.
  void ReadParameters() override;
  // The sequencer's tick (and check), then the melody's step timer, then the input locks.
  void Tick(float dt) override;
  // A won game moves every wrong note onto its guide.
  void OnWin() override;
  // 0 without a melody, 3 while busy; else 2 for a wrong note put right, or for a trigger when
  // every note is right.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  bool IsBusy() const override;

  void InitEntries() override;
  // The sequencer's step, then the round's melody, the guides' ranks and the notes' set-up.
  void SetStep(int step) override;
  // Starts the melody; true when every step's note stands on the step's guide.
  bool CheckInput() override;
  // The melody has ended.
  bool IsSolved() override;
  bool AllowsRepeatedInput() const override { return false; }
  bool ClearsInputOnFailure() const override { return false; }
  // Takes the "notes" entries.
  bool HandleCustomEntry(const ItemListEntry* listEntry, const std::string& kind, const std::string& value) override;
  bool CanAdvanceStep() const override { return playingStep_ < 0; }
  // Reports notes that cannot be dragged or cannot change their image.
  void AddEntry(std::unique_ptr<SequencerEntry> entry) override;

  // Puts each note of the round onto a random guide at once; the melody is silent.
  void SetupRound();
  // Shows each note's state: the playing one's against its step, the others none.
  void UpdateNodeStates();
  // Ranks the active guides along the pitch axis (by y, by x with Vertical), from 0.
  void IndexGuides();
  // Snaps a dropped note onto the nearest active guide and sounds its step.
  void AlignNodeToGuide(SequencerEntry* node);

  // The melody table the games read: MusicNotesData::Instance unless a table is put in its place
  // (tests and tools reading their own file; not owned); null puts it back. The run reset does.
  static void UseMelodyTable(const MusicNotesData* table);

  const std::vector<MelodyEntry>& GetMelodies() const { return melodies_; }
  // The current round's melody (owned by the table); null when the round has none.
  const MusicNotesInfo* GetMelody() const { return melody_; }
  // -1 while the melody is silent.
  int GetPlayingStep() const { return playingStep_; }
  const math::Counter& GetStepTimer() const { return stepTimer_; }
  int GetCorrectProximity() const { return correctProximity_; }
  bool IsVertical() const { return vertical_; }
  bool IsAlignBottom() const { return alignBottom_; }
  bool IsInputLocked() const { return inputLocked_; }

 private:
  enum class Motion { kAtOnce, kAnimated };

  static void OnNodeDropped(HOMItem* sender, void* listener, void* userData);
  // Moves the note along the pitch axis onto the guide.
  void PlaceOnGuide(SequencerEntry* note, SequencerEntry* guide, Motion motion);
  // Sounds the step's note and restarts the step timer; false when nothing sounded.
  bool PlayStep(int step);
  void SetInputLocked(bool locked);
  // The note's position on the pitch axis as a guide's is measured.
  float PitchOf(const HOMItem& item) const;
  // The piece the note stands on, or null.
  SequencerEntry* PieceUnder(const SequencerEntry* note) const;
  // The guide the note stands on, or null.
  SequencerEntry* GuideUnder(const SequencerEntry* note) const;
  // The guide the melody's step names, or null.
  SequencerEntry* RightGuide(int step) const;
  // The notes of the input whose step's guide exists and is not where they stand.
  std::vector<int> WrongSteps() const;
  const MusicNotesInfo* FindMelody() const;
  int StepCount() const;

  std::vector<MelodyEntry> melodies_;
  const MusicNotesInfo* melody_ = nullptr;
  math::Counter stepTimer_;
  int playingStep_ = -1;
  int correctProximity_ = kDefaultCorrectProximity;
  bool vertical_ = false;
  bool alignBottom_ = false;
  bool inputLocked_ = false;
};

// Puts the music-notes game into the factory under "musicnotes".
void RegisterMusicNotesGame(HOMMinigameFactory& factory);

}  // namespace hom
