// Reading every entry of an archive (1,000 small entries and one of 20 MB) against plain zlib
// inflation of the same stored bytes held in memory.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/archive.h"
#include "core/archive_writer.h"
#include "core/vfs.h"

namespace {

// Text-like bytes that deflate about as well as data files do.
std::string MakeContents(std::mt19937& random, size_t size) {
  static const char* const kWords[] = {"texture", "alpha", "{", "}", "x = ", "0.25", "room_",
                                       "item", ",\n", "\"name\"", "12", "true", "sprite", " "};
  std::string text;
  // The loop overshoots by at most 7 bytes (a seven-letter word and one extra letter added at size
  // - 1), so 16 spare bytes rule out a reallocation.
  text.reserve(size + 16);
  while (text.size() < size) {
    text += kWords[random() % (sizeof(kWords) / sizeof(kWords[0]))];
    if (random() % 7 == 0) text += static_cast<char>('a' + random() % 26);
  }
  text.resize(size);
  return text;
}

// Builds the test data once: an archive on disk for the reader and separately deflated copies in
// memory for the baseline. The vectors run in parallel, so one index means the same entry in each.
struct Fixture {
  std::string path;
  std::vector<std::string> names;
  std::vector<uint32_t> hashes;
  // The stored (deflated) bytes of each entry and its inflated size, for the raw baseline.
  std::vector<std::string> stored;
  std::vector<uint32_t> sizes;
  // Sum of the inflated sizes, the figure both benchmarks base their throughput on.
  uint64_t totalBytes = 0;

  Fixture() {
    // A writable array, since mkdtemp replaces the X's in place.
    char folder[] = "/tmp/archive_bench_XXXXXX";
    path = std::string(::mkdtemp(folder)) + "/bench.arc";
    // The fixed seed gives the same sizes and contents on every run.
    std::mt19937 random(7);
    vfs::ArchiveWriter writer;
    // Runs 1,001 times: indexes 0 to 999 make entries of 512 to 8,703 bytes, and index 1000 the
    // one of 20,971,520.
    for (int i = 0; i <= 1000; ++i) {
      const size_t size = i == 1000 ? 20u << 20 : 512 + random() % 8192;
      const std::string contents = MakeContents(random, size);
      const std::string name = i == 1000 ? "big/movie.bin" : "data/file" + std::to_string(i) + ".lua";
      writer.AddFile(name, contents.data(), static_cast<uint32_t>(contents.size()));
      names.push_back(name);
      sizes.push_back(static_cast<uint32_t>(contents.size()));
      totalBytes += contents.size();
      // compressBound gives the worst-case size; compress then overwrites length with the size
      // actually used, and the string is cut to it.
      uLongf length = ::compressBound(contents.size());
      std::string deflated(length, '\0');
      ::compress(reinterpret_cast<Bytef*>(&deflated[0]), &length,
                 reinterpret_cast<const Bytef*>(contents.data()), contents.size());
      deflated.resize(length);
      stored.push_back(deflated);
    }
    writer.Write(path);
    vfs::Archive archive;
    archive.Open(path);
    // Hashes come from the reopened archive, so it must be written first.
    for (const std::string& name : names) hashes.push_back(archive.HashOf(name));
  }
  // rmdir removes only an empty folder, so the archive file goes first.
  ~Fixture() {
    const std::string folder = path.substr(0, path.rfind('/'));
    ::unlink(path.c_str());
    ::rmdir(folder.c_str());
  }
};

// Built on the first call and shared by both benchmarks, which call it before their timed loops,
// so the set-up isn't measured.
Fixture& GetFixture() {
  static Fixture fixture;
  return fixture;
}

// The archive is opened anew in each iteration, so the time includes opening as well as reading
// and inflating.
void BM_ArchiveReadAllEntries(benchmark::State& state) {
  Fixture& fixture = GetFixture();
  for (auto _ : state) {
    vfs::Archive archive;
    if (archive.Open(fixture.path) != vfs::ArchiveOpenResult::kOpened) state.SkipWithError("archive did not open");
    for (uint32_t hash : fixture.hashes) {
      vfs::FileData data;
      if (!archive.ReadEntry(hash, data)) state.SkipWithError("entry did not read");
      benchmark::DoNotOptimize(data.data);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.totalBytes));
}
// Wall-clock time sets the rate, so waiting on the file counts too.
BENCHMARK(BM_ArchiveReadAllEntries)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawInflateSameBytes(benchmark::State& state) {
  Fixture& fixture = GetFixture();
  for (auto _ : state) {
    for (size_t i = 0; i < fixture.stored.size(); ++i) {
      // Allocated per entry inside the timed loop, so the baseline bears that cost as well.
      std::unique_ptr<uint8_t[]> out(new uint8_t[fixture.sizes[i]]);
      // Holds the buffer's capacity on entry and the inflated size on return, hence set afresh for
      // each entry.
      uLongf length = fixture.sizes[i];
      ::uncompress(out.get(), &length, reinterpret_cast<const Bytef*>(fixture.stored[i].data()),
                   fixture.stored[i].size());
      benchmark::DoNotOptimize(out.get());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.totalBytes));
}
BENCHMARK(BM_RawInflateSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
