-- Three-point Molly, with a limit on come bets per shooter.
--
-- The pass line and up to two come bets, each with double odds, so that
-- three points work at once. A come bet that wins or loses is replaced by a
-- new one, but only `replacements` times per shooter; after that the
-- player lets the bets standing ride until the shooter sevens out.
--
--   stickworth --simulate=three-point-molly.lua

local flat = 10
local come_bets = 2       -- come bets working beside the line
local replacements = 3    -- come bets put down anew per shooter, after the first two
local numbers = {4, 5, 6, 8, 9, 10}

local shooter = 0
local placed = 0          -- come bets this shooter has had

function play(t)
  if t.shooter ~= shooter then
    shooter, placed = t.shooter, 0
  end
  local comeout = t.comeout
  if comeout then
    t:bet("pass", flat)
  else
    t:odds("pass", "double")  -- refused, and nothing lost, once they are on
  end
  for i = 1, #numbers do
    local number = numbers[i]
    if t:amount("come", number) > 0 then t:odds("come", number, "double") end
  end
  if not comeout and t:count("come") < come_bets and placed < come_bets + replacements then
    if t:bet("come", flat) then placed = placed + 1 end
  end
end
