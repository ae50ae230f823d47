-- Pressing each place number separately, twice.
--
-- Place bets on all six numbers while a point is on. Each number keeps its
-- own count: after its first hit its bet goes back up doubled, after its
-- second hit doubled again, and from then on it stays at that size. A
-- seven-out sets every number back to its first amount.
--
--   stickworth --simulate=press-each-twice.lua

local line = 10
local first = {[4] = 5, [5] = 5, [6] = 6, [8] = 6, [9] = 5, [10] = 5}
local presses = {[4] = 0, [5] = 0, [6] = 0, [8] = 0, [9] = 0, [10] = 0}
local most_presses = 2
local numbers = {4, 5, 6, 8, 9, 10}  -- walked by ipairs, the quickest walk

function play(t)
  for _, number in ipairs(numbers) do
    local result = t:result("place", number)
    if result == "won" and presses[number] < most_presses then
      presses[number] = presses[number] + 1
    elseif result == "lost" then
      presses[number] = 0
    end
  end
  if t.comeout then
    t:bet("pass", line)
    return
  end
  for _, number in ipairs(numbers) do
    if t:amount("place", number) == 0 then
      t:bet("place", number, first[number] << presses[number])
    end
  end
end
