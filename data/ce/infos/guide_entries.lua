-- The strategy guide's pages, in reading order. LocationInfo names the rooms a page helps in; a
-- body's pieces are cut at ",", ";" and "|", and "[page:name]" links a piece to another page.
GuideEntries = {
  { Name = "manor_start", Chapter = "The Manor", Layout = "guide_text", Title = "Arriving at the manor",
    Text = "Look around the hall for the steward's letter.|The study lies beyond the hall[page:manor_study]" },
  { Name = "manor_hall", Chapter = "The Manor", Layout = "guide_text", Title = "The hall", LocationInfo = "hall",
    Text = "Search the hall for the objects on the list.|Open the study door with the brass key." },
  { Name = "manor_study", Chapter = "The Manor", Layout = "guide_text", Title = "The study", LocationInfo = "study",
    Text = "Read the journal on the desk.|The tower stair waits behind the bookcase[page:tower_bell]" },
  { Name = "tower_bell", Chapter = "The Tower", Layout = "guide_text", Title = "The bell tower",
    LocationInfo = "tower", Text = "Ring the bell to wake the manor.|Back to the hall[page:manor_hall]" },
}
