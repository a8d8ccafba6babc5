-- The mini-games the extras replay, in the order shown, each once the player has solved it, in the
-- room the player met it in.
local function Game(name, room, title)
  return { Name = name, Room = room, Title = title, Image = "bonus/replay_" .. name .. ".png",
           ImageOn = "bonus/replay_" .. name .. "_over.png" }
end

-- Every mini-game of the sample: the hall's, the study's and the tower's side games, then the way
-- to the end.
MinigameReplay = {
  Game("card_memory", "hall", "REPLAY_CARD_MEMORY"),
  Game("card_peaks", "hall", "REPLAY_CARD_PEAKS"),
  Game("tapestry_swap", "hall", "REPLAY_TAPESTRY_SWAP"),
  Game("letter_sort", "hall", "REPLAY_LETTER_SORT"),
  Game("cabinet_scene", "study", "REPLAY_CABINET_SCENE"),
  Game("bead_board", "study", "REPLAY_BEAD_BOARD"),
  Game("strongbox", "study", "REPLAY_STRONGBOX"),
  Game("box_tangram", "study", "REPLAY_BOX_TANGRAM"),
  Game("pane_jigsaw", "tower", "REPLAY_PANE_JIGSAW"),
  Game("chimes", "tower", "REPLAY_CHIMES"),
  Game("signal_lamps", "tower", "REPLAY_SIGNAL_LAMPS"),
  Game("scales_balance", "study", "REPLAY_SCALES_BALANCE"),
  Game("bell_clockwork", "tower", "REPLAY_BELL_CLOCKWORK"),
}
