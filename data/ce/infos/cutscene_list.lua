-- The stories the extras replay, in the order shown: the portrait's story, the bell's night that
-- opens chapter two, and the end. Each is listed once its keyword "<name>_unlocked" is set, which
-- the collector's edition does whenever the story starts in the game.
local function Story(name, title, icon)
  return { Name = name, Title = title, Image = "bonus/" .. icon .. ".png", ImageOn = "bonus/" .. icon .. "_over.png" }
end

CutsceneList = {
  Story("letter_story", "REPLAY_LETTER_STORY", "replay_letter_story"),
  Story("bell_night[video]", "REPLAY_BELL_NIGHT", "replay_bell_night"),
  Story("sample_end[video]", "REPLAY_SAMPLE_END", "replay_sample_end"),
}
