#include "platform/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/text_files.h"

#ifndef STICKWORTH_DATA_DIR
#define STICKWORTH_DATA_DIR "/usr/local/share/stickworth"
#endif
// The data directory as seen from the program's own: ../share/stickworth in
// the usual layout, ../share/games/stickworth in Debian's for games.
#ifndef STICKWORTH_DATA_FROM_PROGRAM
#define STICKWORTH_DATA_FROM_PROGRAM "../share/stickworth"
#endif

namespace stickworth {
namespace {

namespace fs = std::filesystem;
using Problem = DataFileSet::Problem;

bool is_plain_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

// Anything of that name counts, a directory or a device included: what
// stands in a file's place is reported, not silently stepped over.
bool is_there(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

Problem read_bounded(const fs::path& path, std::size_t max_bytes, std::string& bytes) {
  switch (read_plain_file(path, max_bytes, bytes)) {
    case PlainRead::kRead:
      return Problem::none;
    case PlainRead::kNotAFile:
      return Problem::not_a_file;
    case PlainRead::kTooLarge:
      return Problem::too_large;
    case PlainRead::kUnreadable:
      break;
  }
  return Problem::unreadable;
}

}  // namespace

std::vector<fs::path> data_file_directories() {
  std::vector<fs::path> directories{fs::path(".")};
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error && program.has_parent_path()) {
    directories.push_back(program.parent_path());
    directories.push_back(
        (program.parent_path() / STICKWORTH_DATA_FROM_PROGRAM).lexically_normal());
  }
  directories.emplace_back(STICKWORTH_DATA_DIR);
  return directories;
}

DataFileSet read_data_files_in(const std::vector<fs::path>& directories,
                               const std::vector<DataFileWanted>& files) {
  DataFileSet set;
  for (const DataFileWanted& file : files) {
    if (!is_plain_name(file.name)) {
      set.problem = Problem::missing;
      set.files = {file.name};
      return set;
    }
  }
  // Whatever is missing is named as missing from the first place that holds
  // any of the set: that is the copy the player is most likely to mend.
  std::vector<std::string> first_gaps;
  for (const fs::path& directory : directories) {
    std::vector<std::string> gaps;
    for (const DataFileWanted& file : files) {
      if (!is_there(directory / file.name)) gaps.push_back(file.name);
    }
    if (gaps.size() == files.size()) continue;
    if (!gaps.empty()) {
      if (first_gaps.empty()) first_gaps = std::move(gaps);
      continue;
    }
    for (const DataFileWanted& file : files) {
      std::string bytes;
      const Problem problem = read_bounded(directory / file.name, file.max_bytes, bytes);
      if (problem != Problem::none) {
        set.problem = problem;
        set.files = {file.name};
        set.contents.clear();
        return set;
      }
      set.contents.push_back(std::move(bytes));
    }
    return set;
  }
  set.problem = Problem::missing;
  if (first_gaps.empty()) {
    for (const DataFileWanted& file : files) first_gaps.push_back(file.name);
  }
  set.files = std::move(first_gaps);
  return set;
}

ScriptText read_strategy_script(const std::string& name) {
  // No strategy is anywhere near this long; a file that is has been named by mistake.
  constexpr std::size_t kMostScriptBytes = std::size_t{1} << 20;
  fs::path path(name);
  if (!is_there(path) && is_plain_name(name)) {
    for (const fs::path& directory : data_file_directories()) {
      if (is_there(directory / "strategies" / name)) {
        path = directory / "strategies" / name;
        break;
      }
    }
  }
  ScriptText script;
  std::string bytes;
  errno = 0;
  switch (read_bounded(path, kMostScriptBytes, bytes)) {
    case Problem::none:
      script.text = std::move(bytes);
      break;
    case Problem::not_a_file:
      script.problem = "not a plain file";
      break;
    case Problem::too_large:
      script.problem = "larger than a strategy can be (1 MB)";
      break;
    default:
      script.problem = errno != 0 ? std::strerror(errno) : "cannot be read";
      break;
  }
  return script;
}

}  // namespace stickworth
