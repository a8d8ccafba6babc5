-- The scenes during which the cutscene bars hide the interface.
Cutscenes = { "letter_story" }
