-- The steward fades in at his place when a dialog starts and fades out when it ends.
DialogAnim = {
  { Name = "steward", Enter = "fadein", Leave = "fadeout" },
}
