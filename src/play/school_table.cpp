#include "play/school_table.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "display/bet_markers.h"
#include "display/dice_display.h"
#include "display/felt.h"
#include "display/felt_areas.h"
#include "extras/help_files.h"
#include "game/console.h"
#include "game/initial_state.h"
#include "game/messages.h"
#include "game/words.h"
#include "table/bet_name.h"

namespace stickworth {

namespace {

// The school's page of help. The help file's topics are the menu's and the
// amount field's, so the school keeps its own page beside its own keys.
constexpr std::string_view kSchoolHelp =
    "  THE DEALER'S SCHOOL  -  paying bets the way a dealer does\n"
    "\n"
    "  Each layout is dealt on the felt with a point on, and the dice are thrown.\n"
    "  For every bet the roll wins, in the order the table pays it, type what it\n"
    "  pays beyond its stake and press Enter: \"Place 6, $30 pays? $\" wants 35.\n"
    "  The mixed drill asks the whole payout of the roll at once.  The roll\n"
    "  drill asks each bet in turn: w if it wins, l if it loses, s if it stays.\n"
    "\n"
    "    0 to 9, . and $ ... the amount;  w, l, s ... in the roll drill\n"
    "    Backspace ......... takes back the last character\n"
    "    Esc ............... on an empty field: ends the session, shows the score\n"
    "    ? ................. on an empty field: this help\n"
    "\n"
    "  A right answer is told with its time.  A wrong one is told with the\n"
    "  working, such as \"Place 6, $30: five units of $6 at 7 to 6, $35\", and the\n"
    "  layout comes back two layouts later, until you pay it right.  With an\n"
    "  answer time set, an answer slower than that counts as a miss too.\n"
    "\n"
    "  Drills: place, odds-taken, odds-laid, props (the field and the one-roll\n"
    "  bets), hardways, mixed and roll.  The unit level deals a few units of\n"
    "  each bet; the mixed level the odd amounts players bring.  The score page\n"
    "  gives each drill's right answers and median time, and the slowest.";

void show_school_help(Game& g) {
  open_help_page(g);
  show_text(g, 1, 1, kSchoolHelp, colour::kPlain, Said::kRows);
  close_help_page(g);
}
// An answer takes at most this many characters: "$1234.50", "stays".
constexpr std::size_t kMostTyped = 8;

// The answer as typed, or nothing when the player left the school (Esc on
// the empty field).
struct Typed {
  bool left = false;
  std::string text;
  Millis at{0};  // when Enter was typed
};

bool fits(char c, bool fate) {
  if (fate) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return (c >= '0' && c <= '9') || c == '.' || c == '$';
}

// The question on the prompt row and its field, edited as the wager field
// is: characters that fit the answer, Backspace, Enter; Esc on the empty
// field leaves, '?' on it shows the school's help.
Typed read_answer(Game& g, const std::string& question, bool fate) {
  constexpr int row = screen_row::kPrompt;
  clear_notice_row(g);
  show_text(g, row, 1, question, colour::kQuestion, Said::kQuestion);
  int col = 1 + static_cast<int>(question.size());
  std::string typed;
  for (;;) {
    locate(g, row, col);
    const Key key = next_key(g);
    if (key == key::kEnter && !typed.empty()) {
      end_answer(g);
      return {.left = false, .text = typed, .at = g.io.key_arrived()};
    }
    if (key == key::kEsc && typed.empty()) {
      end_answer(g);
      return {.left = true, .text = "", .at = Millis{0}};
    }
    if (key == key::kBackspace && !typed.empty()) {
      typed.pop_back();
      --col;
      take_back_typed(g, row, col, colour::kQuestion, question, typed);
      continue;
    }
    if (key == '?' && typed.empty()) {
      show_school_help(g);
      show_text(g, row, 1, question, colour::kQuestion, Said::kQuestion);
      continue;
    }
    const char c = key.is_extended() || key.is_click() ? '\0' : key.character();
    if (c != '\0' && fits(c, fate) && typed.size() < kMostTyped) {
      show_text(g, row, col, std::string(1, c), colour::kQuestion, Said::kTyped);
      typed += c;
      ++col;
    } else {
      tone(g, 800, 5);  // the wager field's refusal
    }
  }
}

std::string header_line(const DrillSession& session) {
  const DrillQuestion& q = session.question();
  const std::string layout = session.asked_again()
                                 ? "again"
                                 : "layout " + std::to_string(session.layouts_dealt()) + " of " +
                                       std::to_string(session.settings().layouts);
  std::string line = std::string(drill_title(q.kind)) + ", " + layout + ": point " +
                     std::to_string(q.layout.point) + ", rolled " +
                     std::to_string(q.layout.first_die) + " and " +
                     std::to_string(q.layout.second_die);
  const int seconds = session.settings().answer_seconds;
  line += seconds > 0 ? ", " + std::to_string(seconds) + " s an answer" : "";
  return line;
}

// The layout on a fresh felt: what is asked first, then its point, each
// bet's figure and the dice.
void deal_on_felt(Game& g, const DrillSession& session) {
  const DrillQuestion& q = session.question();
  set_pages(g, 0, 0);
  draw_felt(g);
  show_message(g, header_line(session));
  show_point_number(g, box_of_number(q.layout.point));
  for (const DealtBet& bet : q.layout.bets) {
    show_figure(g, bet.spot, bet.stake, bet.box,
                bet_name(bet.spot, bet.box) + ", " + dollars(bet.stake));
  }
  g.s.first_die = q.layout.first_die;
  g.s.second_die = q.layout.second_die;
  g.s.dice_total = q.layout.total();
  show_dice(g);
}

// The panel row: the answers so far, drawn but not said, as the lines say
// each answer's feedback.
void show_score_row(Game& g, const DrillSession& session) {
  int right = 0;
  int answered = 0;
  for (const KindScore& score : session.scores()) {
    right += score.right;
    answered += score.answered;
  }
  locate(g, screen_row::kPanel, 1);
  set_colour(g, colour::kPlain);
  print_text(g, std::string(kScreenCols - 1, ' '));
  show_text(g, screen_row::kPanel, 1,
            " SCHOOL   Right: " + std::to_string(right) + " of " + std::to_string(answered) +
                "   Esc ends, ? helps",
            colour::kPlain, Said::kUnsaid);
}

std::string question_text(const DrillItem& item, bool fate) {
  return fate ? item.prompt + ": wins, loses or stays (w/l/s)? " : item.prompt + " pays? $";
}

void show_score_page(Game& g, const DrillSession& session) {
  set_pages(g, 0, 0);
  set_colour(g, colour::kStatistics);
  clear_page(g);
  int row = 3;
  for (const std::string& line : score_page_lines(session)) {
    show_text(g, row++, 5, line, colour::kStatistics, Said::kLine);
  }
  show_text(g, screen_row::kPrompt, 1, "Hit any key to continue...", colour::kStatistics,
            Said::kLine);
  print_line(g, "");
  wait_for_key(g);
}

// The drills to deal when none was named: one of them, or all in turn,
// chosen by its digit; Enter takes all. Nothing when the player leaves.
std::optional<std::vector<DrillKind>> choose_drills(Game& g) {
  set_pages(g, 0, 0);
  set_colour(g, colour::kStatistics);
  clear_page(g);
  show_text(g, 3, 5, "THE DEALER'S SCHOOL", colour::kStatistics, Said::kLine);
  int row = 5;
  for (const DrillKindName& name : kDrillKindNames) {
    show_text(g, row++, 7,
              std::to_string(static_cast<int>(name.kind) + 1) + "  " + std::string(name.title),
              colour::kStatistics, Said::kLine);
  }
  const int all = kDrillKinds + 1;
  show_text(g, row, 7, std::to_string(all) + "  All of them, in turn", colour::kStatistics,
            Said::kLine);
  const std::string question = "Which drill (1-" + std::to_string(all) + ", Enter for all)? ";
  show_text(g, screen_row::kPrompt, 1, question, colour::kQuestion, Said::kQuestion);
  for (;;) {
    const Key key = next_key(g);
    const char c = key.is_extended() || key.is_click() ? '\0' : key.character();
    if (key == key::kEsc) {
      end_answer(g);
      return std::nullopt;
    }
    if (key == key::kEnter || c == '0' + all) {
      show_text(g, screen_row::kPrompt, 1 + static_cast<int>(question.size()), "all",
                colour::kQuestion, Said::kAnswer);
      return std::vector<DrillKind>{};
    }
    if (c >= '1' && c < '0' + all) {
      const auto kind = static_cast<DrillKind>(c - '1');
      show_text(g, screen_row::kPrompt, 1 + static_cast<int>(question.size()),
                std::string(drill_title(kind)), colour::kQuestion, Said::kAnswer);
      return std::vector<DrillKind>{kind};
    }
    tone(g, 800, 5);
  }
}

}  // namespace

std::vector<std::string> score_page_lines(const DrillSession& session) {
  std::vector<std::string> lines = {"THE DEALER'S SCHOOL: YOUR SCORE", ""};
  for (const DrillKindName& name : kDrillKindNames) {
    const KindScore& score = session.scores()[static_cast<std::size_t>(name.kind)];
    if (score.answered == 0) continue;
    char line[96];
    std::snprintf(line, sizeof line, "%-26s %3d of %3d right   median %5.1f s",
                  std::string(name.title).c_str(), score.right, score.answered,
                  score.median_seconds());
    lines.emplace_back(line);
  }
  if (lines.size() == 2) lines.emplace_back("No answers were given.");
  const std::vector<DrillKind> slowest = session.slowest_kinds();
  if (slowest.size() > 1) {
    std::string line = "Slowest: ";
    for (std::size_t i = 0; i < slowest.size() && i < 3; ++i) {
      line += (i ? ", " : "") + std::string(drill_title(slowest[i]));
    }
    lines.emplace_back("");
    lines.push_back(line);
  }
  if (session.asked_again_count() > 0) {
    lines.emplace_back("Layouts dealt again after a miss: " +
                       std::to_string(session.asked_again_count()));
  }
  return lines;
}

SchoolOutcome run_school(Game& g, const SchoolSettings& settings) {
  SchoolOutcome outcome;
  const LocalTime now = g.io.local_time();
  outcome.seed = g.settings.seed.value_or(now.day + now.hour + now.minute + now.second);
  seed_random(g, outcome.seed);
  set_initial_state(g);
  g.ui.dice_col = 34;
  flush_keyboard(g);
  SchoolSettings chosen = settings;
  if (chosen.kinds.empty()) {
    const std::optional<std::vector<DrillKind>> kinds = choose_drills(g);
    if (!kinds) return outcome;
    chosen.kinds = *kinds;
  }
  DrillSession session(chosen, g.rng);
  bool left = false;
  while (!session.over() && !left) {
    deal_on_felt(g, session);
    show_score_row(g, session);
    const std::size_t items = session.question().items.size();
    for (std::size_t i = 0; i < items; ++i) {
      const DrillItem& item = session.item();
      const bool fate = session.question().kind == DrillKind::kWhatRollDoes;
      const Millis asked = g.io.now();
      const Typed typed = read_answer(g, question_text(item, fate), fate);
      if (typed.left) {
        left = true;
        break;
      }
      const double seconds =
          static_cast<double>(std::max(Millis{0}, typed.at - asked).count()) / 1000.0;
      const Feedback feedback = session.answer(typed.text, seconds);
      show_message(g, feedback.line);
      show_score_row(g, session);
      if (!feedback.right) tone(g, 600, 3);
      // A pause to read it; keys typed meanwhile are lost, so the next
      // answer's time starts with its question.
      polling_pause(g);
    }
  }
  outcome.finished = session.over();
  outcome.scores = session.scores();
  show_score_page(g, session);
  return outcome;
}

}  // namespace stickworth
