-- What can be taken from the books' pages: the pressed flower on the ledger's second page, which
-- goes into the journal. Only a click on the flower takes it (its area in shares of the ledger's
-- width and height); a click elsewhere on the page turns it.
BookItems = {
  { Name = "ledger_flower", Book = "ledger", Page = 2, Action = "ADD_JOURNAL[flower]", Keyword = "found_flower",
    Cursor = "take", AreaX = 0.62, AreaY = 0.24, AreaWidth = 0.28, AreaHeight = 0.5 },
}
