-- A press progression on place 6 and 8.
--
-- The pass line, and place bets on 6 and 8 while a point is on. Each time a
-- place bet is paid, it goes back up one stage larger (12, 18, 24, 36, 48);
-- when it loses to a seven-out, it starts again from the first stage. This
-- table takes a paid bet down, so pressing is putting it back bigger.
--
--   stickworth --simulate=place-press.lua

local line = 10
local stages = {12, 18, 24, 36, 48}  -- whole units of $6
local stage = {[6] = 1, [8] = 1}
local numbers = {6, 8}  -- walked by ipairs, the quickest walk

function play(t)
  for _, number in ipairs(numbers) do
    local result = t:result("place", number)
    if result == "won" then
      stage[number] = math.min(stage[number] + 1, #stages)
    elseif result == "lost" then
      stage[number] = 1
    end
  end
  if t.comeout then
    t:bet("pass", line)
    return
  end
  for _, number in ipairs(numbers) do
    if t:amount("place", number) == 0 then t:bet("place", number, stages[stage[number]]) end
  end
end
