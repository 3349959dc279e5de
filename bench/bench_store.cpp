// One durable preference write (temporary file, fsync, rename, folder fsync) on the
// filesystem of the temporary folder, or of $BENCH_STORE_DIR when set.
#include <benchmark/benchmark.h>
#include <sys/vfs.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/store/PreferenceStore.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

std::string filesystem_name(const fs::path& dir) {
  struct statfs info {};
  if (::statfs(dir.c_str(), &info) != 0) return "unknown";
  switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53: return "ext4";
    case 0x01021994: return "tmpfs";
    case 0x794C7630: return "overlayfs";
    case 0x9123683E: return "btrfs";
    case 0x58465342: return "xfs";
    default:
      return "fs type 0x" + [&] {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lx", static_cast<unsigned long>(info.f_type));
        return std::string(buf);
      }();
  }
}

fs::path bench_dir() {
  const char* chosen = std::getenv("BENCH_STORE_DIR");
  fs::path base = chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path();
  std::string pattern = (base / "bench-store-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// state.range(0): keys already in the store (the game holds about 25).
void BM_DurableWrite(benchmark::State& state) {
  const fs::path dir = bench_dir();
  if (dir.empty()) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  {
    Log log;
    PreferenceStore store(dir / "preferences", log);
    for (int i = 0; i < state.range(0); ++i)
      store.set_string("Game" + std::to_string(i) + "Url", "https://example.org/games/" + std::to_string(i));
    int value = 0;
    for (auto _ : state) store.set_int("coincollected", ++value);  // a change every time, so a real write
    if (!log.lines().empty()) state.SkipWithError(log.lines().front().text.c_str());
  }
  state.SetLabel(filesystem_name(dir));
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_DurableWrite)->Arg(0)->Arg(25)->Unit(benchmark::kMicrosecond);

// A set with the value already stored: no disk work at all.
void BM_UnchangedWrite(benchmark::State& state) {
  const fs::path dir = bench_dir();
  Log log;
  PreferenceStore store(dir / "preferences", log);
  store.set_int("Sel1", 1);
  for (auto _ : state) store.set_int("Sel1", 1);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_UnchangedWrite)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
