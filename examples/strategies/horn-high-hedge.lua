-- The pass line hedged on the come-out with a horn high that follows the dice.
--
-- The pass line with the most odds the table allows once a point is on. On
-- each come-out roll a horn high goes down beside the line bet: the 2, 3 and
-- 12 that lose the line are paid, and so is the 11. Its high number, which
-- holds two of its five units, is the last horn number the shooter threw (the
-- 11 to begin with). After a hedge has been paid twice in one shooter's hand,
-- it is left off for the rest of that hand.
--
--   stickworth --table=vegas --simulate=horn-high-hedge.lua

local line = 10
local hedge = 5  -- five units: one on each horn number, two on the high one

local shooter = 0
local high = 11
local hedges_paid = 0

local function is_horn_number(total)
  return total == 2 or total == 3 or total == 11 or total == 12
end

function play(t)
  if t.rolls == 0 and not t.rules.horn_bets then
    error("horn-high-hedge.lua bets the horn high: play it at a table with horn bets (--table=vegas)", 0)
  end
  if t.shooter ~= shooter then
    shooter, high, hedges_paid = t.shooter, 11, 0
  end
  if t:result("hornhigh", high) == "won" then hedges_paid = hedges_paid + 1 end
  if t.total and is_horn_number(t.total) then high = t.total end
  if not t.comeout then
    t:odds("pass", "max")
    return
  end
  t:bet("pass", line)
  if hedges_paid < 2 then t:bet("hornhigh", high, hedge) end
end
