#!/usr/bin/env bash
# Checks what tools/trace shows of a built program, and the picture
# tools/picture makes of it. Every mode but "renders" takes, after "--",
# the program to watch.
#
#   work DATA PASSES COMPARISONS EXCHANGES
#                         the counts of the trace of DATA ("built-in" or a
#                         data set's name); every comparison agrees with the
#                         arrays around it; the sorted array is the
#                         program's own third line
#   fixture FILE          the whole trace is FILE
#   picture SVG           tools/picture makes SVG again, byte for byte
#   page HTML             tools/page makes HTML again, byte for byte
#   renders SVG RSVG      rsvg-convert (RSVG) renders SVG
#   no-gdb CASE           without gdb (CASE "missing") or with a gdb that
#                         runs no Python ("without-python"), the trace
#                         fails, saying so in one line
#
# Each failure is one line, "FAIL: " and its cause.
set -u
export LC_ALL=C

fail() {
  printf 'FAIL: %s\n' "$*" >&2
  exit 1
}

tools=$(cd "$(dirname "$0")/../tools" && pwd)
root=${tools%/tools}
mode=$1
shift
args=()
while [ "$#" -gt 0 ] && [ "$1" != -- ]; do
  args+=("$1")
  shift
done
if [ "$mode" != renders ]; then
  [ "$#" -eq 2 ] || fail "$mode takes, after --, the one program to watch"
  program=$2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The trace of the program in $work/trace.
watched() {
  "$tools/trace" "$program" >"$work/trace" 2>"$work/err" ||
    fail "tools/trace failed: $(tail -n 1 "$work/err" | sed 's|^tools/trace: ||')"
}

# The first line where the text file $1 and what $2 should be differ, said
# as "line N is '...', ..." for a message.
difference() {
  local got wanted n
  mapfile -t got <"$1"
  mapfile -t wanted <"$2"
  for ((n = 0; n < ${#got[@]} || n < ${#wanted[@]}; n++)); do
    [ "${got[n]-}" = "${wanted[n]-}" ] && continue
    if [ "$n" -ge "${#got[@]}" ]; then
      printf "it ends before line %d, '%s'" "$((n + 1))" "${wanted[n]}"
    elif [ "$n" -ge "${#wanted[@]}" ]; then
      printf "line %d, '%s', is one too many" "$((n + 1))" "${got[n]}"
    else
      printf "line %d is '%s', expected '%s'" "$((n + 1))" "${got[n]}" "${wanted[n]}"
    fi
    return
  done
  printf 'they differ in a line end'
}

case $mode in
  work)
    [ "${#args[@]}" -eq 4 ] || fail "work takes DATA PASSES COMPARISONS EXCHANGES"
    if [ "${args[0]}" = built-in ]; then whose="the built-in data's"; else whose="the '${args[0]}' data's"; fi
    watched
    # Each array the trace lists is the one before the next comparison, so
    # each comparison can be held against it.
    awk -v whose="$whose" '
      function wrong(message) { print "FAIL: " whose " trace: " message; failed = 1; exit 1 }
      function listing(from,    k, line) { line = $from; for (k = from + 1; k <= NF; k++) line = line " " $k; return line }
      function keep(from,    k) { size = NF - from + 1; for (k = 1; k <= size; k++) now[k] = $(from + k - 1); before = listing(from) }
      function position(field) { return substr(field, 2, length(field) - 2) + 1 }
      $1 == "przebieg" && $2 ~ /:$/ {
        passes++
        if (passes > 1 && listing(3) != before)
          wrong("pass " passes " starts from " listing(3) ", not from " before ", where the last comparison left the array")
        keep(3)
        next
      }
      $1 == "porównanie" {
        comparisons++
        i = position($3); j = position($6); exchanged = $8 == "zamiana"
        named = "comparison " comparisons " of " $3 " " $4 " and " $6 " " $7
        if (j != i + 1) wrong(named " is not of two neighbours")
        if (now[i] != $4 || now[j] != $7) wrong(named " does not match the array before it, " before)
        if (exchanged && $4 + 0 <= $7 + 0) wrong(named " exchanged two neighbours already in order")
        if (!exchanged && $4 + 0 > $7 + 0) wrong(named " left two neighbours out of order")
        for (k = 1; k <= size; k++) want[k] = now[k]
        if (exchanged) { want[i] = now[j]; want[j] = now[i]; exchanges++; in_pass[passes]++ }
        expected = want[1]; for (k = 2; k <= size; k++) expected = expected " " want[k]
        was = before
        keep(NF - size + 1)
        if (before != expected)
          wrong(named (exchanged ? " exchanged them" : " exchanged nothing") ", yet the array went from " was " to " before)
        next
      }
      $1 == "przebieg" { ending = $2; next }
      $1 == "tablica" && $2 == "posortowana:" {
        if (listing(3) != before) wrong("the sorted array " listing(3) " is not " before ", where the last comparison left it")
        sorted = listing(3)
        next
      }
      /^przebiegi: / { closing = $0 }
      END {
        if (failed) exit 1
        if (closing != "przebiegi: " passes ", porównania: " comparisons ", zamiany: " exchanges + 0)
          wrong("the closing line is \047" closing "\047, but it lists " passes + 0 " passes, " comparisons + 0 " comparisons and " exchanges + 0 " exchanges")
        if (ending != passes || in_pass[passes]) wrong("the last pass, " passes + 0 ", has exchanges or is not the one it says ended the sort")
        print passes, comparisons, exchanges + 0
        print sorted
      }' "$work/trace" >"$work/verdict"
    status=$?
    mapfile -t verdict <"$work/verdict"
    [ "$status" -eq 0 ] || fail "${verdict[0]#FAIL: }"
    [ "${verdict[0]}" = "${args[*]:1}" ] ||
      fail "$whose passes, comparisons and exchanges are '${verdict[0]}', expected '${args[*]:1}'"
    timeout -k 2 5 "$program" </dev/null >"$work/out" 2>/dev/null ||
      fail "the program ended with status $? on its own"
    mapfile -t written <"$work/out"
    read -ra listed <<<"${written[2]#*: }"
    [ "${verdict[1]}" = "${listed[*]}" ] ||
      fail "$whose trace ends in '${verdict[1]}', but the program's third line lists '${listed[*]}'"
    ;;

  fixture)
    [ "${#args[@]}" -eq 1 ] || fail "fixture takes FILE"
    watched
    cmp -s "$work/trace" "${args[0]}" ||
      fail "the trace differs from ${args[0]#"$root"/}, the built-in data's: $(difference "$work/trace" "${args[0]}")"
    ;;

  picture)
    [ "${#args[@]}" -eq 1 ] || fail "picture takes SVG"
    svg=${args[0]}
    "$tools/picture" "$work/picture.svg" "$program" 2>"$work/err" ||
      fail "tools/picture failed: $(tail -n 1 "$work/err" | sed 's|^tools/[a-z]*: ||')"
    cmp -s "$work/picture.svg" "$svg" ||
      fail "tools/picture draws this build's run unlike ${svg#"$root"/}: $(difference "$work/picture.svg" "$svg")"
    ;;

  page)
    [ "${#args[@]}" -eq 1 ] || fail "page takes HTML"
    html=${args[0]#"$root"/}
    "$tools/page" "$work/page.html" "$program" 2>"$work/err" ||
      fail "tools/page failed: $(tail -n 1 "$work/err" | sed 's|^tools/[a-z]*: ||')"
    cmp -s "$work/page.html" "${args[0]}" ||
      fail "$html differs from what tools/page makes of this build: remake it with tools/page $html"
    ;;

  renders)
    [ "${#args[@]}" -eq 2 ] || fail "renders takes SVG RSVG"
    "${args[1]}" -f png -o "$work/picture.png" "${args[0]}" 2>"$work/err" ||
      fail "rsvg-convert cannot render ${args[0]#"$root"/}: $(head -n 1 "$work/err")"
    ;;

  no-gdb)
    [ "${#args[@]}" -eq 1 ] || fail "no-gdb takes CASE"
    mkdir "$work/bin"
    # Either way the one line names the cause and Debian's package of gdb.
    case ${args[0]} in
      # Only the shell that runs the trace is to be had.
      missing) path=$work/bin cause='gdb is not installed' ;;
      # Debian's gdb-minimal answers every Python command so.
      without-python)
        printf '#!/bin/sh\necho "Python scripting is not supported in this copy of GDB." >&2\nexit 1\n' >"$work/bin/gdb"
        chmod +x "$work/bin/gdb"
        path=$work/bin:$PATH cause='runs no Python'
        ;;
      *) fail "unknown case '${args[0]}'" ;;
    esac
    PATH=$path "$BASH" "$tools/trace" "$program" >"$work/out" 2>"$work/err"
    status=$?
    mapfile -t said <"$work/err"
    [ "$status" -ne 0 ] || fail "tools/trace ended with status 0"
    [ ! -s "$work/out" ] || fail "tools/trace wrote to standard output: '$(head -n 1 "$work/out")'"
    [ "${#said[@]}" -eq 1 ] || fail "tools/trace wrote ${#said[@]} lines to standard error, expected one"
    [[ ${said[0]} == "tools/trace: "*"$cause"*"apt-get install gdb"* ]] ||
      fail "tools/trace said '${said[0]}', expected a line that says '$cause' and 'apt-get install gdb'"
    ;;

  *) fail "unknown mode '$mode'" ;;
esac
