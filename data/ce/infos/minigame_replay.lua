-- The mini-games the extras replay, in the order shown, each once the player has solved it, in the
-- room the player met it in.
local function Game(name, room, title)
  return { Name = name, Room = room, Title = title, Image = "bonus/replay_" .. name .. ".png",
           ImageOn = "bonus/replay_" .. name .. "_over.png" }
end

MinigameReplay = {
  Game("cabinet_scene", "study", "REPLAY_CABINET_SCENE"),
  Game("card_memory", "hall", "REPLAY_CARD_MEMORY"),
  Game("scales_balance", "study", "REPLAY_SCALES_BALANCE"),
  Game("bell_clockwork", "tower", "REPLAY_BELL_CLOCKWORK"),
}
