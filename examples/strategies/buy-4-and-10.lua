-- Buy the 4 and the 10, press them once, take them down after two hits.
--
-- The outside numbers bought at true odds, less the 5% commission. After a
-- number's first hit its buy is pressed to a larger stake; after its second
-- hit it comes down, the winnings kept, until the next shooter. A table that
-- leaves a paid bet up keeps it working; one that takes it down gets it back
-- at the stake it has reached.
--
--   stickworth --table=vegas --simulate=buy-4-and-10.lua

local first_stake = 25  -- 5% of $25 is $1.25: $1 at a table that rounds down
local pressed_stake = 50
local numbers = {4, 10}  -- walked by ipairs, the quickest walk

local shooter = 0
local hits = {[4] = 0, [10] = 0}  -- this shooter's, on each number

function play(t)
  if t.rolls == 0 and not t.rules.buy_lay then
    error("buy-4-and-10.lua buys the 4 and 10: play it at a table with buy bets (--table=vegas)", 0)
  end
  if t.shooter ~= shooter then
    shooter = t.shooter
    hits[4], hits[10] = 0, 0
  end
  for _, number in ipairs(numbers) do
    if t:result("buy", number) == "won" then hits[number] = hits[number] + 1 end
    local standing = t:amount("buy", number)
    if hits[number] >= 2 then
      if standing > 0 then t:take_down("buy", number) end
    elseif hits[number] == 1 then
      if standing == 0 then
        t:bet("buy", number, pressed_stake)
      elseif standing < pressed_stake then
        t:press("buy", number, pressed_stake)
      end
    elseif standing == 0 then
      t:bet("buy", number, first_stake)
    end
  end
end
