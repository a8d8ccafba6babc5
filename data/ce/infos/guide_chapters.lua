-- The strategy guide's chapters, in the order of its table of contents.
GuideChapters = {
  { Name = "The Manor" },
  { Name = "The Tower" },
}
