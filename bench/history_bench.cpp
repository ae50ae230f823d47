// How fast --history reads a ledger: its lines totalled in memory, and a
// ledger file read from the disk's cache through the same reader.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "extras/visit_record.h"
#include "platform/visit_ledger.h"

namespace stickworth {
namespace {

namespace fs = std::filesystem;

// A thousand lines of the kinds a ledger holds: whole dollars and cents,
// both endings, seeds and rolls of every length.
std::string thousand_lines() {
  std::string text;
  for (int i = 0; i < 1000; ++i) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "2026-%02d-%02d %02d:%02d:%02d\t%d\t%d\t%d\t%d.50\t%d\t-%d.50\t%s\n", i % 12 + 1,
                  i % 28 + 1, i % 24, i % 60, (i * 7) % 60, 1 + i * 2147, i % 300, (i * 37) % 5000,
                  i % 700, (i * 13) % 500, i % 90, i % 3 == 0 ? "broke" : "walked away");
    text += line;
  }
  return text;
}

void BM_HistoryOfLines(benchmark::State& state) {
  const std::string text = thousand_lines();
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.emplace_back(text.data() + at, end - at);
    at = end + 1;
  }
  for (auto _ : state) {
    VisitHistory history;
    for (const std::string_view line : lines) history.add(line);
    benchmark::DoNotOptimize(history);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(BM_HistoryOfLines);

// A 64 MB ledger, read whole each time (from the page cache after the first).
void BM_ReadLedgerFile(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "stickworth_bench_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const fs::path file = fs::path(pattern) / "visits.tsv";
  const std::string block = thousand_lines();
  std::size_t size = 0;
  {
    std::ofstream out(file, std::ios::binary);
    for (; size < (64u << 20); size += block.size()) out << block;
  }
  for (auto _ : state) {
    VisitHistory history;
    read_ledger(file, kLongestLedgerLine,
                [&](std::optional<std::string_view> line) { history.add(line); });
    benchmark::DoNotOptimize(history);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  fs::remove_all(pattern);
}
BENCHMARK(BM_ReadLedgerFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stickworth
