-- The sample game's books: the ledger on the study's lectern. Three pages; a click on its right
-- half turns forward, on its left half back, with the page-turn effect "book". It keeps its page
-- in the player's profile. Its page item "ledger_page" shows "ledger_page001" to "…003", and the
-- flower's page "ledger_page002_empty" once the flower is taken.
Book = {
  { Name = "ledger", FlipFX = "book", Duration = 0.8, PageCount = 3, StartPage = 1, SaveStatus = true,
    FlipSound = "page_turn", NextCursor = "take", PrevCursor = "take", ItemList = "ledger_page[ledger_page]" },
}
