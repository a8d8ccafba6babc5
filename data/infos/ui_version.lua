-- Widgets that differ between editions, by panel; the sample game has one edition.
UIVersion = {}
