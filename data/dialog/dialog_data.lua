-- How the sample game's dialogs look: the panel "ui/dialog.ui" slides up from below the screen
-- with the speech bubble and the player's two answers; the one character stands left of the
-- middle, his feet just above the in-game bar. His voice starts once he has come in, the bubble
-- grows to fit the line, and answers without a text are hidden.
DialogData = {
  Panel = "dialog",
  TextBubble = "dialog_bubble",
  OptionWidget = "dialog_option",
  OptionC = 2,
  SlotC = 1,
  Slot1 = { 0.3, 0.85 },
  UIAnimation = "slide_down",
  HideOptions = true,
  ResizeBubble = true,
  DelayedVO = true,
}
