-- The sample game's eyes: the tower owl's two eyes, which follow the pointer, and the carved owl's
-- by the pane's frame, which glance at the jigsaw's pieces or the pointer every second and a half. Offsets are
-- fractions of the screen from the middle of the eyes' place (18 pixels apart).
Eyes = {
  { Name = "owl", Background = "effects/owl_eye_back.png", Pupil = "effects/owl_pupil.png",
    Foreground = "effects/owl_lids.png", Behavior = "follow_cursor", Duration = 0.3,
    MaxRangeH = { -0.5, 0.5 }, MaxRangeV = { -0.3, 0.3 },
    Offsets = { { Offset = { -0.006589, 0 } }, { Offset = { 0.006589, 0 } } } },
  { Name = "pane_owl", Background = "effects/pane_owl_eye_back.png", Pupil = "effects/pane_owl_pupil.png",
    Foreground = "effects/pane_owl_lids.png", Behavior = "minigame_items[rate[1.5]]", Duration = 0.3,
    MaxRangeH = { -0.5, 0.5 }, MaxRangeV = { -0.3, 0.3 },
    Offsets = { { Offset = { -0.006589, 0 } }, { Offset = { 0.006589, 0 } } } },
}
