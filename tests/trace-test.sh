#!/usr/bin/env bash
# Checks the recording of a built program's run under gdb and its views:
# tools/trace, tools/picture and tools/page. Every mode but "renders" and
# "runs" takes, after "--", the program to record.
#
#   work NODE DATA PASSES COMPARISONS EXCHANGES
#                         one recording of the program, checked by
#                         recording-check.mjs (run by NODE) against the
#                         program's own output and the counts of DATA
#                         ("built-in" or a data set's name)
#   faulty NODE KIND LINE WORDS FAILS
#                         the run of a build with a fault of KIND (lost,
#                         unsorted, endless, outside): tools/record and
#                         tools/trace end with status 0 and name the fault
#                         in the same line, "krok N: " and words that hold
#                         WORDS; the fault is at the step the recording
#                         shows it at and names LINE, the line to change;
#                         the trace, the picture and the page tell it from
#                         that step on (variant-check.mjs); and
#                         recording-check.mjs fails on it with a line that
#                         holds FAILS
#   shown NODE CHECK ARG
#                         the run of a build with variables of its own, as
#                         variant-check.mjs CHECK ARG checks it: "by-hand"
#                         and the variable through which it exchanges, or
#                         "aliases" and the cell that a reference and a
#                         pointer stand for
#   fixture FILE          tools/trace's text is FILE
#   view TOOL FILE        tools/TOOL (picture or page) makes FILE again,
#                         byte for byte, in place of a copy of FILE, and
#                         says in one line what it wrote
#   renders SVG RSVG      rsvg-convert (RSVG) renders SVG
#   runs NODE LIST COUNTS LIST COUNTS...
#                         in a copy of the source tree, tools/page with
#                         the LISTs of six numbers writes one page of their
#                         runs, each with those numbers and its COUNTS
#                         (passes, comparisons and exchanges), as
#                         runs-check.mjs checks it; the program is not run
#   numbers N N N N N N   in a copy of the source tree, tools/trace with
#                         the six numbers in place of the program gives the
#                         trace of the program, which holds those numbers;
#                         so do the six given as one argument
#   help TOOL             tools/TOOL -h and --help print its usage, with an
#                         example, and end with status 0
#   refused TEXT TOOL ARG...
#                         in a copy of the source tree, tools/TOOL ARG...
#                         fails with one line that holds TEXT, builds
#                         nothing and leaves no file; "PROGRAM" among the
#                         ARGs stands for the program, and "other.svg" or
#                         "other.html" for a file of that name that another
#                         program wrote, which must be left as it was, byte
#                         for byte
#   no-gdb CASE           without gdb (CASE "missing") or with a gdb that
#                         runs no Python ("without-python"), the trace
#                         fails, saying so in one line
#   interrupt             an interrupt ends tools/trace with status 130,
#                         leaving no process and no file behind
#
# Each failure is one line, "FAIL: " and its cause.
set -u
export LC_ALL=C.UTF-8

# shellcheck source-path=SCRIPTDIR source=../tools/common.sh
. "$(dirname "$0")/../tools/common.sh"

tests=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$tests")
tools=$root/tools
mode=$1
shift
split_at_dashes "$@"
dashes=$?
if [ "$mode" != renders ] && [ "$mode" != runs ]; then
  if [ "$dashes" -ne 0 ] || [ "${#after[@]}" -ne 1 ]; then
    fail "$mode takes, after --, the one program to record"
  fi
  program=${after[0]}
fi

make_work

# Runs tools/$1 with the rest as its arguments; fails with its last word.
tool() {
  local name=$1
  shift
  "$tools/$name" "$@" 2>"$work/err" ||
    fail "tools/$name failed: $(tail -n 1 "$work/err" | sed 's|^tools/[a-z]*: ||')"
}

# Makes the view $1 of $work/recording.json in the file $2 with
# tools/aids/views.mjs, as the tools do; fails with its last word, about
# the recording $3 names.
view() {
  "$node" "$tools/aids/views.mjs" "$1" "$work/recording.json" "$2" 2>"$work/err" ||
    fail "tools/aids/views.mjs cannot make the $1 view${3:+ $3}: $(tail -n 1 "$work/err" | sed 's/^views.mjs: //')"
}

# The first line where the text file $1 and what $2 should be differ, said
# as "line N is '...', ..." for a message. Of a long line, the words around
# the first character that differs.
difference() {
  local got wanted n at from dots
  mapfile -t got <"$1"
  mapfile -t wanted <"$2"
  for ((n = 0; n < ${#got[@]} || n < ${#wanted[@]}; n++)); do
    [ "${got[n]-}" = "${wanted[n]-}" ] && continue
    if [ "$n" -ge "${#got[@]}" ]; then
      printf "it ends before line %d, '%s'" "$((n + 1))" "${wanted[n]:0:100}"
    elif [ "$n" -ge "${#wanted[@]}" ]; then
      printf "line %d, '%s', is one too many" "$((n + 1))" "${got[n]:0:100}"
    else
      at=0
      while [ "$at" -lt "${#got[n]}" ] && [ "${got[n]:at:1}" = "${wanted[n]:at:1}" ]; do at=$((at + 1)); done
      from=$((at > 40 ? at - 40 : 0)) dots=
      [ "$from" -eq 0 ] || dots=…
      printf "line %d is '%s%s', expected '%s%s'" "$((n + 1))" "$dots" "${got[n]:from:80}" "$dots" "${wanted[n]:from:80}"
    fi
    return
  done
  printf 'they differ in a line end'
}

# What to do about a committed view that this build's run does not give:
# remake it, unless the program's own output shows main.cpp at fault.
remedy() {
  if timeout -k 2 "$limit" "$program" </dev/null 2>/dev/null | cmp -s - "$tests/output.bin"; then
    printf 'if the change to main.cpp or to the views is meant, remake the committed views with tools/remake'
  else
    printf "the program's own output differs from tests/output.bin too, so mend main.cpp rather than remake the views"
  fi
}

# A copy of what the tools build from, in $work/tree.
copied() {
  mkdir "$work/tree"
  cp -R "$root/main.cpp" "$root/CMakeLists.txt" "$root/CMakePresets.json" "$root/cmake" "$root/tools" "$work/tree/" ||
    fail "the source tree cannot be copied"
  touch "$work/copied"
}

case $mode in
  work)
    [ "${#args[@]}" -eq 5 ] || fail "work takes NODE DATA PASSES COMPARISONS EXCHANGES"
    node=${args[0]}
    if [ "${args[1]}" = built-in ]; then whose="the built-in data's"; else whose="the '${args[1]}' data's"; fi
    tool record "$work/recording.json" "$program"
    view trace "$work/trace" "of $whose recording"
    timeout -k 2 "$limit" "$program" </dev/null >"$work/out" 2>/dev/null ||
      fail "the program ended with status $? on its own"
    "$node" "$tests/recording-check.mjs" "$whose" "$work/recording.json" "$work/out" "$work/trace" "${args[@]:2}" >"$work/verdict"
    status=$?
    [ "$status" -eq 0 ] || fail "$(basename "$program"): $(sed -n '1s/^FAIL: //p' "$work/verdict")"
    ;;

  faulty | shown)
    node=${args[0]}
    if [ "$mode" = faulty ]; then
      [ "${#args[@]}" -eq 5 ] || fail "faulty takes NODE KIND LINE WORDS FAILS"
      words=${args[3]}
    else
      [ "${#args[@]}" -eq 3 ] || fail "shown takes NODE CHECK ARG"
      check=("${args[@]:1}")
    fi
    told=
    for name in record trace; do
      if [ "$name" = record ]; then
        "$tools/record" "$work/recording.json" "$program" >/dev/null 2>"$work/said"
      else
        "$tools/trace" "$program" >"$work/trace" 2>"$work/said"
      fi
      status=$?
      [ "$status" -eq 0 ] || fail "tools/$name ended with status $status: $(tail -n 1 "$work/said")"
      mapfile -t said <"$work/said"
      if [ "$mode" = faulty ]; then
        last=${said[*]: -1}
        [[ $last == "tools/$name: krok "*"$words"* ]] ||
          fail "tools/$name said '$last', expected a line that names the fault: 'krok N: …$words…'"
        [ -z "$told" ] || [ "${last#"tools/$name: "}" = "$told" ] ||
          fail "tools/$name said '$last' of the fault, and tools/record '$told'"
        told=${last#"tools/$name: "}
      elif [ "$name" = trace ] && [ "${#said[@]}" -ne 1 ]; then
        fail "tools/trace said '${said[*]: -1}' besides its steps, for a run with no fault"
      fi
    done
    # The page's own file is made too, though what it shows at each step
    # is read from the view "shown".
    for name in svg html shown; do
      view "$name" "$work/view.$name" ""
    done
    [ "$mode" = shown ] || check=(fault "${args[1]}" "${args[2]}" "$words" "$told")
    "$node" "$tests/variant-check.mjs" "$work/recording.json" "$work/trace" "$work/view.svg" "$work/view.shown" \
      "${check[@]}" >"$work/verdict" ||
      fail "$(basename "$program"): $(sed -n '1s/^FAIL: //p' "$work/verdict")"
    if [ "$mode" = faulty ]; then
      # The fault fails the check before the counts are looked at.
      "$node" "$tests/recording-check.mjs" "this build's" "$work/recording.json" /dev/null "$work/trace" \
        0 0 0 >"$work/verdict"
      status=$?
      [ "$status" -eq 1 ] || fail "recording-check.mjs passed a run that $(basename "$program") spoils, status $status"
      verdict=$(head -n 1 "$work/verdict")
      [[ $verdict == "FAIL: "*"${args[4]}"* ]] ||
        fail "recording-check.mjs said '$verdict', expected a line that holds '${args[4]}'"
    fi
    ;;

  fixture)
    [ "${#args[@]}" -eq 1 ] || fail "fixture takes FILE"
    tool trace "$program" >"$work/trace"
    cmp -s "$work/trace" "${args[0]}" ||
      fail "the trace differs from ${args[0]#"$root"/}, the built-in data's: $(difference "$work/trace" "${args[0]}"); $(remedy)"
    ;;

  view)
    [ "${#args[@]}" -eq 2 ] || fail "view takes TOOL FILE"
    name=${args[0]} file=${args[1]}
    # A view that the tools wrote, which the tool replaces, saying so.
    made=$work/made.${file##*.}
    cp "$file" "$made"
    tool "$name" "$made" "$program" >"$work/said"
    mapfile -t said <"$work/said"
    [[ ${#said[@]} -eq 1 && ${said[0]} == "tools/$name: zapisano $made, "[0-9]*" krok"*" programu $program" ]] ||
      fail "tools/$name said '${said[*]}', expected one line that names the file it wrote, its steps and the program"
    cmp -s "$made" "$file" ||
      fail "tools/$name makes this build's run unlike ${file#"$root"/} ($(difference "$made" "$file")); $(remedy)"
    ;;

  renders)
    [ "${#args[@]}" -eq 2 ] || fail "renders takes SVG RSVG"
    "${args[1]}" -f png -o "$work/picture.png" "${args[0]}" 2>"$work/err" ||
      fail "rsvg-convert cannot render ${args[0]#"$root"/}: $(head -n 1 "$work/err")"
    ;;

  runs)
    ((${#args[@]} >= 5 && (${#args[@]} - 1) % 2 == 0)) || fail "runs takes NODE LIST COUNTS LIST COUNTS..."
    node=${args[0]} lists=()
    for ((n = 1; n < ${#args[@]}; n += 2)); do
      lists+=("${args[n]}")
    done
    copied
    "$work/tree/tools/page" "$work/runs.html" "${lists[@]}" >"$work/said" 2>"$work/err" ||
      fail "tools/page of ${#lists[@]} lists failed: $(tail -n 1 "$work/err" | sed 's|^tools/page: ||')"
    mapfile -t said <"$work/said"
    [[ ${#said[@]} -eq 1 && ${said[0]} == "tools/page: zapisano $work/runs.html, ${#lists[@]} uruchomie"*" programu: lista1 ("* ]] ||
      fail "tools/page said '${said[*]}', expected one line that names the file it wrote and its ${#lists[@]} runs"
    "$node" "$tests/runs-check.mjs" "$work/runs.html" "${args[@]:1}" >"$work/verdict" ||
      fail "$(sed -n '1s/^FAIL: //p' "$work/verdict")"
    ;;

  numbers)
    [ "${#args[@]}" -eq 6 ] || [ "${#args[@]}" -eq 1 ] || fail "numbers takes six numbers, or the six in one argument"
    copied
    tool trace "$program" >"$work/expected"
    "$work/tree/tools/trace" "${args[@]}" >"$work/trace" 2>"$work/err" ||
      fail "tools/trace ${args[*]} failed: $(tail -n 1 "$work/err" | sed 's|^tools/[a-z]*: ||')"
    cmp -s "$work/trace" "$work/expected" ||
      fail "tools/trace ${args[*]} differs from the trace of a build that holds those numbers: $(difference "$work/trace" "$work/expected")"
    ;;

  refused)
    [ "${#args[@]}" -ge 2 ] || fail "refused takes TEXT TOOL ARG..."
    text=${args[0]} name=${args[1]}
    given=("${args[@]:2}")
    for ((n = 0; n < ${#given[@]}; n++)); do
      [ "${given[n]}" != PROGRAM ] || given[n]=$program
    done
    copied
    # Files that look much like the tools' own views, but are not: an SVG
    # whose first line is as the picture's, and a page with JSON of its own.
    printf '%s\n' '<svg xmlns="http://www.w3.org/2000/svg" width="120" height="40">' \
      '<title>Moje kółko</title>' '<circle cx="20" cy="20" r="15"/>' '</svg>' >"$work/other.svg"
    printf '%s\n' '<!DOCTYPE html>' '<html lang="pl"><title>Notatki</title>' \
      '<script type="application/json" id="dane">{"tablica": [5, 4]}</script>' '<p>Sortowanie bąbelkowe</p></html>' \
      >"$work/other.html"
    others=()
    for other in other.svg other.html; do
      if [[ " ${given[*]} " == *" $other "* ]]; then
        cp "$work/$other" "$work/tree/$other"
        others+=("$other")
      fi
    done
    touch "$work/copied"
    (cd "$work/tree" && tools/"$name" "${given[@]}") >"$work/out" 2>"$work/err"
    status=$?
    mapfile -t said <"$work/err"
    command="tools/$name ${given[*]}"
    [ "$status" -eq 1 ] || fail "$command ended with status $status, expected 1"
    [ ! -s "$work/out" ] || fail "$command wrote to standard output: '$(head -n 1 "$work/out")'"
    [ "${#said[@]}" -eq 1 ] || fail "$command wrote ${#said[@]} lines to standard error, expected one: '${said[0]-}'"
    [[ ${said[0]} == "tools/$name: "*"$text"* ]] || fail "$command said '${said[0]}', expected a line that says '$text'"
    [ ! -e "$work/tree/build" ] || fail "$command built something in build/ before it refused"
    for other in "${others[@]}"; do
      cmp -s "$work/tree/$other" "$work/$other" ||
        fail "$command changed $other, which another program wrote: $(difference "$work/tree/$other" "$work/$other")"
    done
    leftover=$(find "$work/tree" -newer "$work/copied" | head -n 1)
    [ -z "$leftover" ] || fail "$command left a file behind: ${leftover#"$work/tree/"}"
    ;;

  help)
    [ "${#args[@]}" -eq 1 ] || fail "help takes TOOL"
    for asked in -h --help; do
      "$tools/${args[0]}" "$asked" >"$work/out" 2>"$work/err"
      status=$?
      [ "$status" -eq 0 ] || fail "tools/${args[0]} $asked ended with status $status, expected 0"
      [ ! -s "$work/err" ] || fail "tools/${args[0]} $asked wrote to standard error: '$(head -n 1 "$work/err")'"
      [[ $(head -n 1 "$work/out") =~ ^"użycie: tools/${args[0]}"( |$) ]] ||
        fail "tools/${args[0]} $asked printed '$(head -n 1 "$work/out")', expected its usage"
      grep -qE "^przykład: tools/${args[0]}( |$)" "$work/out" || fail "tools/${args[0]} $asked gives no example"
    done
    ;;

  no-gdb)
    [ "${#args[@]}" -eq 1 ] || fail "no-gdb takes CASE"
    mkdir "$work/bin"
    # Either way the one line names the cause and Debian's package of gdb.
    case ${args[0]} in
      # Only the shell that runs the trace is to be had.
      missing) path=$work/bin cause='debuger (gdb) nie jest zainstalowany' ;;
      # Debian's gdb-minimal answers every Python command so.
      without-python)
        printf '#!/bin/sh\necho "Python scripting is not supported in this copy of GDB." >&2\nexit 1\n' >"$work/bin/gdb"
        chmod +x "$work/bin/gdb"
        path=$work/bin:$PATH cause='nie wykonuje skryptów w Pythonie'
        ;;
      *) fail "unknown case '${args[0]}'" ;;
    esac
    PATH=$path "$BASH" "$tools/trace" "$program" >"$work/out" 2>"$work/err"
    status=$?
    mapfile -t said <"$work/err"
    [ "$status" -ne 0 ] || fail "tools/trace ended with status 0"
    [ ! -s "$work/out" ] || fail "tools/trace wrote to standard output: '$(head -n 1 "$work/out")'"
    [ "${#said[@]}" -eq 1 ] || fail "tools/trace wrote ${#said[@]} lines to standard error, expected one: '${said[0]-}'"
    [[ ${said[0]} == "tools/trace: "*"$cause"*"apt-get install gdb"* ]] ||
      fail "tools/trace said '${said[0]}', expected a line that says '$cause' and 'apt-get install gdb'"
    ;;

  interrupt)
    [ "${#args[@]}" -eq 0 ] || fail "interrupt takes no arguments"
    mkdir "$work/bin" "$work/tmp"
    # A gdb that answers the check for Python, then records for as long as
    # it is let, as a slow machine's would, and crashes when it is stopped,
    # as gdb once did.
    cat >"$work/bin/gdb" <<EOF
#!/bin/bash
case "\$*" in *'python print'*) echo ok; exit 0 ;; esac
trap 'kill -SEGV \$\$' INT TERM
touch "$work/recording"
sleep 30 &
wait
EOF
    chmod +x "$work/bin/gdb"
    # With job control, the background job is a process group of its own
    # that takes SIGINT as a terminal's Ctrl-C gives it.
    set -m
    PATH=$work/bin:$PATH TMPDIR=$work/tmp "$BASH" "$tools/trace" "$program" >/dev/null 2>"$work/said" &
    traced=$!
    set +m
    for ((n = 0; n < 50; n++)); do
      [ ! -e "$work/recording" ] || break
      sleep 0.1
    done
    [ -e "$work/recording" ] || fail "tools/trace never started gdb"
    kill -INT "$traced"
    wait "$traced"
    status=$?
    [ "$status" -eq 130 ] || fail "tools/trace ended with status $status after an interrupt, expected 130"
    [ ! -s "$work/said" ] || fail "tools/trace said '$(head -n 1 "$work/said")' after an interrupt, expected nothing"
    sleep 0.2
    ! pgrep -g "$traced" >/dev/null || fail "processes of tools/trace outlived its interrupt: $(pgrep -g "$traced" -a | head -n 1)"
    left=$(find "$work/tmp" -mindepth 1 | head -n 1)
    [ -z "$left" ] || fail "tools/trace left ${left#"$work/tmp/"} in its temporary folder after an interrupt"
    ;;

  *) fail "unknown mode '$mode'" ;;
esac
