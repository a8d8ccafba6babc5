#pragma once

#include <string>

class TempDir;

// Writes the panel files of the boxes the shell shows through the process's popup manager into
// a game folder: "ui/prompt.ui" (the widgets "namebox" and "messagebox" and the button "btn_ok"
// with its label "btn_ok_txt") and "ui/yesno.ui" (the buttons "YesWidget" and "NoWidget" with
// their "_txt" labels, and "YesNoText").
void WritePopupBoxes(const TempDir& folder);

// A panel file "ui/<name>.ui" of an empty popup panel of that name.
void WritePopupPanel(const TempDir& folder, const std::string& name);

// What the process's prompt box holds, as "title|message|button"; empty while no prompt box was
// made.
std::string PromptTexts();

// What the process's yes/no box holds, as "message|yes|no"; empty while no yes/no box was made.
std::string YesNoTexts();

// Presses (releases) the process's prompt box's button; false without a box.
bool PressPromptButton();

// Presses (releases) the process's yes/no box's first button; false without a box.
bool PressYes();
