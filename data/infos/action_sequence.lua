-- The sample game's sequences: the letter shows on the study's desk two seconds after the
-- trigger.
ActionSequence = {
  { Name = "letter_appears", Action = "SHOW_ITEM[$letter]", Delay = 2 },
}
