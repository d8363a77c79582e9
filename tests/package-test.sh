#!/usr/bin/env bash
# Makes the package of a build tree with cpack, in a folder of the test's
# own, and checks it as a user meets it.
#
#   package-test.sh CMAKE CPACK BUILD contents NM MAX_SIZE -- RUN...
#       the package has its .sha256 beside it, and the checksum matches;
#       unpacked, it is one folder holding the program and README.md; the
#       program is stripped (NM finds no symbols), at most MAX_SIZE bytes
#       (0: any size), and RUN passes when it is given the program to start
#       from that folder
#   package-test.sh CMAKE CPACK BUILD reproducible SOURCE PRESET EPOCH
#       a copy of SOURCE at another path, built with PRESET at another time,
#       in another time zone and under another umask, gives a package of the
#       very same bytes
set -u
export LC_ALL=C

fail() {
  printf 'FAIL: %s\n' "$*" >&2
  exit 1
}

cmake=$1 cpack=$2 build=$3 mode=$4
shift 4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Makes the package of build tree $1 in folder $2; sets $package to its path.
make_package() {
  "$cpack" --config "$1/CPackConfig.cmake" -B "$2" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -n 1 "$work/cpack.log")"
  local made
  mapfile -t made < <(find "$2" -maxdepth 1 -type f \( -name '*.zip' -o -name '*.tar.gz' \))
  [ "${#made[@]}" -eq 1 ] || fail "cpack made ${#made[@]} packages, expected one"
  package=${made[0]}
}

case $mode in
  contents)
    if [ "$#" -lt 4 ] || [ "$3" != -- ]; then fail "contents takes NM MAX_SIZE -- RUN..."; fi
    nm=$1 max_size=$2
    shift 3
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
    want="./$folder/README.md ./$folder/$program"
    if [ -z "$program" ] || [ "${files[*]}" != "$want" ]; then
      fail "$name holds '${files[*]}', expected the program and README.md in $folder/"
    fi
    [ -x "$work/unpacked/$folder/$program" ] || fail "$program in $name cannot be run: it is not executable"
    "$nm" "$work/unpacked/$folder/$program" 2>&1 | grep -q 'no symbols' || fail "$program in $name is not stripped"
    size=$(wc -c <"$work/unpacked/$folder/$program")
    [ "$max_size" -eq 0 ] || [ "$size" -le "$max_size" ] ||
      fail "$program in $name is $size bytes, more than $max_size"

    (cd "$work/unpacked/$folder" && "$@" "./$program") || exit 1
    ;;

  reproducible)
    [ "$#" -eq 3 ] || fail "reproducible takes SOURCE PRESET EPOCH"
    source=$1 preset=$2 epoch=$3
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
    make_package "$copy/build/$preset" "$work/there"
    [ "$(basename "$package")" = "$(basename "$first")" ] ||
      fail "the copy's package is $(basename "$package"), expected $(basename "$first")"
    cmp -s "$first" "$package" ||
      fail "$(basename "$first") built again from a copy at another path differs: $(cmp "$first" "$package" 2>&1 | sed "s|$work/||g")"
    ;;

  *) fail "unknown mode '$mode'" ;;
esac
