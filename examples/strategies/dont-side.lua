-- The don't side, with odds laid.
--
-- $10 on the don't pass on every come-out roll and double odds laid behind
-- it once the point is set; while a point is on, one don't come bet at a
-- time, also with double odds laid once it stands against its number.
-- Laying odds risks more than they win, at no edge to the house.
--
--   stickworth --simulate=dont-side.lua

local flat = 10
local numbers = {4, 5, 6, 8, 9, 10}

function play(t)
  if t.comeout then
    t:bet("dontpass", flat)
    return
  end
  if t:odds_taken("dontpass") ~= "double" then t:odds("dontpass", "double") end
  local against = 0
  for _, number in ipairs(numbers) do
    if t:amount("dontcome", number) > 0 then
      against = against + 1
      if t:odds_taken("dontcome", number) ~= "double" then
        t:odds("dontcome", number, "double")
      end
    end
  end
  if against == 0 then t:bet("dontcome", flat) end
end
