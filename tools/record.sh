# shellcheck shell=bash
# Sourced by tools/record, tools/trace, tools/picture, tools/page and
# tools/remake, which all show one recording of the program's run under
# gdb. The caller sets $tool to its own name before it sources this.
#
#   record VIEW OUT [PROGRAM] [NUMBERS]
#       records the run of PROGRAM, a debug build of main.cpp, or without
#       it of build/default/sortowanie, built first if it needs to be; and
#       writes its VIEW to the file OUT, or to standard output when OUT is
#       "-". Numbers given go to the program's standard input, as typed on
#       one line, when its main.cpp reads them with cin >>; without a
#       program, to a main.cpp that does not read them they go as six
#       numbers in tablica's initialiser, built in build/numbers.
#   record_file VIEW KIND FILE [PROGRAM] [NUMBERS]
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
no_work="nie można utworzyć folderu tymczasowego"

# The one configure-and-build step of a build folder, its output shown
# only when it fails.
built() {
  local what=$1 log
  shift
  if ! log=$("$@" 2>&1); then
    printf '%s\n' "$log" >&2
    fail "nie udało się zbudować $what"
  fi
}

# N and the form of a Polish noun that goes with it: counted N ONE FEW MANY,
# as in "1 krok", "3 kroki", "91 kroków".
counted() {
  local n=$1 word=$4
  if [ "$n" -eq 1 ]; then
    word=$2
  elif ((n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))); then
    word=$3
  fi
  printf '%s %s' "$n" "$word"
}

# Checks each number given, as C++ reads it and as the program writes it
# back.
numbers_formed() {
  local number
  for number in "$@"; do
    if ! [[ $number =~ ^(0|-?[1-9][0-9]{0,9})$ ]] || ((number < -2147483648 || number > 2147483647)); then
      fail "'$number' nie jest 32-bitową liczbą całkowitą zapisaną tak, jak wypisuje ją program (od -2147483648 do 2147483647, bez zera na początku, bez plusa, bez -0)"
    fi
  done
}

# Checks the six numbers given for tablica's initialiser.
numbers_checked() {
  [ "$#" -eq 6 ] || fail "do tablicy trzeba podać sześć liczb, a podano $#"
  numbers_formed "$@"
}

# Whether main.cpp at $1 reads numbers with cin >>, as tools/aids/reading.mjs
# reads it; so the numbers given go to its standard input.
reads_numbers() {
  local read
  read=$(node "$tools/aids/reading.mjs" "$1" 2>&1) || fail "nie udało się przeczytać ${1#"$root"/}: ${read##*reading.mjs: }"
  [[ $read == '{"reads":true,'* ]]
}

record() {
  local view=$1 out=$2 program='' python words given typed='' said
  shift 2
  helped "$@"
  [ "$out" = - ] || writable "$out" "$view"
  # The program to record comes first, unless it reads as numbers and no
  # file has that name: then there are only numbers.
  if [ "$#" -ge 1 ] && { [ -e "$1" ] || ! [[ $1 =~ ^[[:space:]]*[-+]?[0-9]+([[:space:],]+[-+]?[0-9]+)*[[:space:]]*$ ]]; }; then
    program=$1
    shift
  fi
  for given in "$@"; do
    [ "$#" -eq 1 ] || [[ $given != *[[:space:]]* ]] ||
      fail "przyjmuje jedną listę liczb, a nie kilka; jedną stronę z uruchomieniami programu dla kilku list robi tools/page"
  done
  # Numbers given in quotes, as one argument, are the numbers.
  if [ "$#" -eq 1 ] && [[ $1 == *[[:space:]]* ]]; then
    read -ra words <<<"$1"
    [[ " ${words[*]} " =~ ^( [-+]?[0-9]+)+\ $ ]] && set -- "${words[@]}"
  fi
  command -v gdb >/dev/null ||
    fail "debuger (gdb) nie jest zainstalowany, a nagranie uruchamia program pod jego kontrolą: apt-get install gdb"
  has_node
  if [ "$#" -gt 0 ]; then
    [[ ! $1 =~ ^[-+0-9]+(,[-+0-9 ]+)+$ ]] || fail "liczby podaje się oddzielone spacjami, nie przecinkami: '$1'"
    numbers_formed "$@"
    # A program that reads its numbers gets them on its standard input, as
    # typed on one line; main.cpp that does not is built with them in
    # tablica's initialiser.
    if [ -n "$program" ] || reads_numbers "$root/main.cpp"; then
      typed="$*"
    else
      numbers_checked "$@"
    fi
  fi
  [ -n "$program" ] || command -v cmake >/dev/null ||
    fail "cmake nie jest zainstalowany, a program buduje się za jego pomocą: apt-get install cmake make g++"
  if [ -z "$program" ]; then
    if [ "$#" -eq 0 ] || [ -n "$typed" ]; then
      built "build/default/sortowanie (preset default)" bash -c "cd '$root' && { [ -f build/default/CMakeCache.txt ] || cmake --preset default; } && cmake --build --preset default"
      program=$root/build/default/sortowanie
    else
      built "main.cpp z liczbami $*" cmake -S "$root/tools/numbers" -B "$root/build/numbers" \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ "-DSORTOWANIE_NUMBERS=$*"
      built "main.cpp z liczbami $*" cmake --build "$root/build/numbers"
      program=$root/build/numbers/sortowanie
    fi
  fi
  [ -e "$program" ] ||
    fail "nie ma pliku '$program' do nagrania: podaj program zbudowany z main.cpp z informacjami dla debugera (na przykład build/default/sortowanie) albo sześć liczb"
  [ ! -d "$program" ] ||
    fail "'$program' jest folderem, a nie programem: podaj program zbudowany z main.cpp z informacjami dla debugera, na przykład build/default/sortowanie"
  if [ ! -f "$program" ] || [ ! -x "$program" ]; then
    fail "'$program' nie jest programem, który można uruchomić"
  fi
  program=$(cd "$(dirname -- "$program")" && pwd)/$(basename -- "$program")

  make_work
  [ -z "$typed" ] || printf '%s\n' "$typed" >"$work/input"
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
  # A gdb without Python, as gdb-minimal is, says so of record.py, and
  # takes the time of no other check before.
  python=$(grep -m 1 'Python scripting is not supported' "$work/gdb")
  [ -z "$python" ] ||
    fail "ten debuger (gdb) nie wykonuje skryptów w Pythonie ('$python'), a nagranie ich potrzebuje: apt-get install gdb (gdb-minimal nie ma Pythona)"
  case $status in
    0) [ -f "$work/recording.json" ] || fail "gdb zakończył pracę bez nagrania: $(tail -n 1 "$work/gdb")" ;;
    3) fail "$(cat "$work/failure")" ;;
    124 | 137) fail "gdb nie skończył nagrywania w ciągu $recording_limit s" ;;
    *) fail "gdb zakończył się błędem (status $status): $(tail -n 1 "$work/gdb")" ;;
  esac
  # What went wrong in the run, if anything, views.mjs says on standard
  # error with status 0.
  node "$tools/aids/views.mjs" "$view" "$work/recording.json" "$work/view" 2>"$work/said" ||
    fail "$(tail -n 1 "$work/said" | sed 's/^views.mjs: //')"
  said="$(counted "$(cat "$work/steps")" krok kroki kroków) programu $program${typed:+ (na wejściu: $typed)}"
  if [ "$out" = - ]; then
    cat "$work/view"
    printf '%s: %s\n' "$tool" "$said" >&2
  else
    mv "$work/view" "$out" 2>/dev/null || cp "$work/view" "$out" 2>/dev/null ||
      fail "nie można zapisać '$out' w folderze '$(dirname -- "$out")'"
    printf '%s: zapisano %s, %s\n' "$tool" "$out" "$said"
  fi
  # What went wrong in the run is the learner's to see, and no failure of
  # the tool's.
  sed "s|^views.mjs: |$tool: |" "$work/said" >&2
}

# Fails at once without node, which reads main.cpp for the recording and
# makes every view of it.
has_node() {
  command -v node >/dev/null ||
    fail "node nie jest zainstalowany, a to on czyta main.cpp i robi widoki: apt-get install nodejs"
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
  [ "$#" -ge 1 ] ||
    fail "najpierw podaj plik $kind do zapisania, potem program do nagrania albo sześć liczb do tablicy (bez nich nagrany zostanie build/default/sortowanie)"
  [[ ! $1 =~ ^[-+]?[0-9]+$ ]] || fail "najpierw podaj plik $kind do zapisania, potem liczby: '$1' to liczba, a nie nazwa pliku"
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
  [ -n "$1" ] || fail "plik do zapisania nie ma nazwy"
  [ ! -d "$1" ] || fail "'$1' jest folderem: podaj plik do zapisania"
  [[ $1 == *."$ending" ]] || fail "'$1' nie kończy się na .$ending, a $tool zapisuje tylko pliki .$ending"
  [ ! -e "$1" ] || written "$1" "$2" ||
    fail "'$1' nie jest plikiem zapisanym przez $tool, a innych plików $tool nie zastępuje: podaj nową nazwę albo najpierw usuń '$1'"
  [ -d "$folder" ] || fail "nie można zapisać '$1': nie ma folderu '$folder'"
  [ -w "$folder" ] || fail "nie można zapisać '$1': brak prawa zapisu w folderze '$folder'"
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
