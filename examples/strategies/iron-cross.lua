-- The iron cross, as players play it.
--
-- The pass line on the come-out. Once a point is on, place bets on 5, 6
-- and 8 (leaving out the point's number, which the line covers) and the
-- field on every roll: 2, 3, 4, 9, 10, 11 and 12 pay the field, 5, 6 and 8
-- the place bets, so every total but 7 pays something.
--
--   stickworth --simulate=iron-cross.lua

local line = 10
local field = 5
local places = {[5] = 10, [6] = 12, [8] = 12}  -- whole units: $5 on 5, $6 on 6 and 8
local numbers = {5, 6, 8}  -- the order they go down in

function play(t)
  if t.comeout then
    t:bet("pass", line)
    return
  end
  -- A list walked by ipairs: the quickest walk, every roll.
  for _, number in ipairs(numbers) do
    if number ~= t.point and t:amount("place", number) == 0 then
      t:bet("place", number, places[number])
    end
  end
  t:bet("field", field)
end
