#!/usr/bin/env bash
# Writes the command-line output of every chart method for a fixed corpus of
# moments, settings files and formats into OUT, one file per method, settings
# file, format and way of passing the settings (the data folder's dat/set.ini or
# --settings). Two runs compared with `diff -r` show what a change altered.
#
#   tools/chart_corpus.sh build/lumora-cli OUT
set -euo pipefail
cli=$(realpath "$1")
out=$2
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Moments: late 子 hour, BC years, west longitude with true solar time, a leap
# lunar month, the calendar reform, the range ends, a named person with a place.
moments=(
  "--date 1990-5-15 --time 23:30"
  "--date -500-3-1 --time 10:00 --female"
  "--date 1984-2-4 --time 23:50 --true-solar --longitude -75:30 --latitude 40:40"
  "--date 2023-2-10 --time 8:00 --lunar --leap"
  "--date 2020-4-1 --time 6:15 --lunar"
  "--date 1582-10-15 --time 0:10"
  "--date 1582-10-10 --time 12:00"
  "--date 2100-12-31 --time 23:59"
  "--date -849-1-1 --time 0:00"
  "--date 1600-7-7 --time 12:00 --female --name 张三 --place 北京"
  "--date 2024-3-11 --time 14:00 --true-solar --longitude 116:28 --latitude 39:54"
  "--date 1949-10-1 --time 15:00"
)

# Each method's own options, one variant per line (crossed with every moment).
declare -A extras
extras[bazi]=$'\n'
extras[ziwei]=$'\n--flow-age 30\n--flow-age 120'
extras[xming]=$'\n--flow \'2020-1-1 12:00\'\n--zone 0'
extras[liuyao]=$'--question 问事\n--question 问事 --cast time --add 7\n--question 问事 --hexagram 123412\n--question 问事 --cast lifetime --by branch\n--question 问事 --cast characters 天地人和\n--question 问事 --cast coins --seed 5'
extras[qimen]=$'--question 问事\n--question 问事 --rule leap\n--question 问事 --rule split\n--question 问事 --ju 3 --dun yin'
extras[jkj]=$'\n--difen 午 --guishen 1\n--difen 3 --guishen 2'
extras[liuren]=$'\n--guishen 1 --zhanshi 卯\n--birth-year -100\n--lesson day-hour --day 甲子 --hour 子 --general 子\n--lesson day-god --day 丙寅 --general 午 --god 申'

# Settings files: empty, every option at its last item, below and above every
# range, text where numbers belong, and a middle mix.
declare -A settings
settings[empty]=''
settings[max]=$'[bazi]\r\nzishi=1\r\npai=1\r\n[ziwei]\r\ntg5=1\r\ntg7=2\r\ntg9=1\r\ntm=1\r\nrun=2\r\n[xming]\r\nguidao=1\r\nbkcolor=0\r\nluoji=1\r\nmGong=1\r\n[jkj]\r\nyuejiang=1\r\n[dlr]\r\ngui157=1\r\nyuejiang=1\r\n[qimen]\r\nqiju=1\r\n[global]\r\nlifa=1\r\nendinfo=1\r\n'
settings[negative]=$'[bazi]\r\nzishi=-1\r\npai=-1\r\n[ziwei]\r\ntg5=-1\r\ntg7=-1\r\ntg9=-1\r\ntm=-1\r\nrun=-1\r\n[xming]\r\nguidao=-1\r\nbkcolor=-5\r\nluoji=-1\r\nmGong=-1\r\n[jkj]\r\nyuejiang=-1\r\n[dlr]\r\ngui157=-1\r\nyuejiang=-1\r\n[qimen]\r\nqiju=-1\r\n[global]\r\nlifa=-1\r\nendinfo=-1\r\n'
settings[large]=$'[bazi]\r\nzishi=5\r\npai=5\r\n[ziwei]\r\ntg5=7\r\ntg7=7\r\ntg9=7\r\ntm=7\r\nrun=7\r\n[xming]\r\nguidao=7\r\nbkcolor=33554432\r\nluoji=7\r\nmGong=7\r\n[jkj]\r\nyuejiang=2\r\n[dlr]\r\ngui157=2\r\nyuejiang=2\r\n[qimen]\r\nqiju=2\r\n[global]\r\nlifa=3\r\nendinfo=2\r\n'
settings[text]=$'[bazi]\r\nzishi=abc\r\npai=x\r\n[ziwei]\r\ntg5=a\r\ntg7=b\r\ntg9=c\r\ntm=d\r\nrun=e\r\n[xming]\r\nguidao=f\r\nbkcolor=g\r\nluoji=h\r\nmGong=i\r\n[jkj]\r\nyuejiang=j\r\n[dlr]\r\ngui157=k\r\nyuejiang=l\r\n[qimen]\r\nqiju=m\r\n[global]\r\nlifa=n\r\nendinfo=o\r\n'
settings[mix]=$'[ziwei]\r\ntg7=1\r\nrun=1\r\n[xming]\r\nbkcolor=12632256\r\n[global]\r\nendinfo=1\r\n'

formats=(text json rtf svg)
methods=(bazi ziwei xming liuyao qimen jkj liuren)

for name in "${!settings[@]}"; do
  ini="$work/$name.ini"
  printf '%s' "${settings[$name]}" | iconv -f UTF-8 -t GBK >"$ini"
  data="$work/data-$name"
  mkdir -p "$data/dat"
  cp "$ini" "$data/dat/set.ini"
  requests="$work/requests"
  for method in "${methods[@]}"; do
    : >"$requests"
    while IFS= read -r extra; do
      for moment in "${moments[@]}"; do printf '%s %s\n' "$moment" "$extra" >>"$requests"; done
    done <<<"${extras[$method]}"
    for format in "${formats[@]}"; do
      for via in datadir option; do
        dir="$out/$via/$name"
        mkdir -p "$dir"
        args=(--data-dir "$data" chart "$method" --format "$format" --batch)
        [ "$via" = option ] && args+=(--settings "$ini")
        set +e
        "$cli" "${args[@]}" <"$requests" >"$dir/$method.$format" 2>"$dir/$method.$format.err"
        echo "exit $?" >>"$dir/$method.$format.err"
        set -e
      done
    done
  done
done
echo "corpus written to $out ($(find "$out" -type f | wc -l) files)"
