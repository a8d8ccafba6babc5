#pragma once

#include <string>
#include <vector>

#include "core/named_set.h"
#include "ui/ui_widget.h"
#include "ui/widget_ref.h"

// The companion pet's helper menu: a paged radial menu in a panel whose widgets it finds by name
// under a root widget its owner gives it. The first level lists the distinct menu names of the
// pet actions ("icon_" + name + "_off" / "_on" on each item), choosing one lists that menu's
// actions, and choosing an action runs it on the pet with the toggle on, so that a "wear" action
// takes worn clothing off. The panel also shows the pet, drawn by a PetViewWidget; clicking it
// takes off the clothing under the pointer. Arrows page through the entries, a back button
// returns to the menu list, an exit button slides the panel out and closes the menu. Every
// initialised pet owns one (made without a root) and updates it each frame. Main thread only.
namespace pet {

class Pet;
struct PetActionInfo;

// Draws the pet at its parent's centre, over its own images; the menu's pet view.
class PetViewWidget : public ui::UIWidget {
 public:
  static constexpr float kDefaultScale = 1.4f;

  explicit PetViewWidget(ui::UIWidget* parent = nullptr, const std::string& name = "");

  // The widget's drawing, then the pet (and its biped) placed at the parent's centre; false
  // while hidden.
  bool Render(bool force) override;

  // Not owned; the menu that made the view clears it before the pet goes.
  Pet* pet = nullptr;
  float scale = kDefaultScale;
};

class PetHelperMenu {
 public:
  static constexpr const char* kViewName = "__UI_PET_HELPER";
  static constexpr const char* kPetBackground = "pet_bg";
  static constexpr const char* kNameText = "petname_txt";
  static constexpr const char* kArrowLeft = "arrow_left";
  static constexpr const char* kArrowRight = "arrow_right";
  static constexpr const char* kExitButton = "radial_exit";
  static constexpr const char* kBackButton = "back_button";
  static constexpr const char* kItemPattern = "radial_item%d";
  // What an item without an entry shows.
  static constexpr const char* kEmptyItemImage = "ui_pc_001";
  static constexpr float kSlideTime = 0.5f;

  PetHelperMenu();
  // Takes its handlers off the panel's widgets; its pet view draws no pet any more.
  virtual ~PetHelperMenu();
  PetHelperMenu(const PetHelperMenu&) = delete;
  PetHelperMenu& operator=(const PetHelperMenu&) = delete;

  // Closes the menu once the slide-out has ended.
  virtual void Update(float dt);
  // Adds each non-empty menu name of the pet action table once; keeps the names already there.
  virtual void CollectMenus();
  // The actions of that menu the pet offers; none for an empty name or without a pet.
  virtual void SelectMenu(const std::string& name);
  // Finds the panel's widgets under the root and hooks them; makes the pet view under "pet_bg"
  // when the root has none (logged, and no view, without "pet_bg"). Items found once are kept.
  // Nothing without a root.
  virtual void Build();
  // The root moves in from beyond the screen's bottom-right corner to its centre in half a
  // second; SlideOut moves it back.
  virtual void SlideIn();
  virtual void SlideOut();

  // The pet the menu belongs to (not owned); the root is forgotten.
  void Attach(Pet* pet);
  // The panel's root widget; null for none.
  void SetRoot(ui::UIWidget* root) { root_ = root; }
  ui::UIWidget* GetRoot() const { return root_.Get(); }
  // The items, arrows and back button from the current page.
  void Refresh();
  // Forgets the menu names and actions and hides the root.
  void Close();

  // The handlers of the panel's widgets (their left-button release).
  void OnItemReleased(int event, ui::UIWidget* widget);
  void OnPrevReleased(int event, ui::UIWidget* widget);
  void OnNextReleased(int event, ui::UIWidget* widget);
  void OnBackReleased(int event, ui::UIWidget* widget);
  void OnExitReleased(int event, ui::UIWidget* widget);
  void OnPetReleased(int event, ui::UIWidget* widget);

  // The menu names in the set's enumeration order, as the items show them.
  std::vector<std::string> GetMenuNames() const;
  const std::vector<const PetActionInfo*>& GetActions() const { return actions_; }
  int GetOffset() const { return offset_; }
  bool IsMenuMode() const { return menuMode_; }
  bool IsClosing() const { return closing_; }
  size_t GetItemCount() const { return items_.size(); }
  PetViewWidget* GetView() const { return view_.Get(); }
  Pet* GetPet() const { return pet_; }

 private:
  // The entries of the current level.
  size_t GetEntryCount() const;
  // The item's index in the list, or -1.
  int FindItem(const ui::UIWidget* widget) const;
  // The highest offset that still fills the items, or 0.
  int GetLastOffset() const;
  void SetOffset(int offset);
  // The k-th menu name in enumeration order; "" outside the set.
  std::string GetMenuName(size_t k) const;
  // The view under the root, made under "pet_bg" when there is none; null without either.
  PetViewWidget* FindOrMakeView(ui::UIWidget& root);
  void Hook(ui::UIWidget* widget, void (PetHelperMenu::*handler)(int, ui::UIWidget*));
  void SlideRoot(bool in);

  std::vector<ui::WidgetRef> items_;
  num::NamedSet<std::string> menus_;
  std::vector<const PetActionInfo*> actions_;
  int offset_ = 0;
  bool menuMode_ = true;
  bool closing_ = false;
  Pet* pet_ = nullptr;
  ui::WidgetRef root_;
  ui::WidgetRef arrowLeft_;
  ui::WidgetRef arrowRight_;
  ui::WidgetRef backButton_;
  // Every widget this menu hooked, to be unhooked when it goes.
  std::vector<ui::WidgetRef> hooked_;
  ui::WeakRef<PetViewWidget> view_;
};

}  // namespace pet
