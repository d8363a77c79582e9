#!/usr/bin/env bash
# Makes the package of a build tree with cpack, in a folder of the test's
# own, and checks it as a user meets it.
#
#   package-test.sh CMAKE CPACK BUILD contents NM MAX_SIZE GUIDE EXPECTED
#                   PAGE SOURCE [WINDRES VERSION [XMLLINT]] -- RUN...
#       the package has its .sha256 beside it, and the checksum matches;
#       unpacked, it is one folder holding the program, GUIDE, the page
#       PAGE, byte for byte under the same file name, and SOURCE (with CRLF
#       line ends in a ZIP); the program is stripped (NM finds no symbols),
#       at most MAX_SIZE bytes (0: any size), and RUN passes when it is
#       given the program to start from that folder. GUIDE is UTF-8, with
#       CRLF line ends and a byte-order mark in a ZIP, LF ones and none in
#       a tarball; it names the package and shows the four lines of
#       EXPECTED (the program's output); in a tarball, each of its commands
#       that run ./sortowanie through iconv gives those four lines in
#       UTF-8, with standard input at end of file, and while the program
#       waits for ENTER on a standard input held open. With WINDRES,
#       resources-test.sh checks the program's resources.
#   package-test.sh CMAKE CPACK BUILD reproducible SOURCE PRESET EPOCH PROGRAM
#       a copy of SOURCE at another path, built with PRESET at another time,
#       in another time zone and under another umask, gives the very same
#       bytes: the program PROGRAM of the build tree, and the package; a
#       Windows program's header carries no time but 0 or EPOCH
#   package-test.sh CMAKE CPACK BUILD dated EPOCH
#       with SOURCE_DATE_EPOCH=EPOCH given to cpack, every entry of the
#       package carries that time
set -u
export LC_ALL=C

# shellcheck source-path=SCRIPTDIR source=../tools/common.sh
. "$(dirname "$0")/../tools/common.sh"

cmake=$1 cpack=$2 build=$3 mode=$4
shift 4

make_work

# Makes the package of build tree $1 in folder $2; sets $package to its path.
make_package() {
  "$cpack" --config "$1/CPackConfig.cmake" -B "$2" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -n 1 "$work/cpack.log")"
  local made
  mapfile -t made < <(find "$2" -maxdepth 1 -type f \( -name '*.zip' -o -name '*.tar.gz' \))
  [ "${#made[@]}" -eq 1 ] || fail "cpack made ${#made[@]} packages, expected one"
  package=${made[0]}
}

# Fails unless file $1 has the same bytes as file $2, the same file built
# from the copy, and names it ($3) and the first byte that differs.
same_bytes() {
  local first
  cmp -s "$1" "$2" && return
  first=$(cmp -l "$1" "$2" 2>/dev/null | head -n 1)
  if [ -n "$first" ]; then
    read -r at here there <<<"$first"
    fail "$3 built again from a copy at another path differs from this build's, first at byte $at" \
      "($(printf '0x%02x' "0$there") there, $(printf '0x%02x' "0$here") here)"
  fi
  fail "$3 built again from a copy at another path differs from this build's:" \
    "$(cmp "$1" "$2" 2>&1 | sed "s|$work/||g")"
}

case $mode in
  contents)
    if ! split_at_dashes "$@" || [ "${#args[@]}" -lt 6 ] || [ "${#after[@]}" -lt 1 ]; then
      fail "contents takes NM MAX_SIZE GUIDE EXPECTED PAGE SOURCE [WINDRES VERSION [XMLLINT]] -- RUN..."
    fi
    set -- "${after[@]}"
    nm=${args[0]} max_size=${args[1]} guide=${args[2]} expected=${args[3]} page=${args[4]} source=${args[5]}
    resources=("${args[@]:6}")
    make_package "$build" "$work/made"
    name=$(basename "$package")
    folder=${name%.zip}
    folder=${folder%.tar.gz}
    [ -f "$package.sha256" ] || fail "$name has no $name.sha256 beside it"
    (cd "$work/made" && sha256sum --check --status "$name.sha256") || fail "$name does not match its $name.sha256"

    mkdir "$work/unpacked"
    (cd "$work/unpacked" && "$cmake" -E tar xf "$package") || fail "$name cannot be unpacked"
    mapfile -t files < <(cd "$work/unpacked" && find . -type f | sort)
    program=$(basename "$(find "$work/unpacked/$folder" -maxdepth 1 -type f -name 'sortowanie*')")
    page_name=$(basename "$page") source_name=$(basename "$source")
    mapfile -t want < <(printf './%s/%s\n' "$folder" "$guide" "$folder" "$page_name" "$folder" "$program" "$folder" "$source_name" | sort)
    if [ -z "$program" ] || [ "${files[*]}" != "${want[*]}" ]; then
      fail "$name holds '${files[*]}', expected the program, $guide, $page_name and $source_name in $folder/"
    fi
    cmp -s "$work/unpacked/$folder/$page_name" "$page" ||
      fail "$page_name in $name is not the same as $page"
    # The source as it stands, with CRLF line ends in a ZIP, for Notepad.
    case $name in
      *.zip) sed 's/$/\r/' "$source" >"$work/source" ;;
      *) cp "$source" "$work/source" ;;
    esac
    cmp -s "$work/unpacked/$folder/$source_name" "$work/source" ||
      fail "$source_name in $name is not the source tree's $source_name$([[ $name == *.zip ]] && printf ', with CRLF line ends')"
    [ -x "$work/unpacked/$folder/$program" ] || fail "$program in $name cannot be run: it is not executable"
    "$nm" "$work/unpacked/$folder/$program" 2>&1 | grep -q 'no symbols' || fail "$program in $name is not stripped"
    size=$(wc -c <"$work/unpacked/$folder/$program")
    [ "$max_size" -eq 0 ] || [ "$size" -le "$max_size" ] ||
      fail "$program in $name is $size bytes, more than $max_size"

    text=$work/unpacked/$folder/$guide
    lines=$(wc -l <"$text")
    crlf=$(grep -c $'\r$' "$text")
    bom=$(head -c 3 "$text" | od -An -tx1 | tr -d ' ')
    case $name in
      *.zip)
        [ "$crlf" -eq "$lines" ] ||
          fail "$guide in $name has $((lines - crlf)) of its $lines lines without CRLF, which Notepad before Windows 10 runs together"
        [ "$bom" = efbbbf ] || fail "$guide in $name does not begin with the UTF-8 byte-order mark that Notepad before Windows 10 needs"
        ;;
      *)
        [ "$crlf" -eq 0 ] || fail "$guide in $name has $crlf lines ending in CRLF, expected LF alone"
        [ "$bom" != efbbbf ] || fail "$guide in $name begins with a byte-order mark, which a Linux terminal shows"
        ;;
    esac
    tr -d '\r' <"$text" | sed '1s/^\xef\xbb\xbf//' >"$work/guide"
    iconv -f UTF-8 -t UTF-8 "$work/guide" >/dev/null 2>&1 || fail "$guide in $name is not UTF-8"
    grep -qF "$name" "$work/guide" || fail "$guide in $name never names the package, $name"
    iconv -f CP852 -t UTF-8 "$expected" >"$work/utf-8" || fail "$expected is not code page 852 text"
    # Shown in the guide, a line may be indented and lose its trailing space.
    sed 's/^ *//; s/ *$//' "$work/guide" >"$work/shown"
    while IFS= read -r line; do
      grep -qxF -- "$line" "$work/shown" || fail "$guide in $name does not show the program's line '$line'"
    done < <(sed 's/ *$//' "$work/utf-8")

    if [ "${name%.tar.gz}" != "$name" ]; then
      mapfile -t commands < <(sed -n 's/^ *\(\.\/sortowanie |.*iconv.*\)$/\1/p' "$work/guide")
      [ "${#commands[@]}" -gt 0 ] || fail "$guide in $name gives no command that runs ./sortowanie through iconv"
      for command in "${commands[@]}"; do
        (cd "$work/unpacked/$folder" && timeout -k 2 "$limit" "$BASH" -c "$command" </dev/null >"$work/converted" 2>"$work/err")
        status=$?
        if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
          fail "the guide's command '$command' did not end within $limit s"
        fi
        [ "$status" -eq 0 ] || fail "the guide's command '$command' ends with status $status, expected 0"
        [ ! -s "$work/err" ] || fail "the guide's command '$command' wrote to standard error: $(head -n 1 "$work/err")"
        cmp -s "$work/utf-8" "$work/converted" ||
          fail "the guide's command '$command' does not give the program's four lines in UTF-8: $(cmp "$work/utf-8" "$work/converted" 2>&1 | sed "s|$work/||g")"
        # As the guide says, with standard input held open the four lines
        # show while the program waits, and ENTER then ends it.
        coproc guided { cd "$work/unpacked/$folder" && timeout -k 2 "$limit" "$BASH" -c "$command" 2>/dev/null; }
        # shellcheck disable=SC2154 # coproc sets guided_PID
        pid=$guided_PID
        exec {from}<&"${guided[0]}" {to}>&"${guided[1]}"
        # Waiting less than the command's own limit, so that a program that
        # writes nothing is still running, not killed, when this gives up.
        timeout "$((limit - 1))" head -n 4 <&"$from" >"$work/shown-live"
        cmp -s "$work/utf-8" "$work/shown-live" ||
          fail "the guide's command '$command' does not show the four lines in UTF-8 while the program waits for ENTER"
        if read -r -n 1 -t 1 <&"$from"; then
          fail "the guide's command '$command' shows more than the four lines before ENTER"
        elif [ "$?" -le 128 ]; then
          fail "the guide's command '$command' ends before ENTER"
        fi
        printf '\n' >&"$to"
        wait "$pid"
        status=$?
        exec {from}<&- {to}>&-
        [ "$status" -eq 0 ] || fail "the guide's command '$command' ends with status $status after ENTER, expected 0"
      done
    fi

    if [ "${#resources[@]}" -gt 0 ]; then
      "$BASH" "$(dirname "$0")/resources-test.sh" "$work/unpacked/$folder/$program" "${resources[@]}" || exit 1
    fi
    (cd "$work/unpacked/$folder" && "$@" "./$program") || exit 1
    ;;

  reproducible)
    [ "$#" -eq 4 ] || fail "reproducible takes SOURCE PRESET EPOCH PROGRAM"
    source=$1 preset=$2 epoch=$3 program=$4
    make_package "$build" "$work/here"
    first=$package

    mkdir -p "$work/elsewhere/sortowanie"
    copy=$work/elsewhere/sortowanie
    tar -C "$source" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf - ||
      fail "the source tree cannot be copied"
    umask 077
    export TZ=Asia/Tokyo SOURCE_DATE_EPOCH=$epoch
    (cd "$copy" && "$cmake" --preset "$preset" && "$cmake" --build --preset "$preset") >"$work/build.log" 2>&1 ||
      fail "the copy does not build with preset $preset: $(tail -n 1 "$work/build.log")"
    same_bytes "$build/$program" "$copy/build/$preset/$program" "build/$preset/$program"

    # The PE header's time stamp sits 8 bytes after its signature, whose
    # offset the DOS header holds at 0x3c. Two builds in the same second
    # would carry the same time; this catches the linker's stamp anyway.
    if [[ $program = *.exe ]]; then
      header=$(od -An -tu4 --endian=little -j 60 -N 4 "$build/$program" | tr -d ' ')
      stamp=$(od -An -tu4 --endian=little -j $((header + 8)) -N 4 "$build/$program" | tr -d ' ')
      [ "$stamp" -eq 0 ] || [ "$stamp" -eq "$epoch" ] ||
        fail "$program carries the time $stamp ($(date -u -d "@$stamp" '+%F %T UTC')) in its PE header," \
          "expected 0 or the packages' time, $epoch"
    fi

    make_package "$copy/build/$preset" "$work/there"
    [ "$(basename "$package")" = "$(basename "$first")" ] ||
      fail "the copy's package is $(basename "$package"), expected $(basename "$first")"
    same_bytes "$first" "$package" "$(basename "$first")"
    ;;

  dated)
    [ "$#" -eq 1 ] || fail "dated takes EPOCH"
    epoch=$1
    SOURCE_DATE_EPOCH=$epoch make_package "$build" "$work/made"
    mkdir "$work/unpacked"
    (cd "$work/unpacked" && TZ=UTC0 "$cmake" -E tar xf "$package") || fail "$(basename "$package") cannot be unpacked"
    while read -r time file; do
      [ "$time" -eq "$epoch" ] ||
        fail "with SOURCE_DATE_EPOCH=$epoch given to cpack, $file in $(basename "$package") carries" \
          "$(date -u -d "@$time" '+%F %T UTC'), expected $(date -u -d "@$epoch" '+%F %T UTC')"
    done < <(cd "$work/unpacked" && find . -type f -printf '%T@ %P\n' | sed 's/\.[0-9]* / /')
    ;;

  *) fail "unknown mode '$mode'" ;;
esac
