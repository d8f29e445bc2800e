-- The all-time list of type 4, all players: 100 rows once the runner has seeded them.
-- It asks as the game does (gzip), unless ZUBREL_ENCODING=identity.
wrk.method = "POST"
wrk.body = ""
wrk.path = "/GameReadV03.php?GameType=4&idPlayer=0&RP=1&Year=0&Month=0&idTournament=0"
if os.getenv("ZUBREL_ENCODING") ~= "identity" then
  wrk.headers["Accept-Encoding"] = "gzip"
end
