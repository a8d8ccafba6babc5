-- The sample game's goals: find the letter in the study, reach the tower, and there ring the
-- bell, which begins the second chapter; then balance the study's scale for its key and set the
-- tower bell's clockwork with it, which ends the game. After the end nothing more is asked: the
-- epilogue, which plays chapter two again over the finished game, tells the player so.
Goals = {
  { Name = "find_letter", GroupName = "manor", CheckpointStart = "ch1_arrived",
    CheckpointDone = "ch1_letter" },
  { Name = "reach_tower", GroupName = "manor", CheckpointStart = "ch1_letter",
    CheckpointDone = "ch1_tower" },
  { Name = "ring_bell", GroupName = "tower", CheckpointStart = "ch1_tower",
    CheckpointDone = "ch2_begun" },
  { Name = "balance_scales", GroupName = "manor", CheckpointStart = "ch2_begun",
    CheckpointDone = "ch2_key" },
  { Name = "set_clockwork", GroupName = "tower", CheckpointStart = "ch2_key",
    CheckpointDone = "ch2_end" },
  { Name = "roam_manor", GroupName = "manor", CheckpointStart = "ch2_end" },
}
