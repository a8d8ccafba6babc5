#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "minigames/links/hom_minigame_linkdraw.h"

namespace hom {

class HOMMinigameFactory;
struct HOMLayoutLink;

// One waypoint of the figure: the piece the last win test found standing on it and the layout
// links that touch it.
struct HOMLinkMatchSlot {
  HOMLinkPiece* piece = nullptr;
  HOMLayoutWaypoint* waypoint = nullptr;
  std::vector<HOMLayoutLink*> links;
};

// The link-match game ("linkmatch"): the figure's items, joined by lines as the figure is, start
// scattered inside the figure's box and are dragged back onto its waypoints. Any arrangement
// that reproduces the figure's connections wins, not only the one the items came from. Nothing
// is saved: the items are scattered anew on each opening. Main thread only.
class HOMMinigameLinkMatch : public HOMMinigameLinkDrawBase {
 public:
  explicit HOMMinigameLinkMatch(HOMRoom* room);
  ~HOMMinigameLinkMatch() override;

  std::string GetTypeName() const override { return "linkmatch"; }

  // Every item centred on its own waypoint, whatever the waypoint's alignment.
  void OnWin() override;
  // The base's pass, then the layout's drawing once more.
  void RenderDebug(const Vec2& origin, float scale) override;
  void SetupLinks(LinksStart start) override;
  bool IsRoundSolved() const override;

  // Whether a line joins the pieces standing on the layout link's two waypoints.
  bool IsLinkMatched(const HOMLinkMatchSlot* slot, const HOMLayoutLink* link) const;

  const std::vector<std::unique_ptr<HOMLinkMatchSlot>>& GetSlots() const { return slots_; }

 private:
  void ScatterPieces();
  // Each slot takes the first free piece whose item is hit at the slot's waypoint.
  bool AssignPieces() const;

  // The slots' pieces are the win test's findings, which a const test refreshes.
  mutable std::vector<std::unique_ptr<HOMLinkMatchSlot>> slots_;
};

void RegisterLinkMatchGame(HOMMinigameFactory& factory);

}  // namespace hom
