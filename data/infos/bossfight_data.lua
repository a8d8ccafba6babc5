-- The boss fights: a record names the mini-game it belongs to (Name), the rule that fights there
-- (Type: "invalidator", "invalidate_pair", "infectbomb" or "triggerswap"), an optional effect
-- image put on each item the rule spoils (TriggerEffect), the rule's parameters (Params: "Value"
-- and "TriggerC" for "infectbomb") and the seconds between two actions (Duration, 5 when left
-- out). The sample game has no boss fights.
BossfightData = {
}
