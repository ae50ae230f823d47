-- Stop after a run of losses, or once a loss budget is spent.
--
-- The pass line with single odds. The player leaves the table after
-- `most_in_a_row` pass-line losses in a row, or as soon as the visit is
-- `loss_budget` dollars behind (the bets on the table counted at their
-- face), whichever comes first.
--
--   stickworth --simulate=stop-on-losses.lua

local line = 10
local most_in_a_row = 4
local loss_budget = 150
local in_a_row = 0

function play(t)
  local result = t:result("pass")
  if result == "won" then
    in_a_row = 0
  elseif result == "lost" then
    in_a_row = in_a_row + 1
  end
  if in_a_row >= most_in_a_row or -t.net >= loss_budget then
    t:leave()
    return
  end
  if t.comeout then
    t:bet("pass", line)
  elseif t:odds_taken("pass") == nil then
    t:odds("pass", "single")
  end
end
