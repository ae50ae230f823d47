#include "simulator/script_sandbox.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "simulator/shown_text.h"

namespace stickworth {

namespace {

// The count hook looks in every this many instructions: the budget is kept
// to within this, at a small cost per instruction.
constexpr int kHookEvery = 1000;

SandboxAnchor& anchor_of(lua_State* L) {
  return **static_cast<SandboxAnchor**>(lua_getextraspace(L));
}
SandboxMeter& meter_of(lua_State* L) { return *anchor_of(L).meter; }

bool is_small(std::size_t size) { return size <= BlockPool::kLargestSmall; }

void release_block(SandboxMeter& m, void* block, std::size_t size) {
  if (is_small(size)) {
    m.pool.give_back(block, size);
  } else {
    std::free(block);
    m.large -= size;
  }
}

// A block of new_size in place of block (of old bytes, or none), from the
// pool or the heap as the sizes decide; null, with block kept, when the
// cap or the heap refuses it.
void* resized_block(SandboxMeter& m, void* block, std::size_t old, std::size_t new_size) {
  const std::size_t room = m.limits.memory - std::min(m.limits.memory, m.in_use());
  if (!is_small(new_size)) {
    const std::size_t held = is_small(old) ? 0 : old;
    if (new_size > held && new_size - held > room) return nullptr;
    void* moved = std::realloc(is_small(old) ? nullptr : block, new_size);
    if (moved == nullptr) return nullptr;
    m.large = m.large - held + new_size;
    if (block != nullptr && is_small(old)) {
      std::memcpy(moved, block, old);
      m.pool.give_back(block, old);
    }
    return moved;
  }
  if (block != nullptr && is_small(old) && (old + 15) / 16 == (new_size + 15) / 16) return block;
  void* moved = m.pool.take(new_size, room >= BlockPool::kChunk);
  if (moved == nullptr) return nullptr;
  if (block != nullptr) {
    std::memcpy(moved, block, std::min(old, new_size));
    release_block(m, block, old);
  }
  return moved;
}

void* metered_alloc(void* ud, void* block, std::size_t old_size, std::size_t new_size) {
  SandboxMeter& m = *static_cast<SandboxMeter*>(ud);
  const std::size_t old = block != nullptr ? old_size : 0;
  if (new_size == 0) {
    if (block != nullptr) release_block(m, block, old);
    return nullptr;
  }
  void* moved = nullptr;
  if (new_size <= old) {
    moved = resized_block(m, block, old, new_size);
  } else if (m.stop != SandboxStop::kNone) {
    return nullptr;
  } else if (new_size - old <= m.limits.memory - std::min(m.limits.memory, m.in_use())) {
    // What the cap would take counts against the call's allocation.
    if (m.in_call) {
      m.allocated += new_size - old;
      if (m.allocated > m.limits.allocated_per_call) {
        m.stop = SandboxStop::kAllocation;
        return nullptr;
      }
    }
    moved = resized_block(m, block, old, new_size);
  }
  if (moved != nullptr) {
    m.refused_block = nullptr;
    m.refused_size = 0;
    return moved;
  }
  // Lua counts on a block never failing to shrink: the old one serves.
  if (new_size <= old) return block;
  // Refused again after the collection Lua makes between its two tries:
  // the script really is out of memory, whether or not it catches that.
  if (block == m.refused_block && new_size == m.refused_size) m.memory_refused = true;
  m.refused_block = block;
  m.refused_size = new_size;
  return nullptr;
}

// Once a call is stopped every instruction raises the stop again, so a
// script cannot catch it with pcall and carry on.
[[noreturn]] void raise_stop(lua_State* L, lua_Debug* where) {
  SandboxMeter& m = meter_of(L);
  if (m.stop_where[0] == '\0' && where != nullptr && lua_getinfo(L, "Sl", where) != 0 &&
      where->currentline > 0) {
    std::snprintf(m.stop_where, sizeof m.stop_where, "%s:%d:", where->short_src,
                  where->currentline);
  }
  lua_sethook(L, lua_gethook(L), LUA_MASKCOUNT, 1);
  luaL_error(L, "stopped");
  std::abort();  // luaL_error does not return
}

// Whether the call has run past its time. The clock starts at the call's
// first look, so a short call never reads it; the next look is due once
// kHookEvery more instructions are counted.
bool out_of_time(SandboxMeter& m) {
  const auto now = std::chrono::steady_clock::now();
  m.next_clock_look = m.instructions + kHookEvery;
  if (!m.clock_started) {
    m.clock_started = true;
    m.deadline = now + m.limits.time_per_call;
  }
  return now > m.deadline;
}

void count_hook(lua_State* L, lua_Debug* where) {
  SandboxMeter& m = meter_of(L);
  if (m.stop == SandboxStop::kNone && m.in_call) {
    m.instructions += kHookEvery;
    if (m.instructions > m.limits.instructions_per_call) {
      m.stop = SandboxStop::kInstructions;
    } else if (out_of_time(m)) {
      m.stop = SandboxStop::kTime;
    }
  }
  // Outside a call (the state being closed) the script has no business running.
  if (m.stop != SandboxStop::kNone || !m.in_call) raise_stop(L, where);
}

// Error values as one line of text: a message handler, so it runs where the
// error was raised.
int one_line_error(lua_State* L) {
  if (lua_type(L, 1) == LUA_TSTRING || lua_type(L, 1) == LUA_TNUMBER) {
    lua_pushstring(L, lua_tostring(L, 1));
  } else {
    lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
  }
  return 1;
}

// --- The libraries, made safe ---

// Only text is compiled: a binary chunk could break the state from inside.
int text_load(lua_State* L) {
  std::size_t length = 0;
  const char* text = lua_tolstring(L, 1, &length);
  if (text == nullptr || lua_type(L, 1) != LUA_TSTRING) {
    return luaL_argerror(L, 1, "a string of Lua text (no reader functions here)");
  }
  const char* name = luaL_optstring(L, 2, text);
  Sandbox::charge(L, static_cast<lua_Integer>(length / 16));
  const bool has_env = !lua_isnone(L, 4);
  if (luaL_loadbufferx(L, text, length, name, "t") != LUA_OK) {
    luaL_pushfail(L);
    lua_insert(L, -2);
    return 2;
  }
  if (has_env) {
    lua_pushvalue(L, 4);
    if (lua_setupvalue(L, -2, 1) == nullptr) lua_pop(L, 1);
  }
  return 1;
}

// Collecting is the state's own business; a script may only ask how much it holds.
int memory_count(lua_State* L) {
  const char* option = luaL_optstring(L, 1, "collect");
  if (std::strcmp(option, "count") != 0) {
    return luaL_error(L, "collectgarbage: only \"count\" is allowed here");
  }
  lua_pushnumber(L, static_cast<lua_Number>(lua_gc(L, LUA_GCCOUNT, 0)) +
                        static_cast<lua_Number>(lua_gc(L, LUA_GCCOUNTB, 0)) / 1024);
  return 1;
}

// A key's place in the fixed order pairs and next follow: numbers by value,
// then strings byte by byte, then false and true. Other keys (tables,
// functions) are ordered by their addresses in Lua itself, which differ
// from run to run, so they are refused.
// No member has a default: a walk keeps its keys in an array on the C
// stack, and filling every slot of it on each walk would cost more than
// the walk.
struct OrderedKey {
  int rank;
  long double number;
  const char* text;
  std::size_t length;
  lua_Integer index;  // where the key itself is kept
};

bool key_before(const OrderedKey& a, const OrderedKey& b) {
  if (a.rank != b.rank) return a.rank < b.rank;
  if (a.rank == 1) {
    const int c = std::memcmp(a.text, b.text, std::min(a.length, b.length));
    return c != 0 ? c < 0 : a.length < b.length;
  }
  return a.number < b.number;
}

OrderedKey ordered_key(lua_State* L, int at, const char* who) {
  OrderedKey key{};
  switch (lua_type(L, at)) {
    case LUA_TNUMBER: {
      int whole = 0;
      const lua_Integer integer = lua_tointegerx(L, at, &whole);
      key.number =
          whole ? static_cast<long double>(integer) : static_cast<long double>(lua_tonumber(L, at));
      break;
    }
    case LUA_TSTRING:
      key.rank = 1;
      key.text = lua_tolstring(L, at, &key.length);
      break;
    case LUA_TBOOLEAN:
      key.rank = 2;
      key.number = lua_toboolean(L, at);
      break;
    default:
      luaL_error(L, "%s: a key of type %s has no fixed order; keep such keys in a list", who,
                 luaL_typename(L, at));
  }
  return key;
}

// One step of a walk in the fixed order. The walk's closure holds the
// table and the position reached as its first two upvalues; push_key puts
// the key at a position on the stack, or answers false past the last.
template <typename PushKey>
int ordered_step(lua_State* L, PushKey push_key) {
  lua_Integer position = lua_tointeger(L, lua_upvalueindex(2));
  int found = 0;
  while (found == 0 && push_key(position + 1)) {
    ++position;
    lua_pushvalue(L, -1);
    // A key cleared since the walk began is passed over, as next would.
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) {
      found = 2;
    } else {
      lua_pop(L, 2);
    }
  }
  lua_pushinteger(L, position);
  lua_replace(L, lua_upvalueindex(2));
  return found;
}

// A large table's walk keeps its keys in order in a table, the third upvalue.
int listed_ordered_step(lua_State* L) {
  return ordered_step(L, [L](lua_Integer position) {
    if (position > static_cast<lua_Integer>(lua_rawlen(L, lua_upvalueindex(3)))) return false;
    lua_rawgeti(L, lua_upvalueindex(3), position);
    return true;
  });
}

// A small table's walk keeps its keys in order as the upvalues after the
// first two, so that a walk costs one allocation and each step one look-up.
int small_ordered_step(lua_State* L) {
  return ordered_step(L, [L](lua_Integer position) {
    const int key = lua_upvalueindex(static_cast<int>(2 + position));
    if (lua_isnone(L, key)) return false;
    lua_pushvalue(L, key);
    return true;
  });
}

// The most keys a small walk keeps as upvalues: a closure has at most 255,
// two of them the table and the position.
constexpr int kSmallWalk = 64;

// pairs in the fixed order: the keys as they are when the walk begins.
int ordered_pairs(lua_State* L) {
  luaL_checkany(L, 1);
  if (luaL_getmetafield(L, 1, "__pairs") != LUA_TNIL) {
    lua_pushvalue(L, 1);
    lua_call(L, 1, 3);
    return 3;
  }
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_settop(L, 1);
  {
    // A small table's keys onto the stack above it, each left behind by
    // the walk that found it, then ordered where they lie.
    luaL_checkstack(L, 2 * kSmallWalk + 4, "pairs");
    OrderedKey keys[kSmallWalk];
    int at = 0;
    bool large = false;
    lua_pushnil(L);
    while (lua_next(L, 1) != 0) {
      lua_pop(L, 1);  // the value; the key stays, and a copy of it goes on the walk
      if (at == kSmallWalk) {
        large = true;  // walked below
        break;
      }
      keys[at] = ordered_key(L, -1, "pairs");
      keys[at].index = lua_gettop(L);
      ++at;
      lua_pushvalue(L, -1);
    }
    if (!large) {
      Sandbox::charge(L, at);
      // Keys are unique: no ties to keep in order.
      std::sort(keys, keys + at,
                [](const OrderedKey& a, const OrderedKey& b) { return key_before(a, b); });
      lua_pushvalue(L, 1);
      lua_pushinteger(L, 0);
      for (int i = 0; i < at; ++i) lua_pushvalue(L, static_cast<int>(keys[i].index));
      lua_pushcclosure(L, small_ordered_step, 2 + at);
      return 1;
    }
    lua_settop(L, 1);
  }
  lua_Integer count = 0;
  for (lua_pushnil(L); lua_next(L, 1) != 0; lua_pop(L, 1)) ++count;
  Sandbox::charge(L, count);
  lua_createtable(L, static_cast<int>(std::min<lua_Integer>(count, 1 << 20)), 0);  // 2: the keys
  auto* keys = static_cast<OrderedKey*>(
      lua_newuserdatauv(L, static_cast<std::size_t>(count) * sizeof(OrderedKey), 0));  // 3
  lua_Integer at = 0;
  for (lua_pushnil(L); lua_next(L, 1) != 0;) {
    lua_pop(L, 1);
    keys[at] = ordered_key(L, -1, "pairs");
    keys[at].index = at + 1;
    lua_pushvalue(L, -1);
    lua_rawseti(L, 2, at + 1);
    ++at;
  }
  std::sort(keys, keys + count, key_before);  // keys are unique: no ties to keep in order
  lua_createtable(L, static_cast<int>(std::min<lua_Integer>(count, 1 << 20)), 0);  // 4
  for (lua_Integer i = 0; i < count; ++i) {
    lua_rawgeti(L, 2, keys[i].index);
    lua_rawseti(L, 4, i + 1);
  }
  lua_pushvalue(L, 1);
  lua_pushinteger(L, 0);
  lua_pushvalue(L, 4);
  lua_pushcclosure(L, listed_ordered_step, 3);
  return 1;
}

// next in the same order: the first key after the one given.
int ordered_next(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_settop(L, 2);
  const bool from_start = lua_isnil(L, 2);
  OrderedKey after{};
  if (!from_start) after = ordered_key(L, 2, "next");
  lua_pushnil(L);  // 3: the best key so far
  OrderedKey best{};
  bool found = false;
  lua_Integer count = 0;
  for (lua_pushnil(L); lua_next(L, 1) != 0;) {
    lua_pop(L, 1);
    ++count;
    const OrderedKey key = ordered_key(L, -1, "next");
    if ((from_start || key_before(after, key)) && (!found || key_before(key, best))) {
      lua_pushvalue(L, -1);
      lua_replace(L, 3);
      best = ordered_key(L, 3, "next");
      found = true;
    }
  }
  Sandbox::charge(L, count);
  if (!found) {
    lua_pushnil(L);
    return 1;
  }
  lua_pushvalue(L, 3);
  lua_pushvalue(L, 3);
  lua_rawget(L, 1);
  return 2;
}

// tostring without addresses: a table, a function or a coroutine is named
// by the order it was first shown in.
int steady_tostring(lua_State* L) {
  luaL_checkany(L, 1);
  const int type = lua_type(L, 1);
  const bool object = type == LUA_TTABLE || type == LUA_TFUNCTION || type == LUA_TTHREAD ||
                      type == LUA_TUSERDATA || type == LUA_TLIGHTUSERDATA;
  if (!object || luaL_getmetafield(L, 1, "__tostring") != LUA_TNIL) {
    lua_settop(L, 1);
    luaL_tolstring(L, 1, nullptr);
    return 1;
  }
  lua_pushvalue(L, 1);
  if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TNIL) {
    lua_pop(L, 1);
    const lua_Integer next_id = lua_tointeger(L, lua_upvalueindex(2)) + 1;
    lua_pushinteger(L, next_id);
    lua_replace(L, lua_upvalueindex(2));
    lua_pushvalue(L, 1);
    lua_pushinteger(L, next_id);
    lua_rawset(L, lua_upvalueindex(1));
    lua_pushinteger(L, next_id);
  }
  const char* kind = luaL_typename(L, 1);
  if (luaL_getmetafield(L, 1, "__name") == LUA_TSTRING) {
    kind = lua_tostring(L, -1);
  }
  lua_pushfstring(L, "%s: %d", kind, static_cast<int>(lua_tointeger(L, 2)));
  return 1;
}

// C that walks a text byte by byte is charged an instruction for this many
// bytes, as load is.
constexpr std::size_t kBytesAnInstruction = 16;

std::size_t text_length(lua_State* L, int at) {
  return lua_type(L, at) == LUA_TSTRING ? lua_rawlen(L, at) : 0;
}

// An instruction, and one more for each stretch of the texts among the arguments.
void charge_texts(lua_State* L) {
  std::size_t bytes = 0;
  for (int arg = 1; arg <= lua_gettop(L); ++arg) bytes += text_length(L, arg);
  Sandbox::charge(L, 1 + static_cast<lua_Integer>(bytes / kBytesAnInstruction));
}

// string.format without %p (an address), and with tables shown as tostring shows them.
int steady_format(lua_State* L) {
  std::size_t length = 0;
  const char* format = luaL_checklstring(L, 1, &length);
  charge_texts(L);
  for (std::size_t i = 0; i + 1 < length; ++i) {
    if (format[i] != '%') continue;
    std::size_t j = i + 1;
    while (j < length && std::strchr("-+ #0123456789.", format[j]) != nullptr) ++j;
    if (j < length && format[j] == 'p') {
      return luaL_error(L,
                        "string.format: %%p shows where a value lies in memory, which changes "
                        "from run to run");
    }
    i = j;
  }
  const int top = lua_gettop(L);
  for (int arg = 2; arg <= top; ++arg) {
    const int type = lua_type(L, arg);
    if (type == LUA_TTABLE || type == LUA_TFUNCTION || type == LUA_TTHREAD ||
        type == LUA_TUSERDATA || type == LUA_TLIGHTUSERDATA) {
      lua_pushvalue(L, lua_upvalueindex(2));
      lua_pushvalue(L, arg);
      lua_call(L, 1, 1);
      lua_replace(L, arg);
    }
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, top, 1);
  return 1;
}

// string.rep of an empty string loops n times for nothing; it is "" at once.
int bounded_rep(lua_State* L) {
  std::size_t length = 0;
  std::size_t separator = 0;
  luaL_checklstring(L, 1, &length);
  const lua_Integer times = luaL_checkinteger(L, 2);
  luaL_optlstring(L, 3, "", &separator);
  if (times <= 0 || length + separator == 0) {
    lua_pushliteral(L, "");
    return 1;
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

// The texts among the arguments, charged by their length: formats that
// string.pack, unpack and packsize follow, and texts that string.byte,
// tonumber and utf8's functions walk, all in C the count does not see.
int charged_by_length(lua_State* L) {
  charge_texts(L);
  const int args = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, args, LUA_MULTRET);
  return lua_gettop(L);
}

// A finalizer runs while the state collects, where Lua turns the count
// hook off, so nothing could stop one that never ends: a script may set
// any metatable but one that asks for a finalizer.
int setmetatable_without_finalizer(lua_State* L) {
  if (lua_type(L, 2) == LUA_TTABLE) {
    lua_pushliteral(L, "__gc");
    const bool finalizer = lua_rawget(L, 2) != LUA_TNIL;
    lua_pop(L, 1);
    if (finalizer) {
      return luaL_error(L,
                        "setmetatable: a metatable with __gc is not allowed here: a finalizer "
                        "would run where no budget can stop it");
    }
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

// table.insert, remove, move and concat loop in C as long as a length or a
// range says; the loop is charged before it starts.
lua_Integer table_length(lua_State* L) {
  luaL_checkany(L, 1);
  return luaL_len(L, 1);
}

int charged_call(lua_State* L, lua_Integer work) {
  Sandbox::charge(L, std::max<lua_Integer>(work, 0));
  const int args = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, args, LUA_MULTRET);
  return lua_gettop(L);
}

int charged_insert_or_remove(lua_State* L) { return charged_call(L, table_length(L)); }

int charged_move(lua_State* L) {
  const lua_Integer first = luaL_checkinteger(L, 2);
  const lua_Integer last = luaL_checkinteger(L, 3);
  return charged_call(L, last >= first ? last - first : 0);
}

int charged_concat(lua_State* L) {
  const lua_Integer first = luaL_optinteger(L, 3, 1);
  const lua_Integer last = lua_isnoneornil(L, 4) ? table_length(L) : luaL_checkinteger(L, 4);
  return charged_call(L, last >= first ? last - first : 0);
}

// Whether the value at a sorts before the one at b, by the script's
// function when it gave one.
bool sorts_before(lua_State* L, int a, int b) {
  if (lua_isnoneornil(L, 2)) {
    // Two strings are compared byte by byte, in C: charged by their length.
    Sandbox::charge(L, 1 + static_cast<lua_Integer>(std::min(text_length(L, a), text_length(L, b)) /
                                                    kBytesAnInstruction));
    return lua_compare(L, a, b, LUA_OPLT) != 0;
  }
  Sandbox::charge(L, 1);
  lua_pushvalue(L, 2);
  lua_pushvalue(L, a);
  lua_pushvalue(L, b);
  lua_call(L, 2, 1);
  const bool before = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return before;
}

// table.sort as a merge sort: equal elements keep their order, where the
// library's quicksort picks a pivot from the clock.
int stable_sort(lua_State* L) {
  const lua_Integer count = table_length(L);
  if (!lua_isnoneornil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
  lua_settop(L, 2);
  if (count < 2) return 0;
  luaL_argcheck(L, count < (1 << 30), 1, "array too big");
  Sandbox::charge(L, count);
  lua_createtable(L, static_cast<int>(count), 0);  // 3
  lua_createtable(L, static_cast<int>(count), 0);  // 4
  for (lua_Integer i = 1; i <= count; ++i) {
    lua_geti(L, 1, i);
    lua_rawseti(L, 3, i);
  }
  int from = 3;
  int into = 4;
  for (lua_Integer width = 1; width < count; width *= 2) {
    for (lua_Integer low = 1; low <= count; low += 2 * width) {
      const lua_Integer middle = std::min(low + width, count + 1);
      const lua_Integer high = std::min(low + 2 * width, count + 1);
      lua_Integer left = low;
      lua_Integer right = middle;
      for (lua_Integer out = low; out < high; ++out) {
        bool take_right = left >= middle;
        if (!take_right && right < high) {
          lua_rawgeti(L, from, right);
          lua_rawgeti(L, from, left);
          take_right = sorts_before(L, lua_gettop(L) - 1, lua_gettop(L));
          lua_pop(L, 2);
        }
        lua_rawgeti(L, from, take_right ? right++ : left++);
        lua_rawseti(L, into, out);
      }
    }
    std::swap(from, into);
  }
  for (lua_Integer i = 1; i <= count; ++i) {
    lua_rawgeti(L, from, i);
    lua_seti(L, 1, i);
  }
  return 0;
}

void set_field(lua_State* L, const char* library, const char* name, lua_CFunction f,
               int upvalues = 0) {
  lua_getglobal(L, library);
  lua_insert(L, -1 - upvalues);
  if (f == nullptr) {
    lua_pushnil(L);
  } else {
    lua_pushcclosure(L, f, upvalues);
  }
  lua_setfield(L, -2, name);
  lua_pop(L, 1);
}

// Wraps library.name in f, which gets the original as its first upvalue.
void wrap_field(lua_State* L, const char* library, const char* name, lua_CFunction f) {
  lua_getglobal(L, library);
  lua_getfield(L, -1, name);
  lua_remove(L, -2);
  set_field(L, library, name, f, 1);
}

int open_safe_libraries(lua_State* L) {
  const luaL_Reg libraries[] = {
      {LUA_GNAME, luaopen_base},          {LUA_STRLIBNAME, luaopen_string},
      {LUA_TABLIBNAME, luaopen_table},    {LUA_MATHLIBNAME, luaopen_math},
      {LUA_COLIBNAME, luaopen_coroutine}, {LUA_UTF8LIBNAME, luaopen_utf8}};
  for (const luaL_Reg& library : libraries) {
    luaL_requiref(L, library.name, library.func, 1);
    lua_pop(L, 1);
  }
  // The machine stays out of reach: no files, no printing, no bytecode.
  for (const char* name : {"dofile", "loadfile", "print"}) set_field(L, LUA_GNAME, name, nullptr);
  for (const char* name : {"dump", "find", "match", "gmatch", "gsub"}) {
    // Pattern matching runs in C as long as its backtracking takes,
    // outside any count of instructions.
    set_field(L, LUA_STRLIBNAME, name, nullptr);
  }
  set_field(L, LUA_GNAME, "load", text_load);
  set_field(L, LUA_GNAME, "collectgarbage", memory_count);
  set_field(L, LUA_GNAME, "pairs", ordered_pairs);
  set_field(L, LUA_GNAME, "next", ordered_next);
  lua_newtable(L);  // what tostring has named, weakly held
  lua_newtable(L);
  lua_pushliteral(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_pushinteger(L, 0);
  set_field(L, LUA_GNAME, "tostring", steady_tostring, 2);
  lua_getglobal(L, LUA_STRLIBNAME);
  lua_getfield(L, -1, "format");
  lua_remove(L, -2);
  lua_getglobal(L, "tostring");
  set_field(L, LUA_STRLIBNAME, "format", steady_format, 2);
  wrap_field(L, LUA_STRLIBNAME, "rep", bounded_rep);
  for (const char* name : {"pack", "unpack", "packsize", "byte"}) {
    wrap_field(L, LUA_STRLIBNAME, name, charged_by_length);
  }
  for (const char* name : {"len", "codepoint", "offset"}) {
    wrap_field(L, LUA_UTF8LIBNAME, name, charged_by_length);
  }
  wrap_field(L, LUA_GNAME, "tonumber", charged_by_length);
  wrap_field(L, LUA_GNAME, "setmetatable", setmetatable_without_finalizer);
  wrap_field(L, LUA_TABLIBNAME, "insert", charged_insert_or_remove);
  wrap_field(L, LUA_TABLIBNAME, "remove", charged_insert_or_remove);
  wrap_field(L, LUA_TABLIBNAME, "move", charged_move);
  wrap_field(L, LUA_TABLIBNAME, "concat", charged_concat);
  set_field(L, LUA_TABLIBNAME, "sort", stable_sort);
  // The visit's own random numbers: seeded here, never from the clock.
  lua_getglobal(L, LUA_MATHLIBNAME);
  lua_getfield(L, -1, "randomseed");
  lua_pushinteger(L, static_cast<lua_Integer>(lua_tointeger(L, 1)));
  lua_pushinteger(L, static_cast<lua_Integer>(lua_tointeger(L, 2)));
  lua_call(L, 2, 0);
  lua_pushnil(L);
  lua_setfield(L, -2, "randomseed");
  lua_pop(L, 1);
  return 0;
}

}  // namespace

BlockPool::~BlockPool() {
  while (chunks_ != nullptr) {
    void* before = *static_cast<void**>(chunks_);
    std::free(chunks_);
    chunks_ = before;
  }
}

void* BlockPool::take(std::size_t size, bool may_grow) {
  const std::size_t grains = (size + kGrain - 1) / kGrain;
  void*& first = free_[grains];
  if (first != nullptr) {
    void* block = first;
    first = *static_cast<void**>(block);
    return block;
  }
  const std::size_t bytes = grains * kGrain;
  if (next_ == nullptr || static_cast<std::size_t>(end_ - next_) < bytes) {
    void* chunk = may_grow ? std::malloc(kChunk) : nullptr;
    if (chunk == nullptr) return nullptr;
    held_ += kChunk;
    *static_cast<void**>(chunk) = chunks_;
    chunks_ = chunk;
    next_ = static_cast<char*>(chunk) + kGrain;
    end_ = static_cast<char*>(chunk) + kChunk;
  }
  void* block = next_;
  next_ += bytes;
  return block;
}

void BlockPool::give_back(void* block, std::size_t size) {
  void*& first = free_[(size + kGrain - 1) / kGrain];
  *static_cast<void**>(block) = first;
  first = block;
}

void* host_of(lua_State* L) { return anchor_of(L).host; }

void Sandbox::charge(lua_State* L, lua_Integer instructions) {
  SandboxMeter& m = meter_of(L);
  if (!m.in_call) return;
  if (instructions > m.limits.instructions_per_call - m.instructions) {
    m.stop = SandboxStop::kInstructions;
  } else {
    m.instructions += static_cast<long>(instructions);
    // Work done in C escapes the count hook's look at the clock: it is
    // looked at here too, as often as the hook would.
    if (m.instructions >= m.next_clock_look && out_of_time(m)) m.stop = SandboxStop::kTime;
  }
  if (m.stop != SandboxStop::kNone) {
    lua_Debug where;
    raise_stop(L, lua_getstack(L, 1, &where) != 0 ? &where : nullptr);
  }
}

Sandbox::Sandbox(const ScriptLimits& limits, std::uint64_t random_seed, void* host)
    : anchor_{&meter_, host} {
  meter_.limits = limits;
  L_ = lua_newstate(metered_alloc, &meter_);
  if (L_ == nullptr) throw std::runtime_error("no memory for a Lua state");
  *static_cast<SandboxAnchor**>(lua_getextraspace(L_)) = &anchor_;
  lua_sethook(L_, count_hook, LUA_MASKCOUNT, kHookEvery);
  lua_pushcfunction(L_, one_line_error);  // stays at the bottom of the stack
  lua_pushcfunction(L_, open_safe_libraries);
  lua_pushinteger(L_, static_cast<lua_Integer>(random_seed >> 1));
  lua_pushinteger(L_, static_cast<lua_Integer>(random_seed & 1));
  if (!call(2, 0)) {
    close();
    throw std::runtime_error("the Lua libraries could not be opened: " + message_);
  }
}

Sandbox::~Sandbox() { close(); }

void Sandbox::close() {
  if (L_ == nullptr) return;
  // Finalizers the script left run now under the closing stop: they cannot act.
  meter_.in_call = false;
  lua_sethook(L_, count_hook, LUA_MASKCOUNT, 1);
  lua_close(L_);
  L_ = nullptr;
}

bool Sandbox::call(int nargs, int nresults) {
  meter_.in_call = true;
  meter_.instructions = 0;
  meter_.allocated = 0;
  meter_.memory_refused = false;
  meter_.clock_started = false;
  meter_.next_clock_look = kHookEvery;
  meter_.stop = SandboxStop::kNone;
  meter_.stop_where[0] = '\0';
  const int status = lua_pcall(L_, nargs, nresults, 1);
  meter_.in_call = false;
  if (status == LUA_OK) return true;
  message_ = lua_type(L_, -1) == LUA_TSTRING ? lua_tostring(L_, -1) : "not enough memory";
  lua_settop(L_, 1);
  return false;
}

std::string Sandbox::failure(const std::string& name) const {
  const std::string where = meter_.stop_where[0] != '\0' ? meter_.stop_where : name + ":";
  switch (meter_.stop) {
    case SandboxStop::kInstructions:
      return where + " stopped: more than " + std::to_string(meter_.limits.instructions_per_call) +
             " instructions in one call";
    case SandboxStop::kTime:
      return where + " stopped: one call ran longer than " +
             std::to_string(meter_.limits.time_per_call.count()) + " ms";
    case SandboxStop::kAllocation:
      return name + ": stopped: more than " +
             std::to_string(meter_.limits.allocated_per_call >> 20) + " MB allocated in one call";
    case SandboxStop::kNone:
      break;
  }
  // Lua's own buffers ask once and raise this without a collection between.
  if (meter_.memory_refused || message_ == "not enough memory") {
    return name + ": stopped: more than " + std::to_string(meter_.limits.memory >> 20) +
           " MB of memory in use";
  }
  // A script has no print: its errors are how its writer sees into it, so
  // they keep more than an echo does, though never without end.
  std::string line = cut_short(message_, kMostScriptError);
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  return line;
}

}  // namespace stickworth
