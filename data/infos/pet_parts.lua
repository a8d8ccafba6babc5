-- The companion's parts: each is drawn in the fur its pet type names (PostCatFur in pets.lua).
pet_parts = {
  { Name = "body", PostCat = "Fur" },
  { Name = "head", PostCat = "Fur" },
  { Name = "wings", PostCat = "Fur" },
  { Name = "tail", PostCat = "Fur" },
}
