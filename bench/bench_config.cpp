// The promotion document's splitter on a document at the size cap (256 KB).
#include <benchmark/benchmark.h>

#include <string>

#include "promo/config/PropertyList.hpp"

namespace {

// bytes is a floor: whole entries are added until it is reached, then the closing tags, so the
// text ends slightly past it. Numbered keys keep the entries distinct.
std::string document(size_t bytes) {
  std::string doc = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n";
  for (int n = 0; doc.size() < bytes; ++n) {
    doc += "\t<key>Key" + std::to_string(n) + "Url</key>\n";
    doc += "\t<string>https://games.example/app?id=" + std::to_string(n) + "&amp;ref=metro</string>\n";
  }
  return doc + "</dict>\n</plist>\n";
}

void BM_SplitCapSizedDocument(benchmark::State& state) {
  const std::string doc = document(256 * 1024);
  for (auto _ : state) {
    auto map = manipulateXMLString(doc);
    benchmark::DoNotOptimize(map);
  }
  // Throughput is based on the real document length, not the requested 256 * 1024.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(doc.size()));
}
BENCHMARK(BM_SplitCapSizedDocument)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
