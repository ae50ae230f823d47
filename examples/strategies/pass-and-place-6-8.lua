-- Pass line and place 6 and 8, skipping the point's number.
--
-- $10 on the pass line on every come-out roll. While a point is on, $12 on
-- each of 6 and 8, except the one that is the point: the pass line already
-- wins on it. This table takes a place bet down when it pays, so a paid bet
-- goes back up before the next roll.
--
--   stickworth --simulate=pass-and-place-6-8.lua

local line = 10
local place = 12  -- whole units of $6

function play(t)
  if t.comeout then
    t:bet("pass", line)
    return
  end
  for _, number in ipairs({6, 8}) do
    if number ~= t.point and t:amount("place", number) == 0 then
      t:bet("place", number, place)
    end
  end
end
