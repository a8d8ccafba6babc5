-- The sample game's triggers: entering the study once the hall has been seen starts the
-- letter's appearance.
ActionTriggers = {
  { Name = "study_welcome", Room = "study", Action = "ADD_SEQUENCE[letter_appears]" },
}
