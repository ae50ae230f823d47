// Finding and reading the game's four data files.
#pragma once

#include <optional>
#include <string>

namespace stickworth {

// The whole content of the data file called name, or nothing when it is in
// none of the places the game looks: the current directory first, then the
// directory of the running program, then the directory the game was
// installed with. A name with a directory part is refused, so the game can
// only ever read its own files.
std::optional<std::string> read_game_data_file(const std::string& name);

}  // namespace stickworth
