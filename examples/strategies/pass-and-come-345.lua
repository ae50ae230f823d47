-- The pass line and two come bets with 3-4-5x odds, cut back after two points.
--
-- The line and up to two come bets, each with the most odds the table allows
-- behind it (3x on the 4 and 10, 4x on the 5 and 9, 5x on the 6 and 8 at a
-- 3-4-5x table). Once the shooter has made two points, the winnings are
-- guarded: the odds already down are regressed to single odds, and new odds
-- go down single, until the next shooter.
--
--   stickworth --table=vegas --simulate=pass-and-come-345.lua

local flat = 10
local come_bets = 2
local guarded_after = 2  -- points made by the shooter
local numbers = {4, 5, 6, 8, 9, 10}  -- walked by ipairs, the quickest walk

-- The odds behind the line (number nil) or the come bet on number: the
-- most, or single once guarded; odds above single are regressed to it.
local function odds_behind(t, guarded, name, number)
  local taken, amount
  if number then
    taken, amount = t:odds_taken(name, number), t:amount(name, number)
  else
    taken, amount = t:odds_taken(name), t:amount(name)
  end
  if taken == nil then
    local size = guarded and "single" or "max"
    if number then t:odds(name, number, size) else t:odds(name, size) end
  elseif guarded and taken > 1 then
    if number then t:press("come odds", number, amount) else t:press("pass odds", amount) end
  end
end

function play(t)
  if t.rolls == 0 and t.rules.odds[6] < 5 then
    error("pass-and-come-345.lua wants 3-4-5x odds: play it at --table=vegas", 0)
  end
  if t.comeout then
    t:bet("pass", flat)
  end
  local guarded = t.shooter_points >= guarded_after
  if not t.comeout then odds_behind(t, guarded, "pass") end
  for _, number in ipairs(numbers) do
    if t:amount("come", number) > 0 then odds_behind(t, guarded, "come", number) end
  end
  if not t.comeout and t:count("come") < come_bets then t:bet("come", flat) end
end
