-- The strategy guide's pictures by set; the sample's pages show none yet.
GuideImages = {
}
