-- Page items of the books that change by keyword beyond their numbered pictures: none in the
-- ledger, whose pages are its numbered pictures.
BookPageItems = {}
