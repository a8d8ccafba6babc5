-- The sample game's goals: find the letter in the study, then reach the tower (both before any
-- chapter has begun); in the second chapter, ring the bell.
Goals = {
  { Name = "find_letter", GroupName = "manor", CheckpointStart = "ch1_arrived",
    CheckpointDone = "ch1_letter" },
  { Name = "reach_tower", GroupName = "manor", CheckpointStart = "ch1_letter",
    CheckpointDone = "ch1_tower" },
  { Name = "ring_bell", GroupName = "tower", Chapter = "ch2", CheckpointStart = "ch1_tower",
    CheckpointDone = "ch2_begun" },
}
