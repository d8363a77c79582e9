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
#   ends PROGRAM...           every PROGRAM, started by the command after
#                             "--" (none, or wine), ends within the time
#                             limit, all of them run at once
#
# Every run of the program has a time limit, so that a sort that never ends
# fails at once. Each failure is one line, "FAIL: " and its cause; once a
# mode has set $condition, the standard input and output the run had come
# first.
set -u
export LC_ALL=C

# shellcheck source-path=SCRIPTDIR source=../tools/common.sh
. "$(dirname "$0")/../tools/common.sh"

mode=$1 expected=$2 eol=$3
shift 3
split_at_dashes "$@" || fail "no command after --"
set -- "${after[@]}"
# wine starts its server and services with the first program it runs, which
# takes seconds of its own, more when ends starts every build at once.
case ${1-} in
  */wine* | wine*) limit=20 ;;
esac

make_work

fixture=$(basename "$(dirname "$expected")")/$(basename "$expected")
case $eol in
  lf) cr='' && cp "$expected" "$work/expected" ;;
  crlf) cr=$'\r' && sed 's/$/\r/' "$expected" >"$work/expected" && fixture+=" with CRLF line ends" ;;
  *) fail "unknown line end '$eol'" ;;
esac

# The program's text made readable in a message: converted from code page
# 852, with carriage returns and other control characters shown as escapes.
readable() {
  printf '%s' "$1" | iconv -f CP852 -t UTF-8 | sed 's/\r/\\r/g; s/[[:cntrl:]]/?/g'
}

# Runs the program within the time limit and gives its status; timeout's
# own 124 (or 137 when it had to kill) means it did not end in time.
limited() {
  timeout -k 2 "$limit" "$@"
}

late() {
  [ "$1" -eq 124 ] || [ "$1" -eq 137 ]
}

in_time() {
  if late "$1"; then
    fail "the program did not end within $limit s"
  fi
}

same_bytes() {
  cmp -s "$work/expected" "$1" && return
  local wanted written n
  mapfile -t wanted <"$work/expected"
  mapfile -t written <"$1"
  for ((n = 0; n < ${#wanted[@]} || n < ${#written[@]}; n++)); do
    [ "${wanted[n]-}" = "${written[n]-}" ] && continue
    [ "$n" -lt "${#written[@]}" ] ||
      fail "the output differs from $fixture: it ends before line $((n + 1)), '$(readable "${wanted[n]}")'"
    [ "$n" -lt "${#wanted[@]}" ] ||
      fail "the output differs from $fixture: line $((n + 1)), '$(readable "${written[n]}")', is one too many"
    fail "the output differs from $fixture: line $((n + 1)) is '$(readable "${written[n]}")'," \
      "expected '$(readable "${wanted[n]}")'"
  done
  fail "the output differs from $fixture: $(cmp "$work/expected" "$1" 2>&1 | sed "s|$work/||g")"
}

no_errors() {
  [ ! -s "$work/err" ] || fail "the program wrote to standard error: '$(readable "$(head -c 200 "$work/err")")'"
}

case $mode in
  run)
    [ "${#args[@]}" -eq 3 ] || fail "run takes STDIN STDOUT STATUS"
    stdin=${args[0]} stdout=${args[1]} status_wanted=${args[2]}
    case $stdin in
      empty) : >"$work/in" && given_in='an empty file' ;;
      null) ln -s /dev/null "$work/in" && given_in=/dev/null ;;
      line) printf 'abc\n' >"$work/in" && given_in="the line 'abc'" ;;
      char) printf 'x' >"$work/in" && given_in="the one character 'x'" ;;
      closed) given_in=closed ;;
      *) fail "unknown standard input '$stdin'" ;;
    esac
    case $stdout in
      file) out=$work/out && given_out='a file' ;;
      full) out=/dev/full && given_out=/dev/full ;;
      closed) given_out=closed ;;
      *) fail "unknown standard output '$stdout'" ;;
    esac
    condition="with standard input $given_in and standard output $given_out"
    (
      if [ "$stdin" = closed ]; then exec <&-; else exec <"$work/in"; fi
      if [ "$stdout" = closed ]; then exec >&-; else exec >"$out"; fi
      limited "$@" 2>"$work/err"
    )
    status=$?
    in_time "$status"
    no_errors
    [ "$status" -eq "$status_wanted" ] || fail "exit status $status, expected $status_wanted"
    if [ "$stdout" = file ]; then same_bytes "$work/out"; fi
    ;;

  live)
    condition='with standard input a pipe held open and standard output a pipe'
    coproc program { limited "$@" 2>"$work/err"; }
    # shellcheck disable=SC2154 # coproc sets program_PID, and unsets it when the program ends
    pid=$program_PID
    exec {from}<&"${program[0]}" {to}>&"${program[1]}"
    lines=$(wc -l <"$work/expected")
    # Waiting less than the program's own limit, so that a program that
    # writes nothing is still running, not killed, when this gives up.
    timeout "$((limit - 1))" head -n "$lines" <&"$from" >"$work/out" ||
      fail "the output's $lines lines did not arrive within $((limit - 1)) s"
    same_bytes "$work/out"
    # Still waiting, the program holds its output open and writes nothing
    # more: reading it times out. Ended, it closed its output: end of file.
    if read -r -n 1 -t 1 <&"$from"; then
      fail "more output followed the prompt before ENTER"
    elif [ "$?" -le 128 ]; then
      fail "the program ended before it read its input"
    fi
    printf '\n' >&"$to"
    wait "$pid"
    status=$?
    in_time "$status"
    cat <&"$from" >"$work/rest"
    [ ! -s "$work/rest" ] || fail "more output followed the prompt: '$(readable "$(cat "$work/rest")")'"
    no_errors
    [ "$status" -eq 0 ] || fail "exit status $status after ENTER, expected 0"
    ;;

  sort)
    [ "${#args[@]}" -eq 2 ] || fail "sort takes UNSORTED SORTED"
    condition='with standard input /dev/null and standard output a file'
    limited "$@" </dev/null >"$work/out" 2>"$work/err"
    status=$?
    in_time "$status"
    no_errors
    [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
    mapfile -t wanted <"$work/expected"
    mapfile -t written <"$work/out"
    # Each listing is its label (up to ": ") followed by every number and a space.
    for n in 1 2; do
      read -ra numbers <<<"${args[n - 1]}"
      line="${wanted[n]%%: *}: $(printf '%s ' "${numbers[@]}")$cr"
      [ "${written[n]-}" = "$line" ] ||
        fail "line $((n + 1)) is '$(readable "${written[n]-}")', expected '$(readable "$line")'"
    done
    ;;

  syscalls)
    condition='under strace, with standard input /dev/null and standard output a file'
    limited strace -o "$work/trace" -e trace=read,write -e signal=none "$@" </dev/null >"$work/out" 2>"$work/err"
    status=$?
    in_time "$status"
    [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
    no_errors
    same_bytes "$work/out"
    writes=$(grep -c '^write(1,' "$work/trace")
    reads=$(grep -c '^read(0,' "$work/trace")
    [ "$writes.$reads" = 4.1 ] ||
      fail "$writes writes to standard output and $reads reads of standard input, expected 4 and 1"
    ;;

  ends)
    [ "${#args[@]}" -gt 0 ] || fail "ends takes the programs to run"
    condition='with standard input /dev/null and standard output /dev/null'
    pids=()
    for program in "${args[@]}"; do
      limited "$@" "$program" </dev/null >/dev/null 2>&1 &
      pids+=("$!")
    done
    names=
    for n in "${!args[@]}"; do
      wait "${pids[n]}"
      if late "$?"; then names+=", $(basename "${args[n]}")"; fi
    done
    [ -z "$names" ] || fail "the program did not end within $limit s (${names#, })"
    ;;

  *) fail "unknown mode '$mode'" ;;
esac
