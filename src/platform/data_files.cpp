#include "platform/data_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#ifndef STICKWORTH_DATA_DIR
#define STICKWORTH_DATA_DIR "/usr/local/share/stickworth"
#endif

namespace stickworth {
namespace {

namespace fs = std::filesystem;

bool is_plain_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

std::optional<std::string> read_regular_file(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::vector<fs::path> search_directories() {
  std::vector<fs::path> directories{fs::path(".")};
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error && program.has_parent_path()) {
    directories.push_back(program.parent_path());
    // An installed tree moved as a whole keeps its files in ../share/stickworth.
    directories.push_back(program.parent_path().parent_path() / "share" / "stickworth");
  }
  directories.emplace_back(STICKWORTH_DATA_DIR);
  return directories;
}

}  // namespace

std::optional<std::string> read_game_data_file(const std::string& name) {
  if (!is_plain_name(name)) return std::nullopt;
  // A file that is there but cannot be read does not hide a good copy
  // further down the list.
  for (const fs::path& directory : search_directories()) {
    if (auto bytes = read_regular_file(directory / name)) return bytes;
  }
  return std::nullopt;
}

}  // namespace stickworth
