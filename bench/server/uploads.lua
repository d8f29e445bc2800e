-- Distinct uploads of many players for GameInsertLineV02.php: each request takes the next
-- player in turn and a new local game id, so every request stores a new game and no two
-- requests in a row wait on the same player. ZUBREL_TAILS holds one line tail per player
-- (its number onwards), ZUBREL_PASSES their passwords, both comma-separated.
local head = "00024"
local tails, passes = {}, {}
for t in string.gmatch(os.getenv("ZUBREL_TAILS"), "[^,]+") do table.insert(tails, t) end
for p in string.gmatch(os.getenv("ZUBREL_PASSES"), "[^,]+") do table.insert(passes, p) end
local threads = {}

function setup(thread)
  table.insert(threads, thread)
  thread:set("base", #threads * 100000000)
end

function init(args)
  counter = 0
  failures = 0
end

function request()
  counter = counter + 1
  local k = counter % #tails + 1
  local line = head .. string.format("%010d", base + counter) .. tails[k]
  return wrk.format("POST", "/GameInsertLineV02.php?L00=" .. line .. "&pass=" .. passes[k], nil, "")
end

function response(status, headers, body)
  if status ~= 200 or string.sub(body, 1, 2) == "-1" then
    failures = failures + 1
  end
end

-- A refused upload would still count as a request per second: report them.
function done(summary, latency, requests)
  local total = 0
  for _, thread in ipairs(threads) do
    total = total + thread:get("failures")
  end
  io.write(string.format("refused uploads: %d\n", total))
end
