// A shard of a run as a file, and the whole run merged from its shards.
// The file is JSON a person can read: the run's settings, the program's
// version, which shard it is, and every sum the report needs, exactly
// (money in cents and counts as integers, the final bankrolls as a count
// for each amount), closed by a SHA-256 of all that comes before it. Sums
// of integers do not depend on their order, so the merge of a run's shards,
// taken in any order, is the run done in one command to the last digit.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "simulator/simulation.h"

namespace stickworth {

// The shard file of a run of one shard (RunSettings::shard_index of
// shard_count).
std::string shard_text(const RunResult& shard);

struct ShardFile {
  std::string name;  // as the command line gave it, for the messages
  std::string text;
};

struct MergedRun {
  RunResult result;
  // Why the files do not make one whole run, in one line naming them.
  std::optional<std::string> error;
};

// One shard file's text as read, or why it could not be read (a line
// naming the file).
struct ShardText {
  std::optional<std::string> text;
  std::string problem;
};
using ShardReader = std::function<ShardText(const std::string& name)>;

// The whole run from all its shards, in any order: each file read by read
// in turn, its sums added and its text let go before the next is read, so
// a merge holds one shard and the run's sums, however many files there are.
MergedRun merge_shards(const std::vector<std::string>& names, const ShardReader& read);
// The same, from files already read.
MergedRun merge_shards(const std::vector<ShardFile>& files);

}  // namespace stickworth
