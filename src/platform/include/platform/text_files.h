// Whole text files for the simulator: a shard file or the figures written to
// the file --output names, and shard files read back for --merge. Failures
// come back as one line naming the file and the system's reason.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace stickworth {

// A plain file read whole, opened without waiting for a pipe's other end
// and refused before it is read when it holds more than most_bytes: a pipe,
// a device or a file far larger than any the program wrote cannot hold it
// or fill its memory.
enum class PlainRead { kRead, kUnreadable, kNotAFile, kTooLarge };
// On kUnreadable errno says why.
PlainRead read_plain_file(const std::filesystem::path& path, std::size_t most_bytes,
                          std::string& bytes);

struct FileText {
  std::optional<std::string> text;  // the whole file, when it could be read
  std::string problem;              // "a.json: No such file or directory"
};
FileText read_text_file(const std::string& path, std::size_t most_bytes);

// Why path may not be written over: what stands there is not a plain file
// (a link, a pipe, a device, a socket, a directory), which is left as it
// is. Nothing when path is free or a plain file.
std::optional<std::string> unfit_for_output(const std::string& path);

struct WriteProblem {
  std::string line;      // "out.json: No space left on device"
  bool refused = false;  // path was unfit for output; nothing was changed
};
// Writes text to a new file of its own in path's directory, made so that
// nothing already there (a link planted by another user) is ever written
// through, and renames it to path once it is whole, so a reader never finds
// half of it; a plain file replaced keeps its mode and owner.
std::optional<WriteProblem> write_text_file(const std::string& path, const std::string& text);

}  // namespace stickworth
