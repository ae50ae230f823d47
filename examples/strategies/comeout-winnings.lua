-- Only the come-out's winnings go on the place bets.
--
-- $10 on the pass line on every come-out roll. What the line wins on a
-- come-out roll (a 7 or an 11) goes into a purse kept apart from the rest of
-- the money; while a point is on, place bets on 6 and 8 are made from the
-- purse alone, and what they return goes back into it. The player's own
-- money is only ever risked on the pass line.
--
--   stickworth --simulate=comeout-winnings.lua

local line = 10
local place = 6  -- a unit on 6 and 8
local purse = 0
local was_comeout = true

function play(t)
  local result, won = t:result("pass")
  if was_comeout and result == "won" then purse = purse + won end
  for _, number in ipairs({6, 8}) do
    local placed, place_won, stake = t:result("place", number)
    if placed == "won" then purse = purse + stake + place_won end
  end
  was_comeout = t.comeout
  if t.comeout then
    t:bet("pass", line)
    return
  end
  for _, number in ipairs({6, 8}) do
    if t:amount("place", number) == 0 and purse >= place and t:bet("place", number, place) then
      purse = purse - place
    end
  end
end
