# shellcheck shell=bash
# Sourced by tools/record, tools/trace, tools/picture, tools/page and
# tools/remake, which all show one recording of the program's run under
# gdb. The caller sets $tool to its own name before it sources this.
#
#   record VIEW OUT [PROGRAM | SIX NUMBERS]
#       records the run of PROGRAM, a debug build of main.cpp, or without
#       it of build/default/sortowanie, built first if it needs to be, or
#       of main.cpp built with the six numbers in tablica's initialiser in
#       build/numbers; and writes its VIEW to the file OUT, or to standard
#       output when OUT is "-".
#   record_file VIEW KIND FILE [PROGRAM | SIX NUMBERS]
#       the same, for a tool whose first argument is the KIND file to write.
#
# gdb runs in batch mode within a time limit and takes the program with it
# when it ends, so nothing is left running; an interrupt ends with the
# shell's status for it, 130. node then makes the view from the recording,
# with tools/aids/views.mjs.

# The shell alone finds this folder, and record() looks for gdb first, then
# node, so that without either the one line that says so is all that a tool
# shows.
tools=$(cd "${BASH_SOURCE[0]%/*}" && pwd)
root=${tools%/*}
# shellcheck source-path=SCRIPTDIR source=common.sh
. "$tools/common.sh"
# shellcheck disable=SC2154 # set by the tool that sources this
fail_prefix="$tool: "

# The one configure-and-build step of a build folder, its output shown
# only when it fails.
built() {
  local what=$1 log
  shift
  if ! log=$("$@" 2>&1); then
    printf '%s\n' "$log" >&2
    fail "$what did not build"
  fi
}

# Checks the six numbers given in place of the program, as C++ reads them
# in the initialiser and as the program writes them back.
numbers_checked() {
  local number
  [ "$#" -eq 6 ] || fail "takes six numbers for tablica, not $#"
  for number in "$@"; do
    if ! [[ $number =~ ^(0|-?[1-9][0-9]{0,9})$ ]] || ((number < -2147483648 || number > 2147483647)); then
      fail "'$number' is not a signed 32-bit number as the program writes it (-2147483648 to 2147483647, no leading zero, no plus sign, no -0)"
    fi
  done
}

record() {
  local view=$1 out=$2 program python words given
  shift 2
  helped "$@"
  [ "$out" = - ] || writable "$out" "$view"
  for given in "$@"; do
    [ "$#" -eq 1 ] || [[ $given != *[[:space:]]* ]] ||
      fail "takes one list of six numbers, not several; tools/page makes one page of the runs of several lists"
  done
  # Six numbers given in quotes, as one argument, are the six numbers.
  if [ "$#" -eq 1 ] && [[ $1 == *[[:space:]]* ]]; then
    read -ra words <<<"$1"
    [[ " ${words[*]} " =~ ^( [-+]?[0-9]+)+\ $ ]] && set -- "${words[@]}"
  fi
  command -v gdb >/dev/null || fail "gdb is not installed, and the recording runs the program under it: apt-get install gdb"
  python=$(timeout -k 2 "$recording_limit" gdb -nx -batch -ex 'python print("ok")' 2>&1)
  [ "$python" = ok ] ||
    fail "this gdb runs no Python ('${python%%$'\n'*}'), which the recording needs: apt-get install gdb (gdb-minimal has no Python)"
  has_node
  # One number is a list of numbers too short, unless a program has that name.
  if [ "$#" -gt 1 ] || { [[ ${1-} =~ ^[-+]?[0-9]+$ ]] && [ ! -e "$1" ]; }; then
    numbers_checked "$@"
  fi
  [ "$#" -eq 1 ] || command -v cmake >/dev/null ||
    fail "cmake is not installed, and the program is built with it: apt-get install cmake make g++"
  case $# in
    0)
      built "the default preset" bash -c "cd '$root' && { [ -f build/default/CMakeCache.txt ] || cmake --preset default; } && cmake --build --preset default"
      program=$root/build/default/sortowanie
      ;;
    1) program=$1 ;;
    *)
      built "main.cpp with the numbers $*" cmake -S "$root/tools/numbers" -B "$root/build/numbers" \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ "-DSORTOWANIE_NUMBERS=$*"
      built "main.cpp with the numbers $*" cmake --build "$root/build/numbers"
      program=$root/build/numbers/sortowanie
      ;;
  esac
  if [[ $program =~ ^[-+0-9]+(,[-+0-9 ]+)+$ ]]; then
    fail "takes the six numbers apart, with spaces between them, not commas: '$program'"
  fi
  [ -e "$program" ] || fail "there is no file '$program' to record: give a debug build of main.cpp, or six numbers"
  [ ! -d "$program" ] || fail "'$program' is a folder, not a program: give a debug build of main.cpp, such as build/default/sortowanie"
  if [ ! -f "$program" ] || [ ! -x "$program" ]; then
    fail "'$program' is not an executable program"
  fi
  program=$(cd "$(dirname -- "$program")" && pwd)/$(basename -- "$program")

  make_work
  # Started in the background, so that an interrupt of this script ends it
  # at once too.
  timeout -k 2 "$recording_limit" gdb -nx -batch -iex 'set debuginfod enabled off' \
    -ex "set \$record_work = \"$work\"" -x "$tools/record.py" --args "$program" </dev/null >"$work/gdb" 2>&1 &
  watcher=$!
  # The shell's statuses for a signal: 128 and its number.
  trap 'stopped 130' INT
  trap 'stopped 143' TERM
  trap 'stopped 129' HUP
  # gdb killed by a signal, as it may be when it is stopped mid-recording,
  # is reported below or by the interrupt's status, not by the shell.
  wait "$watcher" 2>/dev/null
  local status=$?
  trap - INT TERM HUP
  case $status in
    0) [ -f "$work/recording.json" ] || fail "gdb ended without a recording: $(tail -n 1 "$work/gdb")" ;;
    3) fail "$(cat "$work/failure")" ;;
    124 | 137) fail "gdb did not end within $recording_limit s" ;;
    *) fail "gdb failed with status $status: $(tail -n 1 "$work/gdb")" ;;
  esac
  # What went wrong in the run, if anything, views.mjs says on standard
  # error with status 0.
  node "$tools/aids/views.mjs" "$view" "$work/recording.json" "$work/view" 2>"$work/said" ||
    fail "$(tail -n 1 "$work/said" | sed 's/^views.mjs: //')"
  if [ "$out" = - ]; then
    cat "$work/view"
    printf '%s: %s steps of %s\n' "$tool" "$(cat "$work/steps")" "$program" >&2
  else
    mv "$work/view" "$out" 2>/dev/null || cp "$work/view" "$out" 2>/dev/null ||
      fail "cannot write '$out' in the folder '$(dirname -- "$out")'"
    printf '%s: wrote %s, %s steps of %s\n' "$tool" "$out" "$(cat "$work/steps")" "$program"
  fi
  # What went wrong in the run is the learner's to see, and no failure of
  # the tool's.
  sed "s|^views.mjs: |$tool: |" "$work/said" >&2
}

# Fails at once without node, which reads main.cpp for the recording and
# makes every view of it.
has_node() {
  command -v node >/dev/null ||
    fail "node is not installed, and it reads main.cpp and makes the views: apt-get install nodejs"
}

# With -h or --help first, prints the tool's $usage and ends.
helped() {
  case ${1-} in
    -h | --help)
      # shellcheck disable=SC2154 # set by the tool that sources this
      printf '%s\n' "$usage"
      exit 0
      ;;
  esac
}

# Ends gdb, and the program with it, then this script with status $1.
stopped() {
  kill "$watcher" 2>/dev/null
  wait "$watcher" 2>/dev/null
  exit "$1"
}

record_file() {
  local view=$1 kind=$2
  shift 2
  helped "$@"
  [ "$#" -ge 1 ] || fail "takes the $kind file to write, then six numbers for tablica or a debug build to record, or nothing more for the default build"
  [[ ! $1 =~ ^[-+]?[0-9]+$ ]] || fail "takes the $kind file to write first, then the numbers: '$1' is a number, not a file name"
  record "$view" "$@"
}

# Fails at once unless OUT may be written with VIEW: a file whose name
# ends as the view does, new or one that the tools wrote before, in a
# folder that can be written to. So a slip such as tools/page main.cpp
# replaces nothing.
writable() {
  local folder ending
  folder=$(dirname -- "$1")
  ending=${endings[$2]}
  [ -n "$1" ] || fail "the file to write has no name"
  [ ! -d "$1" ] || fail "'$1' is a folder: give the file to write"
  [[ $1 == *."$ending" ]] || fail "'$1' does not end in .$ending, and $tool writes only a .$ending file"
  [ ! -e "$1" ] || written "$1" "$2" ||
    fail "'$1' is not a file that $tool wrote, and it replaces no other: give a new file name, or remove '$1' first"
  [ -d "$folder" ] || fail "cannot write '$1': there is no folder '$folder'"
  [ -w "$folder" ] || fail "cannot write '$1': the folder '$folder' is not writable"
}

declare -A endings=([html]=html [svg]=svg [recording]=json)

# Whether FILE holds the VIEW as the tools write it.
written() {
  case $2 in
    html) grep -q '^<script type="application/json" id="recording">{' "$1" ;;
    svg) head -n 1 "$1" | grep -q '^<svg xmlns="http://www.w3.org/2000/svg" ' && grep -q '^<title>Sortowanie' "$1" ;;
    recording) [ "$(head -c 12 "$1")" = $'{\n "source":' ] ;;
  esac
}
