-- Per-language fonts and text scales of named widgets; English needs none.
UILocalization = {}
