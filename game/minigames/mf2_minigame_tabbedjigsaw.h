#pragma once

#include <string>
#include <vector>

#include "minigames/jigsaws/hom_minigame_tabbedjigsaw.h"

// The paged tabbed jigsaw ("mf_tabbed_jigsaw"): the tabbed jigsaw whose tabs are pages of which
// exactly one shows at a time. Pages appear and disappear instead of sliding; the triggers
// named "left" and "right" (their tab name, any case) step through them in a ring, any other
// trigger shows the current page again. With an item animation the newly shown page's item
// starts from the old page's image and the animation changes it to its own. The drag return is
// left as the data sets it. The pages point at the base's tabs, which the base owns. Main thread
// only.
class MF2MinigameTabbedJigsaw : public hom::HOMMinigameTabbedJigsaw {
 public:
  explicit MF2MinigameTabbedJigsaw(hom::HOMRoom* room);
  ~MF2MinigameTabbedJigsaw() override;

  std::string GetTypeName() const override { return "mf_tabbed_jigsaw"; }
  // Then the pages, which pointed at the base's tabs, are forgotten.
  void EndGame() override;

  bool ForcesDragReturn() override { return false; }
  // Hides the current page, steps, and shows the page stepped to.
  void ToggleTab(hom::HOMJigsawTrigger* trigger) override;
  // Every tab stands still at once, shown when open and hidden when closed.
  void PrepareTabs() override;
  // The first page starts open, every later one closed.
  void OnTabAdded(hom::HOMJigsawTab* tab) override;
  // Shows an open tab's item and hides a closed one's, never sliding; a tab without an item is a
  // programming fault.
  void SetTabPosition(hom::HOMJigsawTab* tab, hom::TabMotion motion) override;

  const std::vector<hom::HOMJigsawTab*>& GetPages() const { return pages_; }
  int GetCurrentPage() const { return current_; }

 private:
  // The index the trigger's name steps to from the current page.
  int StepFor(const std::string& name) const;
  // With an item animation the page's item turns from the image to its own through it.
  void AnimateImageChange(hom::HOMJigsawTab* page, const std::string& fromImage);

  std::vector<hom::HOMJigsawTab*> pages_;
  int current_ = 0;
};
