-- The sample game's tutorial. A new game on easy or normal begins with the first step, the
-- question whether the tutorial should show the way; yes keeps tutorial mode on for the player
-- (the HUD's own steps below need it) and goes on to the hint button, no ends it there. The HUD
-- starts "tutorial_help" the first time a mini-game runs in tutorial mode, pointing at the
-- instructions button, and the achievements start "tutorial_achievement" after the first award.
-- Each prompt's title is its step's name, a key of the string table.
Tutorial = {
  { Name = "tutorial_start", Type = "starter", Message = "TUTORIAL_START_TXT", Next = "tutorial_hint" },
  { Name = "tutorial_hint", Type = "prompt", Message = "TUTORIAL_HINT_TXT",
    ActionType = "action", ActionData = "tutorial_hint_button" },
  { Name = "tutorial_help", Type = "prompt", Message = "TUTORIAL_HELP_TXT",
    ActionType = "action", ActionData = "hint_widget" },
  { Name = "tutorial_achievement", Type = "prompt", Message = "TUTORIAL_ACHIEVEMENT_TXT" },
}
