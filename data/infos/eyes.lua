-- The sample game's eyes: the tower owl's two eyes, which follow the pointer. Offsets are
-- fractions of the screen from the middle of the eyes' place (18 pixels apart).
Eyes = {
  { Name = "owl", Background = "effects/owl_eye_back.png", Pupil = "effects/owl_pupil.png",
    Foreground = "effects/owl_lids.png", Behavior = "follow_cursor", Duration = 0.3,
    MaxRangeH = { -0.5, 0.5 }, MaxRangeV = { -0.3, 0.3 },
    Offsets = { { Offset = { -0.006589, 0 } }, { Offset = { 0.006589, 0 } } } },
}
