-- The concept art: three sketches of the manor's rooms, a thumbnail of each and the large picture,
-- each with its form under the pointer.
local function Sketch(room)
  local base = "bonus/sketch_" .. room
  return { Name = "sketch_" .. room, IconOff = base .. "_icon.png", IconOn = base .. "_icon_over.png",
           ImageOff = base .. ".png", ImageOn = base .. "_over.png" }
end

ConceptArt = { Sketch("hall"), Sketch("study"), Sketch("tower") }
