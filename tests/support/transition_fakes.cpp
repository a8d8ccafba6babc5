/*
 * Each call on a fake grid appends one line of text to a list owned by the test, which can then
 * compare the whole sequence. The maker and its grids share that list through a raw pointer, so it
 * must outlive both.
 */
#include "tests/support/transition_fakes.h"

#include "core/string_utils.h"

namespace {

// Fixed decimals keep expected lines stable: 0.5 is written as "0.500".
std::string Number(float value) { return FormatString("%.3f", static_cast<double>(value)); }

}  // namespace

void FakeSwirlGrid::SetDuration(float seconds) { calls_->push_back("duration " + Number(seconds)); }

void FakeSwirlGrid::SetReversed(bool on) { calls_->push_back(on ? "reversed 1" : "reversed 0"); }

void FakeSwirlGrid::Update(float dt) { calls_->push_back("grid update " + Number(dt)); }

void FakeSwirlGrid::SetColour(const Vec4& value) {
  colour = value;
  calls_->push_back("colour " + Number(value.x) + " " + Number(value.y) + " " + Number(value.z) + " " +
                    Number(value.w));
}

// The lower texture corner is left out of the line, so a wrong one goes unnoticed by the test.
void FakeSwirlGrid::SetTexture(ImageCache* cache, const Vec2&, const Vec2& uvMax) {
  texture = cache;
  calls_->push_back("texture " + Number(uvMax.x) + " " + Number(uvMax.y));
}

void FakeSwirlGrid::Render(const Vec2& offset, float scale) {
  calls_->push_back("render " + Number(offset.x) + " " + Number(offset.y) + " " + Number(scale));
}

ScopedSwirlGridMaker::ScopedSwirlGridMaker(std::vector<std::string>* calls) {
  gameflow::SetSwirlGridMaker([calls](int columns, int rows, float angle) {
    calls->push_back("grid " + std::to_string(columns) + "x" + std::to_string(rows) + " " + Number(angle));
    return std::make_unique<FakeSwirlGrid>(calls);
  });
}

// Replaces the lambda holding the list's pointer; a maker installed earlier is not put back.
ScopedSwirlGridMaker::~ScopedSwirlGridMaker() { gameflow::SetSwirlGridMaker(nullptr); }
