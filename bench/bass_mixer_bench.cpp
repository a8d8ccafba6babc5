// Mixing cost of the audio library: 64 looping 44.1 kHz stereo channels, each resampled at its
// own rate, rendered for 10 seconds of output. The "cpu_fraction" counter is the CPU time spent
// as a fraction of the 10 seconds of sound it produced.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/bass/mixer.h"

namespace {

constexpr uint32_t kRate = 44100;
constexpr int kChannels = 64;
constexpr double kSeconds = 10.0;
constexpr size_t kDeviceBlock = 1024;

std::vector<uint8_t> StereoWav(uint32_t frames, double frequency) {
  std::vector<uint8_t> out(44 + frames * 4);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&out[at], &v, 2); };
  std::memcpy(&out[0], "RIFF", 4);
  put32(4, 36 + frames * 4);
  std::memcpy(&out[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, 2);
  put32(24, kRate);
  put32(28, kRate * 4);
  put16(32, 4);
  put16(34, 16);
  std::memcpy(&out[36], "data", 4);
  put32(40, frames * 4);
  for (uint32_t i = 0; i < frames * 2; ++i) {
    const auto v = static_cast<int16_t>(8000 * std::sin(2.0 * M_PI * frequency * (i / 2) / kRate));
    put16(44 + i * 2, static_cast<uint16_t>(v));
  }
  return out;
}

void BM_Mix64ResampledChannels(benchmark::State& state) {
  bass::Mixer mixer(kRate);
  const std::vector<uint8_t> wav = StereoWav(kRate, 440.0);
  const bass::Handle sample = mixer.SampleLoad(wav.data(), static_cast<uint32_t>(wav.size()), kChannels, bass::kSampleLoop);
  for (int i = 0; i < kChannels; ++i) {
    const bass::Handle channel = mixer.SampleGetChannel(sample, true);
    mixer.ChannelSetAttribute(channel, bass::kAttribFreq, kRate * (0.75f + 0.01f * i));
    mixer.ChannelSetAttribute(channel, bass::kAttribVol, 0.2f);
    mixer.ChannelPlay(channel, true);
  }
  std::vector<float> out(kDeviceBlock * 2);
  const auto frames = static_cast<size_t>(kSeconds * kRate);
  for (auto _ : state) {
    for (size_t done = 0; done < frames; done += kDeviceBlock) mixer.Render(out.data(), kDeviceBlock);
    benchmark::DoNotOptimize(out.data());
  }
  // Inverted rate: CPU seconds per iteration divided by the seconds of sound per iteration.
  state.counters["cpu_fraction"] = benchmark::Counter(
      kSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix64ResampledChannels)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
