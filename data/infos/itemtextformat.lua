-- The sample game's text-item formats: none yet, so its text items keep the text element's defaults.
ItemTextFormat = {}
