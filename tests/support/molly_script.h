// The three-point Molly preset ("pass 10; come 10 max 2; odds double")
// written as a strategy script, which plays it to the same figures: a test
// holds it to that, and the benchmarks time one beside the other.
#pragma once

namespace stickworth::testing {

constexpr const char* kMollyPreset = "three-point-molly";
constexpr const char* kMollyPresetScript = R"(
local numbers = {4, 5, 6, 8, 9, 10}
function play(t)
  if t.comeout then
    t:bet("pass", 10)
  elseif t:count("come") < 2 then
    t:bet("come", 10)
  end
  t:odds("pass", "double")
  for i = 1, 6 do
    local n = numbers[i]
    if t:amount("come", n) > 0 then t:odds("come", n, "double") end
  end
end)";

}  // namespace stickworth::testing
