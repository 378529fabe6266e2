#!/bin/sh
# Whole runs of the game's bot, headless, each on data folders of its own:
#
#   bot_runs.sh fresh   WOODPIECE  a few levels on a fresh data folder end well
#   bot_runs.sh seeded  WOODPIECE  the same seed on two fresh folders prints the
#                                  same lines
#   bot_runs.sh restart WOODPIECE  --levels 5 twice on one folder: the second run
#                                  starts at level 6 with the first run's end gold
#   bot_runs.sh kill    WOODPIECE  a kill -9 right after a level's sale line loses
#                                  neither that level's counter nor its gold
#
# Exits 0 when the check holds, 1 otherwise, saying why, with the run's log.

set -u

mode=${1:-}
game=${2:-}
if [ -z "$mode" ] || [ -z "$game" ] || [ ! -x "$game" ]; then
  echo "usage: $0 fresh|seeded|restart|kill WOODPIECE" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/woodpiece-bot-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT INT TERM
export SDL_AUDIODRIVER=dummy
# English: the lines group numbers with commas.
export LANG=en_US.UTF-8
unset LC_ALL LANGUAGE

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do
    [ -f "$log" ] || continue
    echo "--- $log" >&2
    tail -n 80 "$log" >&2
  done
  exit 1
}

# The bot's own lines of a log, without the console's level and time.
bot_lines() {
  sed -n 's/^[A-Z] [0-9:.]* //p' "$1" | grep -E '^(bot: |level [0-9,]+: )'
}

# Runs the bot: run NAME DATA ARGS...; its status is the game's.
run() {
  name=$1
  data=$2
  shift 2
  "$game" --headless --bot --data "$data" "$@" >"$work/$name.log" 2>&1
}

# Numbers without their grouping: "gold 1,234, 1,502 frames" gives
# "gold 1234, 1502 frames".
plain() {
  printf '%s\n' "$1" | sed 's/\([0-9]\),\([0-9]\)/\1\2/g; s/\([0-9]\),\([0-9]\)/\1\2/g'
}

# The gold a line ends its money with: "... gold 1,234, 1,502 frames" or
# "... gold 1,234" gives 1234.
gold_of() {
  plain "$1" | sed -n 's/.*, gold \([0-9]*\).*/\1/p'
}

case "$mode" in
  fresh)
    run fresh "$work/data" --levels 3 --seed 11 || fail "the bot failed on a fresh data folder"
    lines=$(bot_lines "$work/fresh.log")
    printf '%s\n' "$lines" | head -n 1 | grep -qx 'bot: start at level 1, gold 0' || fail "a fresh folder does not start at level 1 with no gold"
    [ "$(printf '%s\n' "$lines" | grep -c '^level ')" -eq 3 ] || fail "three levels, three sale lines"
    for n in 1 2 3; do
      printf '%s\n' "$lines" | grep -q "^level $n: " || fail "no sale line for level $n"
    done
    printf '%s\n' "$lines" | tail -n 1 | grep -q '^bot: 3 levels, gold ' || fail "no end line"
    ;;
  seeded)
    # Side by side, so the two runs' threads are timed apart; the seed's
    # first six levels hold a best offer, doubled sales and interstitials.
    run first "$work/a" --levels 6 --seed 3 &
    first=$!
    run second "$work/b" --levels 6 --seed 3 || fail "the second seeded run failed"
    wait "$first" || fail "the first seeded run failed"
    bot_lines "$work/first.log" >"$work/first.lines"
    bot_lines "$work/second.log" >"$work/second.lines"
    diff "$work/first.lines" "$work/second.lines" >"$work/diff.log" || fail "the same seed printed other lines"
    ;;
  restart)
    run first "$work/data" --levels 5 --seed 5 || fail "the first run failed"
    end=$(bot_lines "$work/first.log" | tail -n 1)
    printf '%s\n' "$end" | grep -q '^bot: 5 levels, gold ' || fail "the first run did not end after 5 levels"
    gold=$(gold_of "$end")
    run second "$work/data" --levels 5 --seed 6 || fail "the second run failed"
    start=$(bot_lines "$work/second.log" | head -n 1)
    expected=$(printf 'bot: start at level 6, gold %s' "$gold")
    [ "$(plain "$start")" = "$expected" ] || fail "the second run began '$start', not at level 6 with gold $gold"
    bot_lines "$work/second.log" | grep -q '^level 10: ' || fail "the second run did not reach level 10"
    ;;
  kill)
    fifo="$work/out"
    mkfifo "$fifo" || fail "no fifo"
    "$game" --headless --bot --levels 5 --seed 9 --data "$work/data" >"$fifo" 2>&1 &
    pid=$!
    sold=""
    # Killed the moment the first sale line shows: the sale was saved before
    # its line was printed, so nothing of it may be lost.
    while IFS= read -r line; do
      printf '%s\n' "$line" >>"$work/killed.log"
      case "$line" in
        *" level "[0-9]*": "*" sold to "*)
          sold=$line
          kill -9 "$pid" 2>/dev/null
          break
          ;;
      esac
    done <"$fifo"
    wait "$pid" 2>/dev/null
    [ -n "$sold" ] || fail "the bot printed no sale line before it ended"
    level=$(plain "$sold" | sed -n 's/.* level \([0-9]*\): .*/\1/p')
    gold=$(gold_of "$sold")
    run after "$work/data" --levels 1 --seed 9 || fail "the run after the kill failed"
    start=$(plain "$(bot_lines "$work/after.log" | head -n 1)")
    startLevel=$(printf '%s\n' "$start" | sed -n 's/^bot: start at level \([0-9]*\), gold \([0-9]*\)$/\1/p')
    startGold=$(printf '%s\n' "$start" | sed -n 's/^bot: start at level \([0-9]*\), gold \([0-9]*\)$/\2/p')
    [ -n "$startLevel" ] || fail "no start line after the kill"
    # A further sale may have been saved between its close and its line; a
    # kill then keeps one level more, never one less.
    if [ "$startLevel" -eq $((level + 1)) ]; then
      [ "$startGold" -eq "$gold" ] || fail "after the kill the gold is $startGold, the sale line said $gold"
    elif [ "$startLevel" -eq $((level + 2)) ]; then
      [ "$startGold" -ge "$gold" ] || fail "after the kill the gold is $startGold, below the sale line's $gold"
    else
      fail "after the kill the game starts at level $startLevel; the sale line was level $level"
    fi
    ;;
  *)
    echo "unknown check '$mode'" >&2
    exit 2
    ;;
esac
exit 0
