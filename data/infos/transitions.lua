-- The sample game's room transitions: the second chapter slides from the tower to the study;
-- going back from the study to the tower fades across; through the door between the hall and the
-- study the entered room spreads in ink blots ("infos/inkblot_transition.lua").
Transitions = {
  { RoomFrom = "tower", RoomTo = "study", CustomTransitionName = "pan_left", Duration = 1.0 },
  { RoomFrom = "study", RoomTo = "tower", CustomTransitionName = "crossfade" },
  { RoomFrom = "hall", RoomTo = "study", CustomTransitionName = "inkblot", IntermediateSprite = "into_study" },
  { RoomFrom = "study", RoomTo = "hall", CustomTransitionName = "inkblot", IntermediateSprite = "into_hall" },
}
