-- The month list of type 4 for months with no games (years 1001 to 1999): a new month on
-- every request, so none is answered from the service's list cache.
local n = 0

function request()
  n = n + 1
  local year = 1001 + math.floor(n / 12) % 999
  local month = 1 + n % 12
  return wrk.format("POST", string.format(
    "/GameReadV03.php?GameType=4&idPlayer=0&RP=0&Year=%d&Month=%d&idTournament=0", year, month),
    nil, "")
end
