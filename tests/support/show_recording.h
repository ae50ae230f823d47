// A recording of everything the table showed and sounded over many visits
// of random keys: every page shown and its moment on the virtual clock,
// every tone, tune, idle wait and flush of the keyboard, and in the plain
// mode every line said. Played from fixed seeds, it is the same entry for
// entry as long as the game shows and sounds the same; a change of how the
// code is laid out must leave it alone.
#pragma once

#include <cstdint>
#include <ostream>
#include <set>
#include <string>

namespace stickworth::testing {

struct ShowRecording {
  std::uint64_t digest = 0;  // of every entry, in order
  long entries = 0;
  long pages = 0;
  long sounds = 0;  // tones and tunes
  long lines = 0;   // said in the plain mode
  long rolls = 0;
  long visits = 0;
  // The money fields (by their place in for_each_money_field) that held a
  // bet at some moment the player could act, and "come"/"don't come" when
  // the first two entry slots held one while a point was on.
  std::set<std::string> bets_seen;
};

// Plays the visits: random keys typed at the waits and, at random moments,
// during the pauses and the throw; every fourth visit in the plain mode and
// every fifth at a quicker pace. Each entry is also written to log, one a
// line, when given.
ShowRecording record_visits(int visits, std::uint32_t seed, std::ostream* log = nullptr);

}  // namespace stickworth::testing
