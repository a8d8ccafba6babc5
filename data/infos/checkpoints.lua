-- The game's named progress points, in order, grouped by chapter. Arriving in the hall primes
-- the study's trigger; finding the letter writes it into the journal and opens the tower on the
-- map. Each sets a keyword of its own, on which the goals are recomputed. Two optional ones note
-- the first item taken and the amulet made whole; they and the letter award the chapter's
-- achievements (the bell's comes with the end of chapter two's card, "infos/chapters.lua").
Checkpoints = {
  { Name = "ch1_arrived", Group = "ch1", Description = "Arrived in the hall", Events = "room[hall]",
    Actions = "ADD_TRIGGER[study_welcome], SET_KEYWORD[hall_seen]" },
  { Name = "ch1_letter", Group = "ch1", Description = "Found the letter", Events = "invitem[letter]",
    Actions = "ADD_JOURNAL[letter], OPEN_AREA[tower_area], SET_KEYWORD[letter_found], SET_ACHIEV_KEYWORD[letter_found]" },
  { Name = "ch1_tower", Group = "ch1", Description = "Reached the tower", Events = "room[tower]",
    Actions = "SET_KEYWORD[tower_reached]" },
  -- One event of a kind per checkpoint (a second invitem[...] of the same entry is never
  -- matched), so the first find is noted by whichever is taken first. The letter taken first
  -- earns two notices at once, which show one after the other.
  { Name = "ch1_first_find_coin", Group = "ch1", Description = "Took the first item", IsOptional = true,
    Events = "invitem[coin]", Actions = "SET_ACHIEV_KEYWORD[first_find]" },
  { Name = "ch1_first_find_key", Group = "ch1", Description = "Took the first item", IsOptional = true,
    Events = "invitem[key]", Actions = "SET_ACHIEV_KEYWORD[first_find]" },
  { Name = "ch1_first_find_amulet", Group = "ch1", Description = "Took the first item", IsOptional = true,
    Events = "invitem[amulet]", Actions = "SET_ACHIEV_KEYWORD[first_find]" },
  { Name = "ch1_first_find_gem", Group = "ch1", Description = "Took the first item", IsOptional = true,
    Events = "invitem[gem]", Actions = "SET_ACHIEV_KEYWORD[first_find]" },
  { Name = "ch1_first_find_letter", Group = "ch1", Description = "Took the first item", IsOptional = true,
    Events = "invitem[letter]", Actions = "SET_ACHIEV_KEYWORD[first_find]" },
  -- The mini-games' rewards are finds too.
  { Name = "ch1_first_find_lantern", Group = "ch1", Description = "Took the first item", IsOptional = true,
    Events = "invitem[lantern]", Actions = "SET_ACHIEV_KEYWORD[first_find]" },
  { Name = "ch1_first_find_medal", Group = "ch1", Description = "Took the first item", IsOptional = true,
    Events = "invitem[medal]", Actions = "SET_ACHIEV_KEYWORD[first_find]" },
  { Name = "ch1_first_find_loom_shuttle", Group = "ch1", Description = "Took the first item", IsOptional = true,
    Events = "invitem[loom_shuttle]", Actions = "SET_ACHIEV_KEYWORD[first_find]" },
  { Name = "ch1_first_find_glass_roundel", Group = "ch1", Description = "Took the first item", IsOptional = true,
    Events = "invitem[glass_roundel]", Actions = "SET_ACHIEV_KEYWORD[first_find]" },
  { Name = "ch1_first_find_amber_bead", Group = "ch1", Description = "Took the first item", IsOptional = true,
    Events = "invitem[amber_bead]", Actions = "SET_ACHIEV_KEYWORD[first_find]" },
  { Name = "ch1_first_find_silver_bell", Group = "ch1", Description = "Took the first item", IsOptional = true,
    Events = "invitem[silver_bell]", Actions = "SET_ACHIEV_KEYWORD[first_find]" },
  { Name = "ch1_first_find_playing_card", Group = "ch1", Description = "Took the first item", IsOptional = true,
    Events = "invitem[playing_card]", Actions = "SET_ACHIEV_KEYWORD[first_find]" },
  { Name = "ch1_first_find_brooch", Group = "ch1", Description = "Took the first item", IsOptional = true,
    Events = "invitem[brooch]", Actions = "SET_ACHIEV_KEYWORD[first_find]" },
  { Name = "ch1_first_find_brass_key", Group = "ch1", Description = "Took the first item", IsOptional = true,
    Events = "invitem[brass_key]", Actions = "SET_ACHIEV_KEYWORD[first_find]" },
  { Name = "ch1_amulet", Group = "ch1", Description = "Made the amulet whole", IsOptional = true,
    Events = "invitem[amulet]", Actions = "SET_ACHIEV_KEYWORD[amulet_whole]" },
  { Name = "ch2_begun", Group = "ch2", Description = "Rang the bell", Events = "keyword[bell_rung]" },
  -- Chapter two's way to the end: the study's scale gives the key, the tower's clockwork ends it.
  { Name = "ch2_key", Group = "ch2", Description = "Balanced the scale", Events = "invitem[brass_key]" },
  { Name = "ch2_end", Group = "ch2", Description = "Set the clockwork", Events = "keyword[clockwork_done]" },
}
