// The dealer's school through the real program in a real pseudo-terminal:
// a session of place bets at the classic table and one of buy and lay bets
// at vegas, answered right, wrong and late, at the felt and in lines, their
// feedback and their score checked. The real clock runs, so an answer held
// back past its three seconds is late as a player's would be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "e2e/pty_screen.h"

namespace stickworth::e2e {
namespace {

const std::vector<std::string> kSchoolArgs = {"--school", "--seed=7", "--drill=place",
                                              "--layouts=3", "--answer-time=3"};

// A place question as the prompt puts it: "Place 6, $18 pays? $".
struct PlaceQuestion {
  int number = 0;
  int stake = 0;
  // What it pays, by the dealer's hand table: 9 to 5 on 4 and 10, 7 to 5 on
  // 5 and 9, 7 to 6 on 6 and 8.
  int pays() const {
    if (number == 4 || number == 10) return stake * 9 / 5;
    if (number == 5 || number == 9) return stake * 7 / 5;
    return stake * 7 / 6;
  }
  static std::optional<PlaceQuestion> parse(const std::string& text);
};

std::optional<PlaceQuestion> PlaceQuestion::parse(const std::string& text) {
  static const std::regex kAsked(R"(Place (\d+), \$(\d+) pays\? \$\s*$)");
  std::smatch match;
  if (!std::regex_search(text, match, kAsked)) return std::nullopt;
  return PlaceQuestion{std::stoi(match[1]), std::stoi(match[2])};
}

// A buy or lay question at vegas: "Buy 5, $60 pays, less the commission? $"
// or "Lay 4, $40 commission? $".
struct BuyLayQuestion {
  bool lay = false;
  int number = 0;
  int stake = 0;
  bool commission_asked = false;
  // By the dealer's hand table: true odds, 2 to 1 on 4 and 10, 3 to 2 on 5
  // and 9, 6 to 5 on 6 and 8 (a lay the other way round); the commission 5%
  // of the buy or of what the lay wins, down to the dollar, $1 the least.
  int win() const {
    const int ways = number == 4 || number == 10 ? 3 : number == 5 || number == 9 ? 4 : 5;
    return lay ? stake * ways / 6 : stake * 6 / ways;
  }
  int commission() const { return std::max(1, (lay ? win() : stake) * 5 / 100); }
  int pays() const { return commission_asked ? commission() : win() - commission(); }
  std::string price() const {
    const char* taken = number == 4 || number == 10  ? "2 to 1"
                        : number == 5 || number == 9 ? "3 to 2"
                                                     : "6 to 5";
    const char* laid = number == 4 || number == 10  ? "1 to 2"
                       : number == 5 || number == 9 ? "2 to 3"
                                                    : "5 to 6";
    return lay ? laid : taken;
  }
  std::string bet() const {
    return std::string(lay ? "Lay " : "Buy ") + std::to_string(number) + ", $" +
           std::to_string(stake);
  }
  static std::optional<BuyLayQuestion> parse(const std::string& text) {
    static const std::regex kAsked(
        R"((Buy|Lay) (\d+), \$(\d+) (pays, less the commission|commission)\? \$\s*$)");
    std::smatch match;
    if (!std::regex_search(text, match, kAsked)) return std::nullopt;
    return BuyLayQuestion{match[1] == "Lay", std::stoi(match[2]), std::stoi(match[3]),
                          match[4] == "commission"};
  }
};

// The last line of the plain output, bells left out.
std::string last_line(const std::string& output) {
  std::string out = output;
  std::erase(out, '\a');
  const std::size_t end = out.rfind("\r\n") == out.size() - 2 ? out.size() - 2 : out.size();
  const std::size_t start = out.rfind("\r\n", end - 1);
  return out.substr(start == std::string::npos ? 0 : start + 2,
                    end - (start == std::string::npos ? 0 : start + 2));
}

template <typename Question>
class School {
 public:
  explicit School(bool plain, std::vector<std::string> more = kSchoolArgs)
      : plain_(plain),
        game_(PtyOptions{.args = args(plain, std::move(more)),
                         .term = plain ? "dumb" : "xterm-256color",
                         .faketime = "",
                         .env = {{"SDL_AUDIODRIVER", "nonexistent"}}}) {}

  PtyScreen& game() { return game_; }

  // The question waiting for its answer, if one is.
  // At the felt a question with its time counting down waits for its key
  // between the clock's ticks: the seconds left on the bottom row say so.
  bool counting_down() const {
    return !plain_ && game_.waiting_for_key_or_tick() &&
           game_.row_text(24).find(" s left") != std::string::npos;
  }
  std::optional<Question> question_waiting() const {
    return game_.waiting_for_key() || counting_down() ? Question::parse(question_text())
                                                      : std::nullopt;
  }
  // A condition on the output alone is looked at only as output comes, and
  // a question waiting for its answer writes nothing more: so the wait is
  // for the game to block on the keyboard, then for the question.
  // Nothing when the score page comes instead.
  std::optional<Question> wait_for_question() {
    for (int tries = 0; tries < 400 && !game_.exited(); ++tries) {
      game_.pump_for(Millis{10});
      if (const std::optional<Question> asked = question_waiting()) return asked;
      if (game_.waiting_for_key() && at_score_page()) return std::nullopt;
    }
    return std::nullopt;
  }
  bool at_score_page() const {
    return plain_ ? last_line(game_.output()).starts_with("Hit any key")
                  : game_.screen_contains("Hit any key");
  }

  // Types the answer and waits for the feedback line it brings.
  // At the felt the message line may still hold the last answer's feedback
  // (a layout asks a question of each winner), so the wait is for the
  // score row's count of answers to move too.
  std::string answer(const std::string& typed) {
    const std::size_t before = game_.output_size();
    const std::string count = answers_counted();
    game_.send(typed + "\r");
    std::string feedback;
    game_.wait_for([&] {
      if (game_.output_size() == before || (!plain_ && answers_counted() == count)) return false;
      feedback = feedback_text(before);
      return feedback.starts_with("Right") || feedback.starts_with("No:");
    });
    return feedback;
  }

 private:
  static std::vector<std::string> args(bool plain, std::vector<std::string> all) {
    // The line mode takes no pauses; the felt's are shortened.
    all.push_back(plain ? "--plain" : "--pace=fast");
    return all;
  }
  // "Right: 2 of 3" on the felt's score row.
  std::string answers_counted() const {
    const std::string row = game_.row_text(24);
    return row.substr(0, row.find("Esc"));
  }
  std::string question_text() const {
    return plain_ ? last_line(game_.output()) : game_.row_text(23);
  }
  // The feedback to the answer typed when the output stood at `from`: the
  // message line, or the first line the plain mode wrote after the answer
  // that starts as feedback does (the next question may follow at once).
  std::string feedback_text(std::size_t from) const {
    if (!plain_) return game_.row_text(1).substr(0, game_.row_text(1).find_last_not_of(' ') + 1);
    std::string out = game_.output().substr(from);
    std::erase(out, '\a');
    for (std::size_t start = 0, end; (end = out.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
      const std::string line = out.substr(start, end - start);
      if (line.starts_with("Right") || line.starts_with("No:")) return line;
    }
    return "";
  }

  bool plain_;
  PtyScreen game_;
};

// Right, wrong, late, then right until the session ends: the feedback of
// each and the score page, at the felt and in lines alike.
void answer_a_session(bool plain) {
  School<PlaceQuestion> school(plain);
  PtyScreen& game = school.game();

  std::optional<PlaceQuestion> q = school.wait_for_question();
  ASSERT_TRUE(q) << game.screen_text() << game.output();
  const std::string right = school.answer(std::to_string(q->pays()));
  EXPECT_TRUE(right.starts_with("Right, $" + std::to_string(q->pays()) + " (")) << right;

  q = school.wait_for_question();
  ASSERT_TRUE(q) << game.screen_text();
  const std::string wrong = school.answer(std::to_string(q->pays() + 1));
  const std::string bet = "Place " + std::to_string(q->number) + ", $" + std::to_string(q->stake);
  const char* price = q->number == 4 || q->number == 10  ? " at 9 to 5, $"
                      : q->number == 5 || q->number == 9 ? " at 7 to 5, $"
                                                         : " at 7 to 6, $";
  EXPECT_TRUE(wrong.starts_with("No: " + bet + ": ")) << wrong;
  EXPECT_TRUE(wrong.ends_with(price + std::to_string(q->pays()))) << wrong;

  q = school.wait_for_question();
  ASSERT_TRUE(q) << game.screen_text();
  game.pump_for(Millis{3300});
  const std::string late = school.answer(std::to_string(q->pays()));
  EXPECT_TRUE(late.starts_with("Right but late (3.")) << late;

  // Both misses come back; answered right, the session ends.
  const auto shows = [&](const std::string& text) {
    return game.screen_contains(text) || game.output().find(text) != std::string::npos;
  };
  int asked = 3;
  // Each wait ends at a question or the score page.
  while ((q = school.wait_for_question())) {
    ASSERT_LT(++asked, 10) << "the misses kept coming back";
    const std::string feedback = school.answer(std::to_string(q->pays()));
    EXPECT_TRUE(feedback.starts_with("Right, $")) << feedback;
  }
  ASSERT_TRUE(school.at_score_page()) << game.screen_text();
  EXPECT_EQ(asked, 5);
  // The page's columns, which the lines say with single blanks.
  static const std::regex kScore("Place bets +3 of +5 right +median +[0-9.]+ s");
  EXPECT_TRUE(std::regex_search(game.screen_text(), kScore) ||
              std::regex_search(game.output(), kScore))
      << game.screen_text();
  EXPECT_TRUE(shows("Layouts dealt again after a miss: 2")) << game.screen_text();
  game.wait_until_waiting_for_key();
  game.send("x");
  ASSERT_EQ(game.wait_exit(), ExitStatus::code_of(0));
  EXPECT_NE(game.output().find("STICKWORTH school: place 3/5 "), std::string::npos);
  EXPECT_EQ(game.restore_problems(), "");
}

TEST(SchoolSession, AtTheFeltRightWrongAndLateAnswers) { answer_a_session(false); }

TEST(SchoolSession, InLinesRightWrongAndLateAnswers) { answer_a_session(true); }

// At vegas: buy and lay bets answered right, wrong and late, each pay net
// of its commission and the commission asked after it, on today's felt or
// in lines; at the felt the seconds left count down.
void answer_a_vegas_session(bool plain) {
  School<BuyLayQuestion> school(plain, {"--school", "--table=vegas", "--seed=5", "--drill=buy-lay",
                                        "--layouts=3", "--answer-time=3"});
  PtyScreen& game = school.game();
  int answered = 0;
  int right = 0;

  std::optional<BuyLayQuestion> q = school.wait_for_question();
  ASSERT_TRUE(q) << game.screen_text() << game.output();
  if (!plain) {
    // Today's felt, and the time left on the bottom row.
    EXPECT_TRUE(game.screen_contains("C & E")) << game.screen_text();
    EXPECT_NE(game.row_text(24).find(" s left"), std::string::npos) << game.row_text(24);
  } else {
    EXPECT_NE(game.output().find(q->bet() + "\r\n"), std::string::npos) << game.output();
  }
  const std::string first = school.answer(std::to_string(q->pays()));
  EXPECT_TRUE(first.starts_with("Right, $" + std::to_string(q->pays()) + " (")) << first;
  ++answered;
  ++right;

  q = school.wait_for_question();
  ASSERT_TRUE(q) << game.screen_text();
  const std::string wrong = school.answer(std::to_string(q->pays() + 1));
  ++answered;
  const std::string c = std::to_string(q->commission());
  if (q->commission_asked) {
    const int basis = q->lay ? q->win() : q->stake;
    EXPECT_TRUE(
        wrong.starts_with("No: " + q->bet() + ": commission 5% of the $" + std::to_string(basis)))
        << wrong;
    EXPECT_TRUE(wrong.ends_with(", $" + c) || wrong.ends_with("taken as $" + c)) << wrong;
  } else {
    EXPECT_EQ(wrong, "No: " + q->bet() + ": pays " + q->price() + ", $" + std::to_string(q->win()) +
                         ", less $" + c + " commission, $" + std::to_string(q->pays()));
  }

  q = school.wait_for_question();
  ASSERT_TRUE(q) << game.screen_text();
  game.pump_for(Millis{3300});
  if (!plain) {
    EXPECT_NE(game.row_text(24).find("time is up"), std::string::npos);
  }
  const std::string late = school.answer(std::to_string(q->pays()));
  EXPECT_TRUE(late.starts_with("Right but late (3.")) << late;
  ++answered;

  while ((q = school.wait_for_question())) {
    ASSERT_LT(answered, 40) << "the misses kept coming back";
    const std::string feedback = school.answer(std::to_string(q->pays()));
    EXPECT_TRUE(feedback.starts_with("Right, $")) << feedback;
    ++answered;
    ++right;
  }
  ASSERT_TRUE(school.at_score_page()) << game.screen_text();
  EXPECT_EQ(right, answered - 2);
  const std::regex score("Buy and lay +" + std::to_string(right) + " of +" +
                         std::to_string(answered) + " right +median +[0-9.]+ s");
  EXPECT_TRUE(std::regex_search(game.screen_text(), score) ||
              std::regex_search(game.output(), score))
      << game.screen_text();
  game.wait_until_waiting_for_key();
  game.send("x");
  ASSERT_EQ(game.wait_exit(), ExitStatus::code_of(0));
  EXPECT_NE(game.output().find("STICKWORTH school at vegas: buy-lay " + std::to_string(right) +
                               "/" + std::to_string(answered) + " "),
            std::string::npos)
      << game.output();
  EXPECT_EQ(game.restore_problems(), "");
}

TEST(SchoolSession, AtVegasBuyAndLayAnsweredRightWrongAndLateAtTheFelt) {
  answer_a_vegas_session(false);
}

TEST(SchoolSession, AtVegasBuyAndLayAnsweredRightWrongAndLateInLines) {
  answer_a_vegas_session(true);
}

// A drill whose bets the table does not deal is refused in one line.
TEST(SchoolSession, ADrillTheTableDoesNotDealIsRefused) {
  const PlainRun classic = run_without_terminal({"--school", "--drill=hops"});
  EXPECT_EQ(classic.status, ExitStatus::code_of(2));
  EXPECT_EQ(classic.err,
            "stickworth: --drill=hops: the classic table does not deal this drill's bets (Hop "
            "bets); try --table=vegas\n");
  const PlainRun crapless =
      run_without_terminal({"--school", "--table=crapless", "--drill=place,odds-laid"});
  EXPECT_EQ(crapless.status, ExitStatus::code_of(2));
  EXPECT_EQ(crapless.err,
            "stickworth: --drill=odds-laid: the crapless table does not deal this drill's bets "
            "(Odds laid); try --table=vegas\n");
}

// The same seed deals the same session, on the felt or in lines.
TEST(SchoolSession, TheSeedDealsTheSameLayouts) {
  School<PlaceQuestion> felt(false);
  School<PlaceQuestion> plain(true);
  const std::optional<PlaceQuestion> a = felt.wait_for_question();
  const std::optional<PlaceQuestion> b = plain.wait_for_question();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->number, b->number);
  EXPECT_EQ(a->stake, b->stake);
  EXPECT_NE(plain.game().output().find("Place bets, layout 1 of 3: point "), std::string::npos);
  EXPECT_TRUE(felt.game().row_text(1).starts_with("Place bets, layout 1 of 3: point "));
}

// Without --drill the school asks which drill first, '?' at the menu and at
// the answer opening the help topics; Esc at the first question ends the
// session with no answers given.
TEST(SchoolSession, TheDrillIsChosenFromItsMenu) {
  PtyScreen game({.args = {"--school", "--seed=3", "--layouts=1"},
                  .faketime = kFastClock,
                  .env = {{"SDL_AUDIODRIVER", "nonexistent"}}});
  ASSERT_TRUE(game.wait_for_text("Which drill (1-9, Enter for all, ? helps)?"))
      << game.screen_text();
  EXPECT_TRUE(game.screen_contains("5  Hardways"));
  EXPECT_TRUE(game.screen_contains("8  Making change"));
  EXPECT_FALSE(game.screen_contains("Hop bets"));  // not dealt at the classic table
  // '?' opens the drills' help topic, and a key brings the menu back.
  game.wait_until_waiting_for_key();
  game.send("?");
  ASSERT_TRUE(game.wait_for_text(1, 1, "  THE DRILLS")) << game.screen_text();
  game.wait_until_waiting_for_key();
  game.send("x");
  ASSERT_TRUE(game.wait_for_text("Which drill (1-9")) << game.screen_text();
  game.wait_until_waiting_for_key();
  game.send("5");
  ASSERT_TRUE(game.wait_for_text(1, 1, "Hardways, layout 1 of 1: point ")) << game.screen_text();
  ASSERT_TRUE(game.wait_for_text(" pays? $")) << game.screen_text();
  // '?' on the empty field opens the school's help topic.
  game.wait_until_waiting_for_key();
  game.send("?");
  ASSERT_TRUE(game.wait_for_text(1, 1, "  THE DEALER'S SCHOOL  -")) << game.screen_text();
  game.wait_until_waiting_for_key();
  game.send("x");
  ASSERT_TRUE(game.wait_for_text(" pays? $")) << game.screen_text();
  game.wait_until_waiting_for_key();
  game.send_key("Esc");
  ASSERT_TRUE(game.wait_for_text("Hit any key")) << game.screen_text();
  EXPECT_TRUE(game.screen_contains("No answers were given."));
  game.send("x");
  ASSERT_EQ(game.wait_exit(), ExitStatus::code_of(0));
  EXPECT_NE(game.output().find("STICKWORTH school: no answers; seed 3."), std::string::npos);
}

}  // namespace
}  // namespace stickworth::e2e
