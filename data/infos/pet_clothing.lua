-- A scarf the companion could wear ("pets/pella_scarf" in its fur); the game never puts it on.
pet_clothing = {
  { Name = "scarf", Bone = "body", Sprite = "pets/pella_scarf", Category = "neck" },
}
