-- The console's own Lua state: its display sizes and the functions the application calls
-- through it at start-up. Lines typed into the console run here too.

Console = {
  TextHeight = 0.35,        -- bottom edge of the shown log lines, in screen heights
  BackgroundHeight = 0.45,  -- height of the console strip
}

-- The language the game runs in, as the last SetupLanguage call gave it.
CurrentLanguage = "english"

-- Run once while the application starts, before the language is chosen.
function OnStartUp()
  LOG("console.lua: start-up")
end

-- Run with the language's name ("english") once the save's language is known.
function SetupLanguage(language)
  if type(language) == "string" and language ~= "" then
    CurrentLanguage = language
  end
  LOG("console.lua: language " .. CurrentLanguage)
end

-- Run at the end of the start-up and whenever the game's data is reloaded.
function ReloadGame()
  LOG("console.lua: game data ready")
end
