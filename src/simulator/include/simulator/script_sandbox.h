// A Lua state that a stranger's script can run in: only the libraries that
// cannot reach the machine, every call on a budget of instructions, time and
// allocation, the state's memory capped, and nothing in it that changes from
// one run or thread to the next (the order pairs walks a table in, the
// random numbers, what tostring shows). Only the simulator's script files
// include this header; Lua stays below them.
#pragma once

#include <lua.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "simulator/script_strategy.h"

namespace stickworth {

// Why a call was stopped from outside the script.
enum class SandboxStop { kNone, kInstructions, kAllocation, kTime };

// Where a state's small blocks come from: carved from chunks of its own and
// kept on free lists by size, so that opening and closing a state for every
// visit costs little; larger blocks come from the heap. A chunk is held
// until the state closes, so the chunks are what the state's memory counts.
class BlockPool {
 public:
  static constexpr std::size_t kLargestSmall = 256;
  static constexpr std::size_t kChunk = 64 * 1024;
  BlockPool() = default;
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;
  // size at most kLargestSmall; null when a new chunk is wanted and may_grow
  // is false, or the heap has none.
  void* take(std::size_t size, bool may_grow);
  void give_back(void* block, std::size_t size);
  std::size_t held() const { return held_; }

 private:
  static constexpr std::size_t kGrain = 16;
  void* free_[kLargestSmall / kGrain + 1] = {};
  std::size_t held_ = 0;
  void* chunks_ = nullptr;  // each chunk begins with the address of the one before
  char* next_ = nullptr;    // the unused rest of the newest chunk
  char* end_ = nullptr;
};

// The state's bookkeeping, kept by its allocator and its count hook.
struct SandboxMeter {
  BlockPool pool;
  ScriptLimits limits;
  std::size_t large = 0;  // bytes in blocks from the heap
  std::size_t in_use() const { return pool.held() + large; }
  // Of the call running now:
  bool in_call = false;
  long instructions = 0;
  std::size_t allocated = 0;
  bool memory_refused = false;  // the cap refused a block twice: Lua raised its memory error
  // The block the cap refused last: Lua collects all it can and asks again.
  const void* refused_block = nullptr;
  std::size_t refused_size = 0;
  SandboxStop stop = SandboxStop::kNone;
  bool clock_started = false;
  long next_clock_look = 0;  // the count at which C work looks at the clock
  std::chrono::steady_clock::time_point deadline{};
  char stop_where[96] = "";  // "name:line:" of the instruction a stop caught
};

// What the state's extra space points to.
struct SandboxAnchor {
  SandboxMeter* meter;
  void* host;
};

class Sandbox {
 public:
  // A fresh state with the safe libraries, math.random seeded from
  // random_seed, and host (reached by host_of) for the functions a script
  // calls. Throws std::runtime_error when even that does not fit.
  Sandbox(const ScriptLimits& limits, std::uint64_t random_seed, void* host);
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  lua_State* state() const { return L_; }
  // Calls the function below nargs arguments on the stack, on a fresh budget;
  // true when it returned, with nresults left on the stack.
  bool call(int nargs, int nresults);
  // After a failed call: why, in one line without the script's name where
  // the message carries a position ("molly.lua:30: attempt to ..."), or
  // with name where it does not.
  std::string failure(const std::string& name) const;
  // Counts work done in C on the script's behalf against the call's budget;
  // raises the stop once it is spent.
  static void charge(lua_State* L, lua_Integer instructions);

 private:
  void close();

  SandboxMeter meter_;
  SandboxAnchor anchor_;
  lua_State* L_ = nullptr;
  std::string message_;  // the last failed call's error
};

// The host pointer given to the state's Sandbox.
void* host_of(lua_State* L);

}  // namespace stickworth
