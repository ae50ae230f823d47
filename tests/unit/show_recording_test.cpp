// The table's whole show over several hundred visits of random keys, held
// to the recording committed beside the tests: a change that only moves code
// must leave every page, its moment, every sound and every line said as it
// was. When a change of the show is meant, the test names the new figures
// for tests/fixtures/show_recording.txt; STICKWORTH_SHOW_LOG=FILE writes the
// recording itself, one entry a line, to compare two builds' with diff.
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/show_recording.h"
#include "table/table_state.h"

namespace stickworth::testing {
namespace {

constexpr int kVisits = 400;
constexpr std::uint32_t kSeed = 20270104u;

std::map<std::string, std::string> read_fixture() {
  std::ifstream in(std::string(STICKWORTH_SOURCE_DIR) + "/tests/fixtures/show_recording.txt");
  std::map<std::string, std::string> figures;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, value;
    words >> name >> value;
    figures[name] = value;
  }
  return figures;
}

TEST(ShowRecording, EveryPageSoundAndLineIsAsRecorded) {
  std::ofstream log_file;
  if (const char* path = std::getenv("STICKWORTH_SHOW_LOG")) log_file.open(path);
  const ShowRecording r = record_visits(kVisits, kSeed, log_file.is_open() ? &log_file : nullptr);

  // The visits really play: every kind of bet stood on the table at some
  // point, and the recording holds rolls, sounds and lines.
  for (int field = 0; field < kMoneyFields; ++field) {
    EXPECT_TRUE(r.bets_seen.count(std::to_string(field))) << "money field " << field;
  }
  EXPECT_TRUE(r.bets_seen.count("pass on the come-out"));
  EXPECT_TRUE(r.bets_seen.count("don't pass on the come-out"));
  EXPECT_GT(r.rolls, 2000);
  EXPECT_GT(r.sounds, 1000);
  EXPECT_GT(r.lines, 1000);

  std::ostringstream digest;
  digest << std::hex << r.digest;
  const std::map<std::string, std::string> want = read_fixture();
  const std::map<std::string, std::string> got = {
      {"digest", digest.str()},           {"entries", std::to_string(r.entries)},
      {"pages", std::to_string(r.pages)}, {"sounds", std::to_string(r.sounds)},
      {"lines", std::to_string(r.lines)}, {"rolls", std::to_string(r.rolls)},
  };
  std::string figures;
  for (const auto& [name, value] : got) figures += name + " " + value + "\n";
  EXPECT_EQ(want, got) << "the recording now reads:\n" << figures;
}

}  // namespace
}  // namespace stickworth::testing
