// The ledger of visits on disk: where it lives, a line appended to it, and
// its text read back. Nothing here ever stops a visit: failures come back
// as one line saying what went wrong.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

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
// Returns what went wrong.
std::optional<std::string> append_to_ledger(const std::filesystem::path& file,
                                            const std::string& line);

struct LedgerText {
  enum class State { read, missing, unreadable };
  State state = State::missing;
  std::string text;     // the whole file, when read
  std::string problem;  // why it could not be read
};
LedgerText read_ledger(const std::filesystem::path& file);

// The local date and time now, "2026-12-18 17:29:30".
std::string local_date_and_time();

}  // namespace stickworth
