/*
 * Generates the Lua panel files of the popup boxes, then reads and presses those boxes through the
 * shared UIPopupManager. The widget names written into the files are the ones the text and press
 * functions look up, so both must change together.
 */
#include "tests/support/popup_boxes.h"

#include "app/screens/ui_popup.h"
#include "tests/support/temp_dir.h"
#include "ui/ui_widget.h"

namespace {

using gameflow::UIPopup;
using gameflow::UIPopupManager;

std::string Panel(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.5 }, Children = { " + children + " } }";
}

// The trailing comma lets siblings be joined by plain concatenation; Lua accepts it after the last
// one too.
std::string Child(const std::string& name, const std::string& children = "") {
  return "{ Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.1, 0.1 }, Children = { " + children + " } },";
}

// A missing widget reads the same as an empty text.
std::string TextOf(const UIPopup& box, const char* widget) {
  const ui::UIWidget* found = box.FindWidget(widget);
  return found ? found->GetText() : "";
}

}  // namespace

void WritePopupBoxes(const TempDir& folder) {
  folder.Write("ui/prompt.ui",
               Panel("Prompt", Child("namebox") + Child("messagebox") + Child("btn_ok", Child("btn_ok_txt"))));
  folder.Write("ui/yesno.ui", Panel("YesNo", Child("YesWidget", Child("YesWidget_txt")) +
                                                 Child("NoWidget", Child("NoWidget_txt")) + Child("YesNoText")));
}

void WritePopupPanel(const TempDir& folder, const std::string& name) {
  folder.Write("ui/" + name + ".ui", Panel(name, ""));
}

std::string PromptTexts() {
  const UIPopup* box = UIPopupManager::Instance().FindPopup(UIPopupManager::kPromptName);
  // A box without a panel counts as no box; otherwise the two bars are there even when the texts
  // are empty.
  if (!box || !box->GetPanel()) return "";
  return TextOf(*box, "namebox") + "|" + TextOf(*box, "messagebox") + "|" + TextOf(*box, "btn_ok_txt");
}

std::string YesNoTexts() {
  const UIPopup* box = UIPopupManager::Instance().FindPopup(UIPopupManager::kYesNoName);
  if (!box || !box->GetPanel()) return "";
  return TextOf(*box, "YesNoText") + "|" + TextOf(*box, "YesWidget_txt") + "|" + TextOf(*box, "NoWidget_txt");
}

bool PressPromptButton() {
  const UIPopup* box = UIPopupManager::Instance().FindPopup(UIPopupManager::kPromptName);
  ui::UIWidget* button = box ? box->FindWidget("btn_ok") : nullptr;
  if (!button) return false;
  // Fires the release event on the widget directly, so no pointer position or earlier press is
  // involved.
  button->FireEvent(ui::UIWidget::kEventLmbRelease);
  return true;
}

bool PressYes() {
  const UIPopup* box = UIPopupManager::Instance().FindPopup(UIPopupManager::kYesNoName);
  ui::UIWidget* yes = box ? box->FindWidget("YesWidget") : nullptr;
  if (!yes) return false;
  yes->FireEvent(ui::UIWidget::kEventLmbRelease);
  return true;
}
