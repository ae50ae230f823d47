// Builds the real platform around the game and hands it to start_up; the
// visit runs inside start_up and the program ends when it returns.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game/game_flow.h"
#include "game/random_source.h"
#include "options.h"
#include "platform/environment.h"
#include "platform/sdl_sound.h"
#include "platform/terminal_platform.h"

int main(int argc, char** argv) {
  using namespace stickworth;
  const ParsedOptions parsed = parse_options(
      std::vector<std::string_view>(argc > 0 ? argv + 1 : argv, argv + argc), environment_variable);
  if (parsed.error) {
    std::fprintf(stderr, "stickworth: %s\n", parsed.error->c_str());
    if (parsed.show_usage) std::fprintf(stderr, "%s\n", usage_line().c_str());
    return 2;
  }
  const Options& options = parsed.options;
  if (options.show_help) {
    std::fputs(help_text().c_str(), stdout);
    return 0;
  }
  if (options.show_version) {
    std::printf("stickworth %s\n", STICKWORTH_VERSION);
    return 0;
  }
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs("stickworth: standard input and output must be a terminal\n", stderr);
    return 1;
  }

  try {
    // Declared first so that it outlives the platform that plays through it,
    // and so that the terminal is given back before the sound lets go. It
    // opens the device on a thread of its own once the first page is up.
    const std::unique_ptr<SoundBackend> sound = open_sdl_sound();
    TerminalSettings terminal;
    terminal.blink = options.blink == BlinkChoice::kOn    ? BlinkMode::kOn
                     : options.blink == BlinkChoice::kOff ? BlinkMode::kOff
                                                          : BlinkMode::kAuto;
    TerminalPlatform platform(sound.get(), terminal);
    StandardRandom random;
    const auto game = std::make_unique<Game>(
        platform, random,
        VisitSettings{.count_length = options.pace * kNormalCountLength, .seed = options.seed});
    start_up(*game);
  } catch (const QuitRequested& quit) {
    end_by_signal(quit.signal_number);  // the terminal is already given back
  } catch (const TerminalUnusable& problem) {
    std::fprintf(stderr, "stickworth: %s\n", problem.what());
    return 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "stickworth: %s\n", failure.what());
    return 1;
  }
  return 0;
}
