-- The letter's page: the generator's picture of the letter unfolded by candlelight.
BGScene = { Info = { BackgroundImg = "storyboard/letter_page.png" } }
