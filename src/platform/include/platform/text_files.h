// Whole text files for the simulator: a shard file or the figures written to
// the file --output names, and shard files read back for --merge. Failures
// come back as one line naming the file and the system's reason.
#pragma once

#include <optional>
#include <string>

namespace stickworth {

struct FileText {
  std::optional<std::string> text;  // the whole file, when it could be read
  std::string problem;              // "a.json: No such file or directory"
};
FileText read_text_file(const std::string& path);

// Writes text to a file beside path and renames it to path, so a reader
// never finds half of it; returns what went wrong.
std::optional<std::string> write_text_file(const std::string& path, const std::string& text);

}  // namespace stickworth
