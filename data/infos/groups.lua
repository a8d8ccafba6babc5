-- The sample game's item groups: the candles of the study's cabinet, counted down on its find list.
Groups = {
  { Name = "candles", Singular = "CANDLES_ONE", Plural = "CANDLES_MANY", Zero = "CANDLES_NONE" },
}
