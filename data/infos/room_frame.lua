-- The hall's gilded frame: corners and edges drawn round the room's picture.
RoomFrame = {
  { Name = "gilded", TopLeft = "frames/corner_tl.png", TopRight = "frames/corner_tr.png",
    BottomLeft = "frames/corner_bl.png", BottomRight = "frames/corner_br.png", Top = "frames/edge_h.png",
    Bottom = "frames/edge_h.png", Left = "frames/edge_v.png", Right = "frames/edge_v.png",
    BorderX = 0, BorderY = 0 },
}
