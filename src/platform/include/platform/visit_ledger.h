// The ledger of visits on disk: where it lives, a line appended to it, and
// its lines read back. Nothing here ever stops a visit: failures come back
// as one line saying what went wrong.
//
// The file is taken only as a plain file in a directory of the player's own
// that nobody else can write: a pipe, a device, a symbolic link or a
// directory in its place is named, never written to, read or followed, so
// another user cannot point the game's writes at a file of the player's;
// nor is a link in the directory's own place followed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace stickworth {

// $XDG_STATE_HOME/stickworth/visits.tsv, or ~/.local/state/stickworth/visits.tsv
// when XDG_STATE_HOME is unset, empty or not an absolute path; nothing when
// there is no home either.
std::optional<std::filesystem::path> ledger_path(const std::optional<std::string>& xdg_state_home,
                                                 const std::optional<std::string>& home);
// The same, from this program's environment.
std::optional<std::filesystem::path> ledger_path();

// Appends the line (which ends with a line end) in a single write to a file
// opened for appending, so a line is never split or mixed with another
// program's; the missing directories are made, readable by the owner only.
// A last line left without its end gets one first, under a lock that every
// game appending takes, so two games finishing together cannot both add it;
// a write the disk cuts short is taken back off under the same lock.
// Returns what went wrong.
std::optional<std::string> append_to_ledger(const std::filesystem::path& file,
                                            const std::string& line);

struct LedgerReading {
  enum class State { read, missing, unreadable };
  State state = State::missing;
  std::string problem;  // why it could not be read
};

// Hands each line of the file to `line` in order, without its line end, a
// buffer at a time, so the file is never held whole. A line longer than
// longest_line bytes is handed on as nothing: it cannot be one of the
// game's. Only what the file held when it was opened is read.
LedgerReading read_ledger(const std::filesystem::path& file, std::size_t longest_line,
                          const std::function<void(std::optional<std::string_view>)>& line);

// The local date and time now, "2026-12-18 17:29:30".
std::string local_date_and_time();

}  // namespace stickworth
