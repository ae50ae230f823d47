// Builds the real platform around the game and hands it to start_up; the
// visit runs inside start_up and the program ends when it returns.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>

#include "game/game.h"
#include "game/game_flow.h"
#include "game/random_source.h"
#include "platform/sdl_sound.h"
#include "platform/terminal_platform.h"

namespace {

constexpr const char* kUsage = "usage: stickworth [--help | --version]\n";

constexpr const char* kHelp =
    "STICKWORTH - a casino craps table for the terminal.\n"
    "\n"
    "usage: stickworth [--help | --version]\n"
    "\n"
    "Started without arguments, it opens the table in this terminal, which must\n"
    "be at least 80 columns by 25 rows and show colours; a UTF-8 locale shows\n"
    "the lines of the layout and the dice best. You start with $500: pick bets\n"
    "from the menu with the arrow keys or F1-F10 and Enter, type your wager,\n"
    "and roll the dice. ? gives help, Esc walks away from the table.\n"
    "\n"
    "The help and message files (stikwrth.hlp, stikwrth.ind, stikwrth.eix,\n"
    "stikwrth.enc) are read from the current directory, from the program's\n"
    "directory, or from where the game was installed.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("stickworth %s\n", STICKWORTH_VERSION);
    return 0;
  }
  if (argc > 1) {
    std::fprintf(stderr, "stickworth: unknown argument '%s'\n%s", argv[1], kUsage);
    return 2;
  }
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs("stickworth: standard input and output must be a terminal\n", stderr);
    return 1;
  }

  using namespace stickworth;
  try {
    // Declared first so that it outlives the platform that plays through it.
    const std::unique_ptr<SoundBackend> sound = open_sdl_sound();
    TerminalPlatform platform(sound.get());
    StandardRandom random;
    const auto game = std::make_unique<Game>(platform, random);
    start_up(*game);
  } catch (const QuitRequested& quit) {
    return 128 + quit.signal_number;  // the terminal is already given back
  } catch (const TerminalUnusable& problem) {
    std::fprintf(stderr, "stickworth: %s\n", problem.what());
    return 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "stickworth: %s\n", failure.what());
    return 1;
  }
  return 0;
}
