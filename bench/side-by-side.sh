#!/usr/bin/env bash
# Fills the realistic and short-word designs of bench/RealisticDesignBench
# with our generator and with Qxw (Debian's qxw, batch mode) on the same
# designs and the same word list (the installation dictionary at the run's
# difficulty, answers unique in both), and prints both side by side: fill
# rate within the time limit, median time (an unfilled design counts as the
# limit) and the ratio of the medians; then the open of a filled 40 x 40
# crossword.
#
#   bench/side-by-side.sh [--build DIR] [--seeds N] [--limit S] [--jobs N]
#                         [--classes "realistic-12x16 short-12x16 ..."]
#
# Needs a build (DIR, default build) and qxw (apt-get install qxw). At most
# --jobs (default 4) single-threaded fills run at a time; timings are
# wall-clock, so run it on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
seeds=10
limit=60
jobs=4
classes="realistic-12x16 realistic-16x24 realistic-20x28 realistic-30x40 short-12x16 short-20x28"
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --limit) limit=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --classes) classes=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done

bench="$build/bench/RealisticDesignBench"
[ -x "$bench" ] || { echo "no $bench: build first" >&2; exit 1; }
qxw=$(command -v qxw || true)
[ -n "$qxw" ] || qxw=/usr/games/qxw
[ -x "$qxw" ] || { echo "qxw is not installed (apt-get install qxw)" >&2; exit 1; }

work=$(mktemp -d /tmp/tvm-side-by-side.XXXXXX)
trap 'rm -rf "$work"' EXIT
export bench seeds limit work qxw

echo "Our generator: $seeds designs per class, $limit s each, $jobs at a time ..."
printf '%s\n' $classes | xargs -P "$jobs" -I{} sh -c \
  '"$bench" --class {} --seeds "$seeds" --limit "$limit" --export "$work/{}" > "$work/{}.log" 2>&1'
head -n 1 "$work/$(printf '%s\n' $classes | head -n 1).log"

# One Qxw run: CLASS SEED -> "CLASS SEED filled SECONDS" in qxw-CLASS-SEED.tsv.
qxw_one() {
  local dir=$1 class=$2 seed=$3 start end status=0
  start=$(date +%s.%N)
  timeout "$limit" "$qxw" -b -d "$dir/words.txt" "$dir/$class-$seed.qxd" > "$dir/qxw-$seed.out" 2>&1 || status=$?
  end=$(date +%s.%N)
  awk -v c="$class" -v s="$seed" -v f="$([ "$status" = 0 ] && echo 1 || echo 0)" -v a="$start" -v b="$end" \
    'BEGIN { printf "%s\t%s\t%s\t%.3f\n", c, s, f, b - a }' > "$dir/qxw-$class-$seed.tsv"
}
export -f qxw_one

echo "Qxw on the same designs ..."
for class in $classes; do
  for seed in $(seq 1 "$seeds"); do echo "$work/$class $class $seed"; done
done | xargs -P "$jobs" -L 1 bash -c 'qxw_one "$@"' _

# "FILLED/N MEDIAN OVER" of result lines (class, seed, filled, seconds, ...):
# an unfilled run counts as the limit, OVER is ">" when the median is it.
summary() {
  awk -v limit="$limit" -F '\t' '{ print ($3 == 1 ? $4 : limit), $3 }' | sort -n |
    awk -v limit="$limit" '
      { n++; t[n] = $1; filled += $2 }
      END {
        m = (n % 2) ? t[(n + 1) / 2] : (t[n / 2] + t[n / 2 + 1]) / 2
        printf "%d/%d %.3f %s\n", filled, n, m, (m >= limit ? ">" : "")
      }'
}

echo
printf '%-18s | %-10s %-11s %-12s | %-10s %-11s | %s\n' "design" "ours fill" "median" "backtracks" "Qxw fill" "median" "Qxw / ours"
for class in $classes; do
  read -r ours_fill ours_median ours_over < <(summary < "$work/$class/ours-$class.tsv")
  read -r qxw_fill qxw_median qxw_over < <(cat "$work/$class"/qxw-"$class"-*.tsv | summary)
  backtracks=$(cut -f 5 "$work/$class/ours-$class.tsv" | sort -n | awk '{ b[NR] = $1 } END { print b[int((NR + 1) / 2)] }')
  ratio=$(awk -v o="$ours_median" -v q="$qxw_median" 'BEGIN { if (o > 0) printf "%.2f", q / o; else print "-" }')
  printf '%-18s | %-10s %-11s %-12s | %-10s %-11s | %s\n' "$class" "$ours_fill" "$ours_over$ours_median s" \
    "$backtracks" "$qxw_fill" "$qxw_over$qxw_median s" "$ratio"
done

echo
"$bench" --class open-40x40 --limit "$limit" | grep SUMMARY
