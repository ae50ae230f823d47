#include "play/school_table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

#include "display/bet_markers.h"
#include "display/dice_display.h"
#include "display/felt.h"
#include "display/felt_areas.h"
#include "display/today_felt.h"
#include "extras/help_files.h"
#include "game/console.h"
#include "game/initial_state.h"
#include "game/messages.h"
#include "game/words.h"
#include "table/bet_name.h"

namespace stickworth {

namespace {

// An answer takes at most this many characters: "$1234.50", "stays".
constexpr std::size_t kMostTyped = 8;

// The answer as typed, or nothing when the player left the school (Esc on
// the empty field).
struct Typed {
  bool left = false;
  std::string text;
  Millis at{0};  // when Enter was typed
};

bool fits(char c, AnswerKind answer) {
  const bool digit = c >= '0' && c <= '9';
  switch (answer) {
    case AnswerKind::kFate:
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    case AnswerKind::kCount:
      return digit;
    case AnswerKind::kDollars:
      break;
  }
  return digit || c == '.' || c == '$';
}

// The seconds left to answer on the panel row's end, drawn but not said:
// the lines take no clock. "time is up" once they have run out, and
// nothing once the answer is in (no time given).
void show_time_left(Game& g, std::optional<Millis> left) {
  constexpr int kCol = 60;
  std::string text;
  if (left) {
    const long seconds = static_cast<long>((left->count() + 999) / 1000);
    text = seconds > 0 ? std::to_string(seconds) + " s left" : "time is up";
  }
  text.resize(kScreenCols - kCol, ' ');
  locate(g, screen_row::kPanel, kCol);
  set_colour(g, left && left->count() <= 0 ? colour::kPanelLoss : colour::kPlain);
  print_text(g, text);
}

// The question on the prompt row and its field, edited as the wager field
// is: characters that fit the answer, Backspace, Enter; Esc on the empty
// field leaves, '?' on it shows the school's help. With an answer time the
// seconds left count down at the felt until it has run out.
Typed read_answer(Game& g, const std::string& question, AnswerKind answer, int answer_seconds) {
  constexpr int row = screen_row::kPrompt;
  clear_notice_row(g);
  show_text(g, row, 1, question, colour::kQuestion, Said::kQuestion);
  int col = 1 + static_cast<int>(question.size());
  std::string typed;
  const bool counting = answer_seconds > 0 && !plain_mode(g);
  const Millis until = g.io.now() + Millis{1000L * answer_seconds};
  bool time_up = !counting;
  for (;;) {
    Key key;
    if (!time_up) {
      const Millis left = until - g.io.now();
      show_time_left(g, left);
      locate(g, row, col);
      // Woken at each whole second left, to count it down.
      const Millis to_tick{left.count() % 1000 == 0 ? 1000 : left.count() % 1000};
      key = next_key_within(g, std::min(left, to_tick));
      time_up = until - g.io.now() <= Millis{0};
      if (!key) continue;
    } else {
      if (counting) show_time_left(g, Millis{0});
      locate(g, row, col);
      key = next_key(g);
    }
    if (counting && (key == key::kEsc || key == key::kEnter)) show_time_left(g, std::nullopt);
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
      show_school_topic(g, 1);
      show_text(g, row, 1, question, colour::kQuestion, Said::kQuestion);
      continue;
    }
    const char c = key.is_extended() || key.is_click() ? '\0' : key.character();
    if (c != '\0' && fits(c, answer) && typed.size() < kMostTyped) {
      show_text(g, row, col, std::string(1, c), colour::kQuestion, Said::kTyped);
      typed += c;
      ++col;
    } else {
      tone(g, 800, 5);  // the wager field's refusal
    }
  }
}

}  // namespace

std::string school_header_line(const DrillSession& session) {
  const DrillQuestion& q = session.question();
  const std::string layout = session.asked_again()
                                 ? "again"
                                 : "layout " + std::to_string(session.layouts_dealt()) + " of " +
                                       std::to_string(session.settings().layouts);
  std::string line = std::string(drill_title(q.kind)) + ", " + layout + ": ";
  if (q.layout.stack != std::array<int, 5>{}) {
    line += "a stack to colour up";
  } else {
    line += "point " + std::to_string(q.layout.point) + ", rolled " +
            std::to_string(q.layout.first_die) + " and " + std::to_string(q.layout.second_die);
  }
  const int seconds = session.settings().answer_seconds;
  const std::string time = seconds > 0 ? ", " + std::to_string(seconds) + " s an answer" : "";
  // The message row is one row wide: a longer line would run on into the
  // felt's top row, so a line that would pass it drops the word "layout".
  const std::size_t shown = line.size() + time.size();
  if (shown > static_cast<std::size_t>(kScreenCols) && !session.asked_again()) {
    line.erase(line.find(", layout ") + 2, 7);
  }
  return line + time;
}

namespace {

// The layout on a fresh felt: what is asked first, then its point, each
// bet's figure and the dice. Today's tables are dealt on today's felt, its
// figures drawn from the bets by the felt itself and each bet said in lines.
void deal_on_felt(Game& g, const DrillSession& session) {
  const DrillQuestion& q = session.question();
  const RuleSet& rules = session.settings().rules;
  const bool stack = q.layout.stack != std::array<int, 5>{};
  set_pages(g, 0, 0);
  if (is_classic(rules)) {
    draw_felt(g);
    show_message(g, school_header_line(session));
    if (!stack) show_point_number(g, box_of_number(q.layout.point));
    for (const DealtBet& bet : q.layout.bets) {
      show_figure(g, bet.spot, bet.stake, bet.box,
                  bet_name(bet.spot, bet.box) + ", " + dollars(bet.stake));
    }
  } else {
    const TodayFelt felt(rules);
    felt.draw(g);
    show_message(g, school_header_line(session));
    if (!stack) felt.show_point(g, q.layout.point);
    std::vector<FeltBet> bets;
    for (const TodayBet& dealt : q.layout.today) {
      bets.push_back({.bet = dealt.bet, .behind = dealt.behind});
      say_aside(g, called_name(dealt.bet, dealt.behind) + ", " +
                       dollars(static_cast<float>(dealt.bet.stake) / kCentsPerDollar));
    }
    felt.show_bets(g, bets, Phase{.coming_out = false, .point = q.layout.point, .new_hand = false});
  }
  if (stack) return;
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

std::string question_text(const DrillItem& item) {
  switch (item.answer) {
    case AnswerKind::kFate:
      return item.prompt + ": wins, loses or stays (w/l/s)? ";
    case AnswerKind::kCount:
      return item.prompt + ": how many " + item.asks + "? ";
    case AnswerKind::kDollars:
      break;
  }
  return item.prompt + " " + item.asks + "? $";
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

// The key of the menu's item n (from 0): the digits 1 to 9, then letters.
char menu_key(std::size_t n) {
  return n < 9 ? static_cast<char>('1' + n) : static_cast<char>('a' + (n - 9));
}

// The drills to deal when none was named: one of those the table deals, or
// all in turn, chosen by its key; Enter takes all, '?' shows the drills'
// help. Nothing when the player leaves.
std::optional<std::vector<DrillKind>> choose_drills(Game& g, const SchoolSettings& settings) {
  const std::vector<DrillKind> kinds = drills_dealt(settings.rules);
  const std::size_t all = kinds.size();
  const auto draw = [&] {
    set_pages(g, 0, 0);
    set_colour(g, colour::kStatistics);
    clear_page(g);
    show_text(g, 3, 5, "THE DEALER'S SCHOOL, at the " + settings.table_name + " table",
              colour::kStatistics, Said::kLine);
    int row = 5;
    for (std::size_t n = 0; n < all; ++n) {
      show_text(g, row++, 7,
                std::string(1, menu_key(n)) + "  " + std::string(drill_title(kinds[n])),
                colour::kStatistics, Said::kLine);
    }
    show_text(g, row, 7, std::string(1, menu_key(all)) + "  All of them, in turn",
              colour::kStatistics, Said::kLine);
  };
  const std::string keys =
      all < 9 ? std::string("1-") + menu_key(all) : std::string("1-9, a-") + menu_key(all);
  const std::string question = "Which drill (" + keys + ", Enter for all, ? helps)? ";
  draw();
  show_text(g, screen_row::kPrompt, 1, question, colour::kQuestion, Said::kQuestion);
  for (;;) {
    const Key key = next_key(g);
    const char c =
        key.is_extended() || key.is_click()
            ? '\0'
            : static_cast<char>(std::tolower(static_cast<unsigned char>(key.character())));
    const auto answer = [&](std::string_view said) {
      show_text(g, screen_row::kPrompt, 1 + static_cast<int>(question.size()), said,
                colour::kQuestion, Said::kAnswer);
    };
    if (key == key::kEsc) {
      end_answer(g);
      return std::nullopt;
    }
    if (key == key::kEnter || c == menu_key(all)) {
      answer("all");
      return kinds;
    }
    if (c == '?') {
      show_school_topic(g, 2);
      draw();
      show_text(g, screen_row::kPrompt, 1, question, colour::kQuestion, Said::kQuestion);
      continue;
    }
    for (std::size_t n = 0; n < all; ++n) {
      if (c != '\0' && c == menu_key(n)) {
        answer(drill_title(kinds[n]));
        return std::vector<DrillKind>{kinds[n]};
      }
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
    const std::optional<std::vector<DrillKind>> kinds = choose_drills(g, settings);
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
      const Millis asked = g.io.now();
      const Typed typed =
          read_answer(g, question_text(item), item.answer, session.settings().answer_seconds);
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
