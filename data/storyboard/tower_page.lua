-- The tower's page: the generator's picture of the tower on the night's horizon.
BGScene = { Info = { BackgroundImg = "storyboard/tower_page.png" } }
