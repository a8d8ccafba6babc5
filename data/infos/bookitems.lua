-- What can be taken from the books' pages: the pressed flower on the ledger's second page, which
-- goes into the journal.
BookItems = {
  { Name = "ledger_flower", Book = "ledger", Page = 2, Action = "ADD_JOURNAL[flower]", Keyword = "found_flower",
    Cursor = "take" },
}
