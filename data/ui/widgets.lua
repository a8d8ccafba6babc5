-- Helpers every panel file runs with dofile("ui/widgets.lua"). Positions and sizes are given in
-- pixels of the 1366 x 768 reference screen and turned into the screen fractions widgets use.
-- A widget's "Pos" is relative to its parent.

local W, H = 1366, 768

function Px(x, y)
  return { x / W, y / H }
end

-- Panel files run without Lua's libraries, so a widget is built in its table of extra keys
-- (a new table when there is none) rather than by copying keys over.
local function Defaults(t, defaults)
  t = t or {}
  for i = 1, #defaults, 2 do
    if t[defaults[i]] == nil then
      t[defaults[i]] = defaults[i + 1]
    end
  end
  return t
end

-- A plain widget at x, y of size w x h; extra holds its other keys.
function Box(name, x, y, w, h, extra)
  return Defaults(extra, { "Name", name, "Pos", Px(x, y), "Size", Px(w, h) })
end

-- A panel centred on the screen, drawn with a frame image of its own size.
function Frame(name, frame, w, h, children)
  return Box(name, (W - w) / 2, (H - h) / 2, w, h, { MouseOff = frame, BlockAll = true, Children = children })
end

-- A line of text; the text is a string-table key.
function Label(name, text, x, y, w, h, extra)
  return Box(name, x, y, w, h, Defaults(extra, { "Text", text, "Font", "SmallFont" }))
end

-- A button with off, over, pressed and disabled images and its label on it.
function Button(name, text, x, y, w, h, extra)
  return Box(name, x, y, w or 240, h or 56, Defaults(extra, {
    "MouseOff", "ui_img/button_off.png",
    "MouseOver", "ui_img/button_over.png",
    "MouseClick", "ui_img/button_click.png",
    "DisabledImg", "ui_img/button_disabled.png",
    "Text", text,
    "Font", "ButtonFont",
    "TextColor", { 1.0, 0.95, 0.85, 1.0 },
  }))
end

function CheckBox(name, x, y, extra)
  return Box(name, x, y, 32, 32, Defaults(extra, {
    "Type", "checkbox",
    "CheckedImg", "ui_img/checkbox_on.png",
    "UncheckedImg", "ui_img/checkbox_off.png",
    "DisabledImg", "ui_img/checkbox_disabled.png",
  }))
end

-- A horizontal slider: the track is the widget's image, the knob its icon.
function Slider(name, x, y, w, extra)
  return Box(name, x, y, w, 20, Defaults(extra, {
    "Type", "slider",
    "MouseOff", "ui_img/slider_track.png",
    "SliderIcon", "ui_img/slider_knob.png",
    "SliderValue", 0.75,
  }))
end

-- A small square arrow button; dir is "up" or "down". An arrow that leads nowhere (made inactive
-- on a first or last page) shows nothing: its disabled picture is see-through.
function Arrow(name, x, y, dir)
  return Box(name, x, y, 40, 40, {
    MouseOff = "ui_img/arrow_" .. dir .. ".png",
    MouseOver = "ui_img/arrow_" .. dir .. "_over.png",
    DisabledImg = "ui_img/arrow_none.png",
  })
end
