# Shared helpers of the benchmark scripts. Inputs are generated into
# bench/work/ (not committed) and reused by later runs.
work="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/work"
# SUITE_BENCH_BIN times the programs of another build (an earlier commit's, say).
bin="${SUITE_BENCH_BIN:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/native/bin}"
mkdir -p "$work"
# Outputs go to memory when it can be had, so that the disk's own delays
# (discards, write-back) do not blur the comparison.
scratch="$work"
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm/orvexbench
mkdir -p "$scratch"

# The shapes of text the text tools are timed on (see make_text.py): the
# uniform 32-byte lines, and prose, source code and a log with CR LF and
# with LF line ends, as users' files have them: blank lines, short and long
# lines, stretches of break bytes of every length.
text_shapes=(uniform-crlf prose-crlf prose-lf code-crlf code-lf log-crlf log-lf)

# make_shaped_text FILE SHAPE MIB: a text of that shape, MIB mebibytes long;
# kept when it is there already.
make_shaped_text() {
  local file=$1 shape=$2 mebibytes=$3
  [ -f "$file" ] && [ "$(stat -c %s "$file")" -eq $((mebibytes << 20)) ] && return
  python3 "$(dirname "${BASH_SOURCE[0]}")/make_text.py" "$file" "$shape" "$mebibytes"
}

# make_crlf_text FILE MIB: a text of short CR LF lines, MIB mebibytes long.
make_crlf_text() { make_shaped_text "$1" uniform-crlf "$2"; }

# make_directory DIR OTHERS: a directory of 5 000 files that match trashlist's
# built-in patterns and OTHERS files that do not.
make_directory() {
  local dir=$1 others=$2
  [ -f "$dir/.complete-$others" ] && return
  rm -rf "$dir" && mkdir -p "$dir"
  python3 - "$dir" "$others" <<'PY'
import os, sys
dir, others = sys.argv[1], int(sys.argv[2])
for n in range(1000):
    for name in ("CCC%04d.txt", "DIR%04d.bat", "LS_%04d.bat", "FNL%04d.txt", "%04d.tmp"):
        open(os.path.join(dir, name % n), "wb").close()
for n in range(others):
    open(os.path.join(dir, "other%06d.dat" % n), "wb").close()
open(os.path.join(dir, ".complete-%d" % others), "wb").close()
PY
}

# compare TITLE COMMAND... : times the commands side by side with hyperfine,
# started without a shell and with their output discarded; hyperfine stops
# when one of them fails, so a command that fails at once cannot pass for a
# fast one. Prints each one's fastest and mean time and the first one's
# fastest time as a ratio to each of the others' fastest ("x1.5": the first
# takes 1.5 times as long as that one): the fastest run is the one least
# disturbed by the rest of the machine.
compare() {
  local title=$1; shift
  local json="$work/last.json"
  echo "== $title"
  if ! hyperfine --shell=none --warmup 3 --min-runs 20 --style none --export-json "$json" \
      ${prepare:+--prepare "$prepare"} "$@" \
      >/dev/null 2>"$work/hyperfine.log"; then
    cat "$work/hyperfine.log" >&2
    return 1
  fi
  python3 - "$json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
first = results[0]["min"]
for r in results:
    print(f"  fastest {r['min'] * 1000:8.2f} ms, mean {r['mean'] * 1000:8.2f} ± {r['stddev'] * 1000:6.2f}"
          f"   first/this x{first / r['min']:6.3f}   {r['command']}")
PY
}

# peak_memory COMMAND...: prints the peak resident memory of one run, in KiB.
peak_memory() {
  /usr/bin/time -f '%M' -o "$work/memory.txt" "$@" >/dev/null 2>&1 || true
  echo "  peak resident memory $(tail -n 1 "$work/memory.txt") KiB: $*"
}
