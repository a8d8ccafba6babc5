-- The looks of the box and the lever. The box opens when the key is used on it; the lever is
-- turned a quarter round by dragging its handle, which it keeps.
ItemStates = {
  { Name = "box_closed", Image = "box_closed.png", Keywords = "box_opened:box_open" },
  { Name = "box_open", Image = "box_open.png", IsCorrect = true, DisableHint = true,
    OnChangeTo = "SET_KEYWORD[box_opened]" },
  { Name = "lever_up", Image = "lever_up.png", CanHint = true,
    CanDragRotate = "min[0],max[90],steps[2],snap,sound[item_drag]", DragParams = "cursor[take]",
    OnDragDone = "SET_STATE[$lever|lever_down]", Keywords = "lever_turned:lever_down" },
  { Name = "lever_down", Image = "lever_down.png", Rotation = 0, IsCorrect = true, DisableHint = true,
    OnChangeTo = "SET_KEYWORD[lever_turned]" },
}
