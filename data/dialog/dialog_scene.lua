-- The steward's talk in the hall. Each scene's bubble names the subtitle group of its voice
-- line ("infos/subtitles.lua"), so the bubble shows the line being spoken. Asked about the bell,
-- he points up to the tower; his farewell has no answers, so its one button closes the dialog.
DialogScene = {
  { Name = "steward_greeting", Slot1 = "steward", Animation1 = "idle", TextBubble = "steward_hello",
    Voiceover = "steward_hello[1]",
    OptionText1 = "DIALOG_ASK_BELL", OptionAction1 = "heard_bell_story[action], steward_bell",
    OptionText2 = "DIALOG_BYE", OptionAction2 = "_end" },
  { Name = "steward_bell", Slot1 = "steward", Animation1 = "point", TextBubble = "steward_bell",
    Voiceover = "steward_bell[1]",
    OptionText1 = "DIALOG_THANKS", OptionAction1 = "steward_farewell" },
  { Name = "steward_farewell", Slot1 = "steward", Animation1 = "idle", TextBubble = "steward_bye",
    Voiceover = "steward_bye[1]" },
}
