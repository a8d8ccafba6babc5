-- Words the profanity filter replaces in typed names. Matching ignores ASCII case and finds a
-- word inside longer words too; "?" in a word matches any one character.
Swear = {
  { From = { "darn", "drat" }, To = "***" },
  { From = "blast", To = "*****" },
}
