-- Distinct upload lines for GameInsertLineV02.php: every request carries a new local game
-- id, so each one stores a new game. The fixed parts come from the environment.
local head = os.getenv("ZUBREL_LINE_HEAD")
local tail = os.getenv("ZUBREL_LINE_TAIL")
local pass = os.getenv("ZUBREL_PASS")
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
  local line = head .. string.format("%010d", base + counter) .. tail
  return wrk.format("POST", "/GameInsertLineV02.php?L00=" .. line .. "&pass=" .. pass, nil, "")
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
