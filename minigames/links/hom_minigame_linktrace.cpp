/*
 * Lets the player draw a figure in one stroke by clicking its nodes, using each link at most once.
 * OnItemClicked asks CanMovePiece, then PushNode extends the stroke or PopNode takes back its last
 * node. The stroke lives in trace_ and tracedLinks_, which must change together: n nodes go with n
 * - 1 links. After a step the round is tested for completion, else, if the option is on, for a
 * dead end, whose prompt Tick shows once the game is no longer busy.
 */
#include "minigames/links/hom_minigame_linktrace.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "core/vec.h"
#include "hom/data/minigame_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "minigames/waypoint_hint_effect.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/popups/hom_popup_manager.h"
#include "minigames/common/hom_item_links.h"

namespace hom {

namespace {

// Zero stands for nothing done in both pairs, the answers of OnItemClicked and of ShowHint.
constexpr int kTraceClickIgnored = 0;
constexpr int kTraceClickTaken = 1;
constexpr int kTraceNoHint = 0;
constexpr int kTraceHintShown = 1;

}  // namespace

void RegisterLinkTraceGame(HOMMinigameFactory& factory) {
  factory.Register("linktrace", &HOMMinigameFactory::Make<HOMMinigameLinkTrace>, false);
}

// self_ wraps the plain pointer only so that callbacks can watch the game's lifetime: it goes away
// with the game and weak copies then expire.
HOMMinigameLinkTrace::HOMMinigameLinkTrace(HOMRoom* room)
    : HOMMinigameLinkDrawBase(room), self_(std::make_shared<HOMMinigameLinkTrace*>(this)) {}

HOMMinigameLinkTrace::~HOMMinigameLinkTrace() = default;

// ---- options and the life cycle ----

void HOMMinigameLinkTrace::ReadParameters() {
  HOMMinigameLinkDrawBase::ReadParameters();
  UseAltIntersectImage();
  hintWaypoints_.clear();
  // "3|0,5" stores 2 and 4, the zero-based places.
  for (const std::string& number : Tokenize(GetParamString("HintFX", std::string()), "|,", true)) {
    // The data counts waypoints from 1; 0 and what is no number name none.
    const int waypoint = ReadInt(number);
    if (waypoint >= 1) hintWaypoints_.push_back(waypoint - 1);
  }
  // Off by default; a value above zero turns the dead-end prompt on.
  alertNoMoves_ = GetParamFloat("AlertNoMoves", -1.0f) > 0.0f;
}

void HOMMinigameLinkTrace::StartGame() {
  HOMMinigameLinkDrawBase::StartGame();
  // A flag left set would make CanMovePiece refuse every node.
  alertPending_ = false;
}

void HOMMinigameLinkTrace::Tick(float dt) {
  HOMMinigameLinkDrawBase::Tick(dt);
  if (!IsEffectRunning(false) && !IsBusy()) UpdateHover();
  // The prompt waits for running effects. Until it has been raised the flag also blocks further
  // clicks, and clearing it afterwards keeps the prompt to one showing per dead end.
  if (!alertPending_ || IsBusy()) return;
  PromptNoMoves();
  alertPending_ = false;
}

void HOMMinigameLinkTrace::PromptNoMoves() {
  // The popup may close after the game is gone. Capturing a weak pointer instead of this makes the
  // callback do nothing then.
  const std::weak_ptr<HOMMinigameLinkTrace*> self = self_;
  HOMPopupManager::Instance().ShowPrompt(
      L"linktrace_no_moves_header", L"linktrace_no_moves_txt", L"OK_TXT",
      [self](int, ui::UIWidget*) {
        if (const auto game = self.lock()) (*game)->OnNoMovesClosed();
      },
      gameflow::PopupTiming::kAnimated, gameflow::PopupLayer::kNormal);
}

void HOMMinigameLinkTrace::ResetGame(int flag) {
  HOMItemLinks* line = GetLineItem();
  if (line) line->SetVisible(false);
  // The stroke and the links are dropped before the base resets, and SetupLinks builds new links
  // afterwards, so no traced pointer refers to an old one.
  ClearLinks();
  alertPending_ = false;
  HOMMinigameLinkDrawBase::ResetGame(flag);
  SetupLinks(LinksStart::kFresh);
  // The figure is drawn anew: its lines show again, also in a later round, whose set-up leaves
  // them to the fade a new round brings.
  if (line && ShowsLinkLine()) line->SetVisible(true);
  SetLinkAlpha(1.0f, IsFadeNodes() ? AlphaScope::kWithNodes : AlphaScope::kLinesOnly);
}

void HOMMinigameLinkTrace::ClearLinks() {
  // The glows go first, since they are found through trace_, and both lists are emptied before the
  // base drops the links they refer to.
  SetTraceGlows(false);
  trace_.clear();
  tracedLinks_.clear();
  HOMMinigameLinkDrawBase::ClearLinks();
}

// ---- the stroke ----

bool HOMMinigameLinkTrace::IsTraced(const HOMLink* link) const {
  return std::find(tracedLinks_.begin(), tracedLinks_.end(), link) != tracedLinks_.end();
}

void HOMMinigameLinkTrace::SetTraceGlows(bool on) {
  for (HOMLinkPiece* piece : trace_) SetSelectionGlow(piece, on);
}

bool HOMMinigameLinkTrace::CanMovePiece(HOMLinkPiece* piece) {
  if (!piece || alertPending_) return false;
  // Any node may begin the stroke. The last node is accepted as well, because clicking it takes it
  // back.
  if (trace_.empty() || trace_.back() == piece) return true;
  const HOMLink* link = FindLink(piece, trace_.back());
  // After A, B, C the node B is refused, as its link to C is used, while A is allowed if a link
  // joins it to C. Nodes may thus repeat, links may not.
  return link && !IsTraced(link);
}

bool HOMMinigameLinkTrace::IsStuck() {
  if (trace_.empty()) return false;
  HOMLinkPiece* last = trace_.back();
  std::vector<HOMLink*> links;
  CollectLinksOfPiece(last, &links);
  // A last node without any links counts as stuck too, since none_of is true for an empty list.
  return std::none_of(links.begin(), links.end(), [&](const HOMLink* link) {
    return !IsTraced(link) && CanMovePiece(link->endA == last ? link->endB : link->endA);
  });
}

int HOMMinigameLinkTrace::OnItemClicked(HOMItem* item) {
  if (IsRoundEnded()) return kTraceClickIgnored;
  // A value means the click has been dealt with already and is passed on as the answer.
  if (std::optional<int> screened = ScreenItemClick(item)) return *screened;
  HOMLinkPiece* piece = FindPiece(item);
  // An item that belongs to no piece ends here as well, because CanMovePiece refuses null.
  if (!CanMovePiece(piece)) return kTraceClickIgnored;
  if (!trace_.empty() && trace_.back() == piece) {
    PopNode(piece);
    InitUI();
    return kTraceClickTaken;
  }
  PushNode(piece);
  if (IsRoundSolved()) {
    // A solved round waits for the next; nothing may skip it in the meantime.
    if (!HasMoreRounds() && !HOMMinigameLinkDrawBase::IsSolved()) {
      // The next round's layout loads once no piece glows any more.
      SetTraceGlows(false);
      SetHoverGlow(GetHover(), false);
      NextRound();
    }
  } else if (alertNoMoves_ && !alertPending_) {
    // Reached only for an unsolved round, as a finished figure has no untraced link left either.
    // The flag must still be off here, or CanMovePiece would refuse each neighbour and any node
    // would look stuck.
    alertPending_ = IsStuck();
  }
  InitUI();
  return kTraceClickTaken;
}

void HOMMinigameLinkTrace::PushNode(HOMLinkPiece* piece) {
  if (!piece) return;
  HOMLink* link = trace_.empty() ? nullptr : FindLink(trace_.back(), piece);
  // The i-th traced link joins trace entries i and i + 1: a step must follow a link.
  if (!trace_.empty() && !link) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  // Read before the push, which changes what back() answers. It is set whenever link is, so the
  // animation call below can rely on it.
  HOMLinkPiece* previous = trace_.empty() ? nullptr : trace_.back();
  trace_.push_back(piece);
  SetSelectionGlow(piece, true);
  if (link) {
    tracedLinks_.push_back(link);
    if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->LinkItems(previous->item.Get(), piece->item.Get());
  }
  UpdateLinks(nullptr);
}

void HOMMinigameLinkTrace::PopNode(HOMLinkPiece* piece) {
  if (trace_.empty()) return;
  if (trace_.back() != piece) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  // The first node came without a link, so taking it back leaves tracedLinks_ alone.
  if (trace_.size() >= 2) {
    HOMLinkPiece* previous = trace_[trace_.size() - 2];
    const HOMLink* link = FindLink(previous, piece);
    // The link between the last two nodes must be the newest traced one; otherwise the lists no
    // longer match and nothing is changed.
    if (!link || tracedLinks_.empty() || tracedLinks_.back() != link) {
      LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
      return;
    }
    tracedLinks_.pop_back();
    if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->UnlinkItems(previous->item.Get(), piece->item.Get());
  }
  // Popped before the search below, which would otherwise always find the piece. In A, B, C, A the
  // last A is removed but stays lit through the first.
  trace_.pop_back();
  // A node the stroke passed earlier still belongs to it.
  SetSelectionGlow(piece, std::find(trace_.begin(), trace_.end(), piece) != trace_.end());
  UpdateLinks(nullptr);
}

// ---- the lines and the glows ----

void HOMMinigameLinkTrace::UpdateLinks(HOMLinkPiece* /*piece*/) {
  HOMItemLinks* line = GetLineItem();
  if (!line) return;
  // The nodes never move: the lines keep their points.
  static const std::vector<Vec2> kKeepPoints;
  // Every line is sent again whichever piece is named, so a link taken back loses its traced mark
  // too.
  for (const auto& link : GetLinks()) line->UpdateLink(link->lineId, kKeepPoints, kPlainColour, IsTraced(link.get()));
}

void HOMMinigameLinkTrace::UpdateHover() {
  HOMMinigameLinkDrawBase::UpdateHover();
  // The hover's glow going off must not put out a node of the stroke.
  SetTraceGlows(true);
}

// ---- the win ----

bool HOMMinigameLinkTrace::IsRoundSolved() const {
  // On a triangle A, B, C has enough nodes but only two of three links; the closing A brings the
  // third and solves it. An empty stroke never solves a round.
  if (trace_.empty() || trace_.size() < GetPieces().size()) return false;
  const HOMLayout* layout = GetLayout();
  return layout && tracedLinks_.size() == layout->GetLinks().size();
}

bool HOMMinigameLinkTrace::IsSolved() { return IsWon() || HOMMinigameLinkDrawBase::IsSolved(); }

// ---- the hint ----

int HOMMinigameLinkTrace::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  const HOMLayout* layout = GetLayout();
  const MinigameInfo* info = GetInfo();
  if (!layout || !info) return kTraceNoHint;
  if (hintWaypoints_.empty()) {
    LOG_BADDATA("Please specify waypoints number to create hint effect");
    return kTraceNoHint;
  }
  // The effect is looked up by the record's name plus a suffix, so "abc" asks for "abc_hint". If
  // it cannot be played, the answer is that no hint was shown.
  if (!PlayWaypointHintEffect(info->Name + "_hint", *layout, hintWaypoints_)) return kTraceNoHint;
  return kTraceHintShown;
}

}  // namespace hom
