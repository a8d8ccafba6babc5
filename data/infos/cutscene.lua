-- The sample game's storyboard: the story of the letter, told again by the portrait in the hall.
-- A story starts on the page of its own name. Each page's background is the scene
-- "storyboard/<BGScene>.lua"; pans are in pixels of the 1366 x 768 screen, and at the pages'
-- zoom of 1.2 the camera stays within 227 x 128 pixels of the corner, so the picture always
-- fills the screen. The letter is turned by the player; the tower's page moves on by itself
-- once its pan is over, and ends the story.
Storyboard = {
  { Name = "letter_story", BGScene = "letter_page", Text = "STORY_LETTER_PAGE1",
    FromX = 0, FromY = 0, ToX = 40, ToY = 20, PanDuration = 6,
    Next = "letter_tower", ExitEffect = "fadeout" },
  { Name = "letter_tower", BGScene = "tower_page", Text = "STORY_LETTER_PAGE2",
    FromX = 160, FromY = 100, ToX = 40, ToY = 40, PanDuration = 5,
    Prev = "letter_story", Next = "END", EnterEffect = "fadein", AutoAdvance = 2 },
}
