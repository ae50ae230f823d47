-- A Martingale on the field, with a cap.
--
-- The field on every roll, doubled after each loss so that one win would
-- win back the losses, and back to the first stake after a win. When the
-- next double would pass the cap, the player takes the loss and starts
-- over from the first stake instead of chasing it.
--
--   stickworth --simulate=field-martingale.lua

local first = 5
local cap = 160
local stake = first

function play(t)
  local result = t:result("field")
  if result == "won" then
    stake = first
  elseif result == "lost" then
    stake = stake * 2
    if stake > cap then stake = first end
  end
  t:bet("field", stake)
end
