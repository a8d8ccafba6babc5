-- The companion in the hint button: Pella, a winged fox in its amber fur (the pictures come in a
-- frost fur too).
pets = {
  { Name = "pella", Class = "pella", PostCatFur = "_amber.png", Happy = 1, Food = 1, Loyal = 1, Smart = 1 },
}
