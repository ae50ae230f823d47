// The dealer's school through the real program in a real pseudo-terminal:
// a session of place bets answered right, wrong and late, at the felt and
// in lines, its feedback and its score checked. The real clock runs, so an
// answer held back past its three seconds is late as a player's would be.
#include <gtest/gtest.h>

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
};

std::optional<PlaceQuestion> place_question(const std::string& text) {
  static const std::regex kAsked(R"(Place (\d+), \$(\d+) pays\? \$\s*$)");
  std::smatch match;
  if (!std::regex_search(text, match, kAsked)) return std::nullopt;
  return PlaceQuestion{std::stoi(match[1]), std::stoi(match[2])};
}

// The last line of the plain output, bells left out.
std::string last_line(const std::string& output) {
  std::string out = output;
  std::erase(out, '\a');
  const std::size_t end = out.rfind("\r\n") == out.size() - 2 ? out.size() - 2 : out.size();
  const std::size_t start = out.rfind("\r\n", end - 1);
  return out.substr(start == std::string::npos ? 0 : start + 2,
                    end - (start == std::string::npos ? 0 : start + 2));
}

class School {
 public:
  explicit School(bool plain)
      : plain_(plain),
        game_(PtyOptions{.args = args(plain),
                         .term = plain ? "dumb" : "xterm-256color",
                         .faketime = "",
                         .env = {{"SDL_AUDIODRIVER", "nonexistent"}}}) {}

  PtyScreen& game() { return game_; }

  // The question waiting for its answer, if one is.
  std::optional<PlaceQuestion> question_waiting() const {
    return game_.waiting_for_key() ? place_question(question_text()) : std::nullopt;
  }
  // A condition on the output alone is looked at only as output comes, and
  // a question waiting for its answer writes nothing more: so the wait is
  // for the game to block on the keyboard, then for the question.
  std::optional<PlaceQuestion> wait_for_question() {
    for (int tries = 0; tries < 200 && !game_.exited(); ++tries) {
      if (!game_.wait_until_waiting_for_key()) return std::nullopt;
      if (const std::optional<PlaceQuestion> asked = question_waiting()) return asked;
      game_.pump_for(Millis{20});
    }
    return std::nullopt;
  }

  // Types the answer and waits for the feedback line it brings.
  std::string answer(const std::string& typed) {
    const std::size_t before = game_.output_size();
    game_.send(typed + "\r");
    std::string feedback;
    game_.wait_for([&] {
      if (game_.output_size() == before) return false;
      feedback = feedback_text(before);
      return feedback.starts_with("Right") || feedback.starts_with("No:");
    });
    return feedback;
  }

 private:
  static std::vector<std::string> args(bool plain) {
    std::vector<std::string> all = kSchoolArgs;
    // The line mode takes no pauses; the felt's are shortened.
    all.push_back(plain ? "--plain" : "--pace=fast");
    return all;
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
  School school(plain);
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
  for (;;) {
    // Each key wait is a question or the score page.
    ASSERT_TRUE(game.wait_until_waiting_for_key()) << game.screen_text();
    if (shows("Hit any key")) break;
    q = school.wait_for_question();
    ASSERT_TRUE(q) << game.screen_text();
    ASSERT_LT(++asked, 10) << "the misses kept coming back";
    const std::string feedback = school.answer(std::to_string(q->pays()));
    EXPECT_TRUE(feedback.starts_with("Right, $")) << feedback;
  }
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

// The same seed deals the same session, on the felt or in lines.
TEST(SchoolSession, TheSeedDealsTheSameLayouts) {
  School felt(false);
  School plain(true);
  const std::optional<PlaceQuestion> a = felt.wait_for_question();
  const std::optional<PlaceQuestion> b = plain.wait_for_question();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->number, b->number);
  EXPECT_EQ(a->stake, b->stake);
  EXPECT_NE(plain.game().output().find("Place bets, layout 1 of 3: point "), std::string::npos);
  EXPECT_TRUE(felt.game().row_text(1).starts_with("Place bets, layout 1 of 3: point "));
}

// Without --drill the school asks which drill first; Esc at the first
// question ends the session with no answers given.
TEST(SchoolSession, TheDrillIsChosenFromItsMenu) {
  PtyScreen game({.args = {"--school", "--seed=3", "--layouts=1"},
                  .faketime = kFastClock,
                  .env = {{"SDL_AUDIODRIVER", "nonexistent"}}});
  ASSERT_TRUE(game.wait_for_text("Which drill (1-8, Enter for all)?")) << game.screen_text();
  EXPECT_TRUE(game.screen_contains("5  Hardways"));
  game.wait_until_waiting_for_key();
  game.send("5");
  ASSERT_TRUE(game.wait_for_text(1, 1, "Hardways, layout 1 of 1: point ")) << game.screen_text();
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
