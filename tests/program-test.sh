#!/usr/bin/env bash
# Runs a built program the way a user does and checks what it writes and how
# it ends. Every mode takes the expected output (tests/output.bin, with LF
# line ends) and the line end the target writes (lf, or crlf on Windows),
# then "--" and the command that starts the program.
#
#   run STDIN STDOUT STATUS   one run: the exit status, an empty standard
#                             error and, when STDOUT is "file", every byte
#       STDIN:  empty (an empty file), null (/dev/null), closed,
#               line (several characters and a newline), char (one
#               character, no newline)
#       STDOUT: file, full (/dev/full), closed
#   live                      with standard input a pipe held open, the whole
#                             output arrives while the program waits; one
#                             byte then ends it with status 0
#   sort UNSORTED SORTED      the two listed lines for a build of main.cpp
#                             with other data ("6 5 4 3 2 1")
#   syscalls                  one run makes four writes and one read
#   work SOURCE PASSES COMPARISONS EXCHANGES
#                             the sort's work, counted under gdb
set -u
export LC_ALL=C

fail() {
  printf 'FAIL: %s\n' "$*" >&2
  exit 1
}

mode=$1 expected=$2 eol=$3
shift 3
args=()
while [ "$#" -gt 0 ] && [ "$1" != -- ]; do
  args+=("$1")
  shift
done
[ "$#" -gt 0 ] || fail "no command after --"
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $eol in
  lf) cp "$expected" "$work/expected" ;;
  crlf) sed 's/$/\r/' "$expected" >"$work/expected" ;;
  *) fail "unknown line end '$eol'" ;;
esac

show() {
  printf '%s:\n' "$1" >&2
  od -An -c "$2" >&2
}

same_bytes() {
  cmp "$work/expected" "$1" >&2 || {
    show expected "$work/expected"
    show written "$1"
    fail "the output differs from the expected bytes"
  }
}

no_errors() {
  [ ! -s "$work/err" ] || {
    show 'standard error' "$work/err"
    fail "the program wrote to standard error"
  }
}

case $mode in
  run)
    [ "${#args[@]}" -eq 3 ] || fail "run takes STDIN STDOUT STATUS"
    stdin=${args[0]} stdout=${args[1]} want=${args[2]}
    case $stdin in
      empty) : >"$work/in" ;;
      null) ln -s /dev/null "$work/in" ;;
      line) printf 'abc\n' >"$work/in" ;;
      char) printf 'x' >"$work/in" ;;
      closed) ;;
      *) fail "unknown standard input '$stdin'" ;;
    esac
    case $stdout in
      file) out=$work/out ;;
      full) out=/dev/full ;;
      closed) ;;
      *) fail "unknown standard output '$stdout'" ;;
    esac
    (
      if [ "$stdin" = closed ]; then exec <&-; else exec <"$work/in"; fi
      if [ "$stdout" = closed ]; then exec >&-; else exec >"$out"; fi
      exec "$@" 2>"$work/err"
    )
    status=$?
    no_errors
    [ "$status" -eq "$want" ] || fail "exit status $status, expected $want"
    if [ "$stdout" = file ]; then same_bytes "$work/out"; fi
    ;;

  live)
    coproc program { exec "$@" 2>"$work/err"; }
    exec {from}<&"${program[0]}" {to}>&"${program[1]}"
    size=$(wc -c <"$work/expected")
    timeout 60 head -c "$size" <&"$from" >"$work/out"
    same_bytes "$work/out"
    kill -0 "$program_PID" 2>/dev/null || fail "the program ended before it read its input"
    printf '\n' >&"$to"
    wait "$program_PID"
    status=$?
    cat <&"$from" >"$work/rest"
    [ ! -s "$work/rest" ] || fail "more output followed the prompt"
    no_errors
    [ "$status" -eq 0 ] || fail "exit status $status after ENTER, expected 0"
    ;;

  sort)
    [ "${#args[@]}" -eq 2 ] || fail "sort takes UNSORTED SORTED"
    "$@" </dev/null >"$work/out" 2>"$work/err"
    status=$?
    no_errors
    [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
    mapfile -t want <"$work/expected"
    mapfile -t got <"$work/out"
    # Each listing is its label (up to ": ") followed by every number and a space.
    for n in 1 2; do
      label=${want[n]%%: *}': '
      line=$label$(printf '%s ' ${args[n - 1]})
      [ "${got[n]%$'\r'}" = "$line" ] || fail "line $((n + 1)) is '${got[n]}', expected '$line'"
    done
    ;;

  syscalls)
    strace -o "$work/trace" -e trace=read,write -e signal=none "$@" </dev/null >"$work/out" 2>"$work/err" ||
      fail "strace or the program failed"
    no_errors
    same_bytes "$work/out"
    writes=$(grep -c '^write(1,' "$work/trace")
    reads=$(grep -c '^read(0,' "$work/trace")
    [ "$writes" -eq 4 ] && [ "$reads" -eq 1 ] || {
      grep -E '^(read\(0|write\(1),' "$work/trace" >&2
      fail "$writes writes to standard output and $reads reads of standard input, expected 4 and 1"
    }
    ;;

  work)
    [ "${#args[@]}" -eq 4 ] || fail "work takes SOURCE PASSES COMPARISONS EXCHANGES"
    source=${args[0]}
    line_of() {
      grep -nF "$1" "$source" | cut -d: -f1 | grep -x '[0-9]*' ||
        fail "'$1' is not in $source"
    }
    pass=$(line_of 'czyKolejnyPrzebieg = false;')
    compare=$(line_of 'if (tablica[licznik] > tablica[licznik + 1])')
    [ "$(wc -w <<<"$pass $compare")" -eq 2 ] || fail "the sort's lines are not unique in $source"
    # Each breakpoint only counts its hits; the program runs straight through.
    gdb -nx -batch \
      -ex "break $(basename "$source"):$pass" -ex 'ignore 1 1000000' \
      -ex "break $(basename "$source"):$compare" -ex 'ignore 2 1000000' \
      -ex 'break std::swap<int>' -ex 'ignore 3 1000000' \
      -ex 'run </dev/null >/dev/null' -ex 'info breakpoints' \
      --args "$@" >"$work/gdb" 2>&1
    hits() {
      awk -v n="$1" '$1 == n { found = 1; next }
        found && /already hit/ { hit = $4 }
        found && /^[0-9]/ { exit }
        END { if (found) print hit + 0 }' "$work/gdb"
    }
    got="$(hits 1) $(hits 2) $(hits 3)"
    want="${args[1]} ${args[2]} ${args[3]}"
    [ "$got" = "$want" ] || {
      cat "$work/gdb" >&2
      fail "passes, comparisons and exchanges are '$got', expected '$want'"
    }
    ;;

  *) fail "unknown mode '$mode'" ;;
esac
