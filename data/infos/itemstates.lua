-- The looks of the box and the lever. The box opens when the key is used on it; clicked while
-- closed it shakes, or hints at the key once the player has it. The lever turns about its pivot
-- while its knob is dragged, up to a quarter round anticlockwise (dragging the knob down); let go,
-- it settles on the nearest of its three stops, and only at the last one it is turned, which it
-- keeps, and damps the hearth.
ItemStates = {
  { Name = "box_closed", Image = "box_closed.png", Keywords = "box_opened:box_open", OnLeftClick = "BOX_TRY" },
  { Name = "box_open", Image = "box_open.png", IsCorrect = true, DisableHint = true,
    OnChangeTo = "SET_KEYWORD[box_opened]" },
  { Name = "lever_up", Image = "lever.png", CanHint = true,
    CanDragRotate = "min[0],max[90],steps[2],snap,sound[item_drag]", DragParams = "cursor[take]",
    OnDragDone = "LEVER_TURNED", Keywords = "lever_turned:lever_down" },
  { Name = "lever_down", Image = "lever.png", Rotation = 90, IsCorrect = true, DisableHint = true,
    OnChangeTo = "SET_KEYWORD[lever_turned], HEARTH_DAMPED" },
}
