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
#   bot_runs.sh long    WOODPIECE  300 levels on a fresh folder, as 150 and 150
#                                  on one folder: no error line, the second run
#                                  starts where the first ended (level, gold,
#                                  what is owned), and by the end everything
#                                  is owned
#   bot_runs.sh kill_purchase WOODPIECE
#                                  a kill -9 right after a purchase line loses
#                                  neither the purchase nor the gold it cost
#
# Exits 0 when the check holds, 1 otherwise, saying why, with the run's log.

set -u

mode=${1:-}
game=${2:-}
if [ -z "$mode" ] || [ -z "$game" ] || [ ! -x "$game" ]; then
  echo "usage: $0 fresh|seeded|restart|kill|long|kill_purchase WOODPIECE" >&2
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

# Fails on any error line of a log.
no_errors() {
  if grep -qE '^E [0-9]' "$1"; then
    fail "an error line in $(basename "$1"): $(grep -m 1 -E '^E [0-9]' "$1")"
  fi
}

# The counts of an ownership text ("... owns tools 4 of 9, packs 2 of 6,
# workshop 3 of 12"), as "4 9 2 6 3 12"; empty when the line has none.
owned_of() {
  plain "$1" | sed -n 's/.*owns tools \([0-9]*\) of \([0-9]*\), packs \([0-9]*\) of \([0-9]*\), workshop \([0-9]*\) of \([0-9]*\)$/\1 \2 \3 \4 \5 \6/p'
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
  long)
    half=150
    run first "$work/data" --levels $half --seed 21 || fail "the first $half levels failed"
    no_errors "$work/first.log"
    bot_lines "$work/first.log" >"$work/first.lines"
    end=$(tail -n 1 "$work/first.lines")
    printf '%s\n' "$end" | grep -q "^bot: $half levels, gold " || fail "the first run did not end after $half levels"
    owned=$(owned_of "$(tail -n 2 "$work/first.lines" | head -n 1)")
    [ -n "$owned" ] || fail "the first run's end says nothing of what is owned"
    gold=$(gold_of "$end")
    run second "$work/data" --levels $half --seed 22 || fail "the second $half levels failed"
    no_errors "$work/second.log"
    bot_lines "$work/second.log" >"$work/second.lines"
    start=$(head -n 1 "$work/second.lines")
    expected=$(printf 'bot: start at level %s, gold %s' $((half + 1)) "$gold")
    [ "$(plain "$start")" = "$expected" ] || fail "the second run began '$start', not '$expected'"
    [ "$(owned_of "$(sed -n 2p "$work/second.lines")")" = "$owned" ] ||
      fail "the second run starts owning '$(sed -n 2p "$work/second.lines")', the first ended owning '$owned'"
    grep -q "^level $((half * 2)): " "$work/second.lines" || fail "the second run did not reach level $((half * 2))"
    set -- $(owned_of "$(tail -n 2 "$work/second.lines" | head -n 1)")
    [ $# -eq 6 ] || fail "the second run's end says nothing of what is owned"
    [ "$1" -eq "$2" ] || fail "after 300 levels $1 of $2 tools are unlocked"
    [ "$3" -eq "$4" ] || fail "after 300 levels $3 of $4 packs are owned"
    [ "$5" -eq "$6" ] && [ "$6" -gt 0 ] || fail "after 300 levels the workshop is at $5 of $6"
    ;;
  kill_purchase)
    fifo="$work/out"
    mkfifo "$fifo" || fail "no fifo"
    "$game" --headless --bot --levels 30 --seed 9 --data "$work/data" >"$fifo" 2>&1 &
    pid=$!
    bought=""
    level=1
    # Killed the moment the first purchase line shows: the purchase and its
    # gold were on disk before the line was printed.
    while IFS= read -r line; do
      printf '%s\n' "$line" >>"$work/killed.log"
      case "$line" in
        *" level "[0-9]*": "*" sold to "*)
          level=$(( $(plain "$line" | sed -n 's/.* level \([0-9]*\): .*/\1/p') + 1 ))
          ;;
        *" bot: bought "*)
          bought=$line
          kill -9 "$pid" 2>/dev/null
          break
          ;;
      esac
    done <"$fifo"
    wait "$pid" 2>/dev/null
    [ -n "$bought" ] || fail "the bot printed no purchase line in 30 levels"
    gold=$(gold_of "$bought")
    set -- $(owned_of "$bought")
    [ $# -eq 6 ] || fail "the purchase line says nothing of what is owned: $bought"
    tools=$1 packs=$3 workshop=$5
    run after "$work/data" --levels 1 --seed 9 || fail "the run after the kill failed"
    bot_lines "$work/after.log" >"$work/after.lines"
    start=$(plain "$(head -n 1 "$work/after.lines")")
    startLevel=$(printf '%s\n' "$start" | sed -n 's/^bot: start at level \([0-9]*\), gold \([0-9]*\)$/\1/p')
    startGold=$(printf '%s\n' "$start" | sed -n 's/^bot: start at level \([0-9]*\), gold \([0-9]*\)$/\2/p')
    [ -n "$startLevel" ] || fail "no start line after the kill"
    set -- $(owned_of "$(sed -n 2p "$work/after.lines")")
    [ $# -eq 6 ] || fail "the run after the kill says nothing of what is owned"
    [ "$1" -ge "$tools" ] && [ "$3" -ge "$packs" ] && [ "$5" -ge "$workshop" ] ||
      fail "after the kill the folder owns '$(sed -n 2p "$work/after.lines")', less than the purchase line's '$bought'"
    [ "$startLevel" -ge "$level" ] || fail "after the kill the game starts at level $startLevel, the purchase was in level $level"
    # Nothing more reached the disk between the line and the kill: all as the
    # line said. Else a further purchase or sale did, and the counts above hold.
    if [ "$1" -eq "$tools" ] && [ "$3" -eq "$packs" ] && [ "$5" -eq "$workshop" ] && [ "$startLevel" -eq "$level" ]; then
      [ "$startGold" -eq "$gold" ] || fail "after the kill the gold is $startGold, the purchase line said $gold"
    fi
    ;;
  *)
    echo "unknown check '$mode'" >&2
    exit 2
    ;;
esac
exit 0
