// Finding and reading the game's data files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/platform.h"

namespace stickworth {

// The places the game looks for its data files, in order: the current
// directory, the directory of the running program, the data directory where
// the install's layout puts it from there (an installed tree moved or
// unpacked elsewhere as a whole), and the directory the game was installed
// with.
std::vector<std::filesystem::path> data_file_directories();

// Reads the set from the first of the directories that holds every file of
// it; a directory holding only some of them is passed over. Only plain names
// are looked for, so the game can only ever read its own files.
DataFileSet read_data_files_in(const std::vector<std::filesystem::path>& directories,
                               const std::vector<DataFileWanted>& files);

// A strategy script read whole, or why not: from the path as given, or,
// for a plain name that is not there, from the strategies folder of the
// data directories, where the examples are installed.
struct ScriptText {
  std::optional<std::string> text;
  std::string problem;  // "No such file or directory", ...
};
ScriptText read_strategy_script(const std::string& name);

}  // namespace stickworth
