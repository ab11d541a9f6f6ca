#!/usr/bin/env bash
# Runs the built benchmarks and prints one table: each figure, its goal, whether it held, and the
# machine's load when the program ended. Called by `./ordix bench [program pattern]`.
#
#   scripts/run-benchmarks.sh <build folder> [extended regular expression over program names]
#
# A Google Benchmark figure is the median of ORDIX_BENCH_REPETITIONS repetitions (3 when unset) of
# the benchmark's time per iteration; its goal is read from bench/goals.txt. A program listed there
# with "-" as its benchmark prints figures of its own with their goals (bench_server): it runs
# without benchmark flags and writes them, one a line, into the file ORDIX_BENCH_FIGURES names:
# figure, measured, unit, goal, held (yes/no/wrong/not measured), separated by tabs.
# ORDIX_BENCH_TIMEOUT (seconds, 3600 when unset) stops a program that hangs.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:?usage: run-benchmarks.sh <build folder> [program pattern]}
PATTERN=${2:-.}
GOALS=bench/goals.txt
REPS=${ORDIX_BENCH_REPETITIONS:-3}
TIMEOUT=${ORDIX_BENCH_TIMEOUT:-3600}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
table=$work/table.tsv
: > "$table"

load() { cut -d' ' -f1 /proc/loadavg; }

# Whether the program is one that prints figures of its own.
own_figures() { awk -v p="$1" '$1 == p && $2 == "-" { found = 1 } END { exit !found }' "$GOALS"; }

programs=$(find "$BUILD_DIR/bin" -maxdepth 1 -type f -executable -name 'bench_*' -printf '%f\n' | sort |
  grep -E -- "$PATTERN" || true)
if [ -z "$programs" ]; then
  echo "run-benchmarks: no benchmark program in $BUILD_DIR/bin matches '$PATTERN' (built with ORDIX_BENCH?)" >&2
  exit 1
fi
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"

for p in $programs; do
  echo "running $p ..." >&2
  log=$work/$p.log
  status=0
  if own_figures "$p"; then
    ORDIX_BENCH_FIGURES=$work/$p.figures timeout "$TIMEOUT" "$BUILD_DIR/bin/$p" > "$log" 2>&1 || status=$?
    l=$(load)
    if [ -s "$work/$p.figures" ]; then
      awk -F'\t' -v p="$p" -v l="$l" 'BEGIN { OFS = "\t" } { print p, $1, $2 " " $3, $4, $5, l }' \
        "$work/$p.figures" >> "$table"
    fi
  else
    timeout "$TIMEOUT" "$BUILD_DIR/bin/$p" --benchmark_out="$work/$p.csv" --benchmark_out_format=csv \
      --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true > "$log" 2>&1 || status=$?
    l=$(load)
    if [ -s "$work/$p.csv" ]; then
      # Google Benchmark's CSV: name,iterations,real_time,cpu_time,time_unit,...,error_occurred,
      # error_message; names may be quoted. One repetition gives no aggregates: its own row stands.
      awk -F',' -v p="$p" -v l="$l" -v reps="$REPS" -v goals="$GOALS" '
        BEGIN {
          OFS = "\t"
          while ((getline line < goals) > 0) {
            if (line ~ /^[ \t]*(#|$)/) continue
            n = split(line, f, /[ \t]+/)
            if (f[1] == p && f[2] != "-") goal[f[2]] = f[3]
          }
          scale["ns"] = 1e-6; scale["us"] = 1e-3; scale["ms"] = 1; scale["s"] = 1e3
        }
        /^name,/ { header = 1; next }
        !header { next }
        {
          name = $1; gsub(/"/, "", name)
          if ($9 == "true") {  # the benchmark stopped itself: a wrong answer or a failed step
            sub(/_(mean|median|stddev|cv)$/, "", name)
            if (name in seen) next
            g = (name in goal) ? "<= " goal[name] " ms" : "-"
            print p, name, "error", g, "no", l
            seen[name] = 1
            next
          }
          if (reps > 1) { if (name !~ /_median$/) next; sub(/_median$/, "", name) }
          ms = $3 * scale[$5]
          g = (name in goal) ? goal[name] : ""
          held = g == "" ? "no goal" : (ms <= g + 0 ? "yes" : "no")
          print p, name, sprintf("%.3f ms", ms), (g == "" ? "-" : "<= " g " ms"), held, l
          seen[name] = 1
        }
        END { for (n in goal) if (!(n in seen)) print p, n, "not run", "<= " goal[n] " ms", "no", l }
      ' "$work/$p.csv" >> "$table"
    fi
  fi
  if [ "$status" -ne 0 ]; then
    printf '%s\t(the program)\texit %s\t-\tno\t%s\n' "$p" "$status" "$(load)" >> "$table"
    echo "$p ended with $status; its last lines:" >&2
    tail -5 "$log" >&2
  fi
done

echo
awk -F'\t' '
  BEGIN { printf "%-24s %-58s %14s %14s %-8s %s\n", "program", "figure", "measured", "goal", "held", "load" }
  { printf "%-24s %-58s %14s %14s %-8s %s\n", $1, $2, $3, $4, $5, $6
    if ($5 == "yes") y++; else if ($5 != "no goal") n++ }
  END { printf "\n%d goals held, %d not\n", y, n }
' "$table"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
