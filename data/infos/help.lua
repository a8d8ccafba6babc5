-- The help screen's pages, in order: a title, its text and a picture.
Help = {
  { Title = "HELP_ITEMS_TITLE", Text = "HELP_ITEMS_TEXT", Image = "ui_img/items/icon_coin_lg.png" },
  { Title = "HELP_INVENTORY_TITLE", Text = "HELP_INVENTORY_TEXT", Image = "ui_img/items/icon_key_lg.png" },
  { Title = "HELP_HINTS_TITLE", Text = "HELP_HINTS_TEXT", Image = "ui_img/help_hints.png" },
}
