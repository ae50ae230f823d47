// The account of a finished visit: the lines it leaves on the terminal, the
// line it adds to the ledger of visits, and the ledger read back as a table.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"

namespace stickworth {

struct VisitRecord {
  std::string when;  // local date and time the visit ended, "2026-12-18 17:29:30"
  int seed = 0;
  int rolls = 0;
  float wagered = 0;
  float won = 0;
  float lost = 0;
  float net = 0;            // what the player leaves with, less what they came with
  float taken_home = 0;     // the bankroll the player leaves with
  float left_on_table = 0;  // bets still lying there when the player walked away
  long minutes = 0;         // whole minutes at the table
  bool broke = false;       // the money ran out; otherwise the player walked away
};

// The record of the visit that has just ended in g (`when` left empty).
VisitRecord record_of_visit(const Game& g);

// One or two lines for the terminal once the visit is over; the second says
// why the ledger could not be written, when that was tried and failed.
std::string visit_summary(const VisitRecord& visit,
                          const std::optional<std::string>& ledger_problem = std::nullopt);

// The same for the line mode: three lines, none longer than 80 columns, the
// net said as "up", "down" or "even".
std::string spoken_visit_summary(const VisitRecord& visit,
                                 const std::optional<std::string>& ledger_problem = std::nullopt);

// The ledger keeps one visit a line, its fields separated by tabs: when,
// seed, rolls, wagered, won, lost, net, and how it ended.
std::string ledger_line(const VisitRecord& visit);  // ends with a line end

// A session of the dealer's school as the ledger keeps it: when, "school",
// the seed, then its score, each drill kind answered as "place 5/6 3.1s".
std::string school_ledger_line(std::string_view when, int seed,
                               std::string_view score);  // ends with a line end

// One kind's score of a school session as the ledger holds it.
struct SchoolMark {
  std::string_view kind;  // within the line it was read from
  int right = 0;
  int answered = 0;
  double median_seconds = 0;
};
// The marks of a school line; nothing for a line that is not one.
std::optional<std::vector<SchoolMark>> parse_school_line(std::string_view line);

// A visit as the ledger holds it, its amounts exactly, in whole cents.
struct LedgerVisit {
  std::string_view when;  // within the line it was read from
  int seed = 0;
  int rolls = 0;
  long long wagered = 0;
  long long won = 0;
  long long lost = 0;
  long long net = 0;
  bool broke = false;
};
// Nothing for a line that is not one the game could have written. A line
// end of CR LF is taken as the line end it stands for.
std::optional<LedgerVisit> parse_ledger_line(std::string_view line);

// Far longer than any line the game writes: a longer one is damaged.
constexpr std::size_t kLongestLedgerLine = 256;

// The lifetime totals and the last ten visits, kept as the ledger's lines
// go by, so a ledger of any size is read in the same small memory. A line
// whose figures would take a total past what it can hold is damaged, so the
// totals are always exact.
class VisitHistory {
 public:
  // The next line of the ledger; nothing for one too long to be a visit.
  void add(std::optional<std::string_view> line);
  // The totals, the last ten visits as a table, the school's progress by
  // drill, and how many damaged lines were passed over.
  std::string table() const;

 private:
  // A drill kind over the school sessions: its first and its last marks,
  // and all its answers.
  struct SchoolProgress {
    std::string kind;
    int sessions = 0;
    long long right = 0;
    long long answered = 0;
    SchoolMark first;
    SchoolMark last;
  };
  bool add_school_line(std::string_view line);
  std::string school_table() const;
  std::vector<SchoolProgress> school_;
  long long school_sessions_ = 0;

  static constexpr std::size_t kShown = 10;
  struct Totals {
    long long visits = 0;
    long long broke = 0;
    long long rolls = 0;
    long long wagered = 0;  // cents, as the three below
    long long won = 0;
    long long lost = 0;
    long long net = 0;
  };
  struct Shown {
    std::string when;
    LedgerVisit visit;  // its `when` is not kept: the line is gone
  };
  Totals totals_;
  long long damaged_ = 0;
  std::array<Shown, kShown> last_{};  // a ring: the latest at (next_ + kShown - 1) % kShown
  std::size_t next_ = 0;
};

// The history of a whole ledger's text at once.
std::string history_table(std::string_view ledger_text);

}  // namespace stickworth
