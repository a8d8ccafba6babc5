-- The sample game's soft bodies: the tower's bell rope, from the hook on the wall to the bell.
Softbodies = {
  { Name = "bell_rope", Softbody = "effects/bell_rope.sbd", Type = "rope", Params = "item1['rope_hook'], item2['tower_bell']" },
}
