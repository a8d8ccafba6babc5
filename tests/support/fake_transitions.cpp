/*
 * Answers slot lookups from a map the test fills, and swaps in an effect that logs one text line
 * when started. Each effect writes through a pointer into the list of the registration that made
 * it.
 */
#include "tests/support/fake_transitions.h"

#include "core/string_utils.h"
#include "hom/data/item_data.h"
#include "hom/data/room_presentation_data.h"

bool SlotPositionInventory::GetEntrySlotPosition(Vec2& position, const INVENTORY_ENTRY* entry, hom::IconAnchor,
                                                 Vec2*) {
  // On either false return the position is left untouched; the last output parameter is never
  // written.
  if (!entry || !entry->item) return false;
  const auto it = slots.find(entry->item->Name);
  if (it == slots.end()) return false;
  position = it->second;
  return true;
}

namespace {

// An effect that keeps what it was made with when it starts, and then does nothing.
class RecordedEffect : public hom::HOMEffect {
 public:
  RecordedEffect(const hom::EffectInfo* record, std::vector<std::string>* made) : HOMEffect(record), made_(made) {}
  void Start() override {
    // The base start runs first, so the line shows position, size and parameters as they stand
    // after it.
    HOMEffect::Start();
    const hom::EffectInfo* record = GetRecord();
    made_->push_back(FormatString("%s %s %.3f at %.3f %.3f size %.3f %.3f params %s", record->Name.c_str(),
                                  record->Type.c_str(), record->Duration, GetPosition().x, GetPosition().y,
                                  GetSize().x, GetSize().y, GetParams().c_str()));
  }
  void Render(Vec2, float) override {}

 private:
  // Not owned: an effect must not start once its RecordingShatterKind is gone.
  std::vector<std::string>* made_;
};

}  // namespace

RecordingShatterKind::RecordingShatterKind() {
  hom::HOMEffectFactory::Instance().Register(
      "shatter", [this](const hom::EffectInfo* record) { return std::make_unique<RecordedEffect>(record, &made); },
      hom::HOMEffectFactory::Present::kReplace);
}

RecordingShatterKind::~RecordingShatterKind() { hom::HOMEffectFactory::Instance().Reset(); }
