#!/usr/bin/env bash
# Reads the resources of the Windows executable back with windres and checks
# what Windows takes from them.
#
#   resources-test.sh FILE WINDRES VERSION [XMLLINT]
#       the version resource gives VERSION as FILEVERSION and PRODUCTVERSION
#       (padded with zeros to four numbers) and in its one string table,
#       041504B0 (Polish, UTF-16), with the Polish FileDescription; the
#       manifest, resource 1 of type 24, asks for no elevation, names the
#       Windows 7 to 11 ids and sets no code page; with XMLLINT, it is
#       well-formed XML, without which Windows refuses to start the program
set -u
export LC_ALL=C

# shellcheck source-path=SCRIPTDIR source=../tools/common.sh
. "$(dirname "$0")/../tools/common.sh"

[ "$#" -ge 3 ] || fail "resources-test.sh takes FILE WINDRES VERSION [XMLLINT]"
file=$1 windres=$2 version=$3 xmllint=${4-}

make_work

"$windres" -i "$file" -O rc >"$work/rc" 2>"$work/err" ||
  fail "windres cannot read the resources of $file: $(tail -n 1 "$work/err")"

# One resource as windres prints it, from its first line to its END.
resource() {
  awk -v head="$1" 'index($0, head) == 1 { found = 1 } found { print } found && /^END$/ { exit }' "$work/rc"
}

info=$(resource '1 VERSIONINFO')
[ -n "$info" ] || fail "$file has no version resource (VERSIONINFO 1)"

IFS=. read -ra parts <<<"$version"
while [ "${#parts[@]}" -lt 4 ]; do parts+=(0); done
numbers="${parts[0]}, ${parts[1]}, ${parts[2]}, ${parts[3]}"
for field in FILEVERSION PRODUCTVERSION; do
  found=$(sed -n "s/^ *$field //p" <<<"$info")
  [ "$found" = "$numbers" ] || fail "$field of $file is '$found', expected '$numbers' for version $version"
done

blocks=$(sed -n 's/^ *BLOCK "\(.*\)"$/\1/p' <<<"$info" | tr '\n' ' ')
[ "$blocks" = "StringFileInfo 041504B0 VarFileInfo " ] ||
  fail "the version resource of $file has the blocks '$blocks', expected one string table, 041504B0, and VarFileInfo"

# Each value as text: windres prints a string beyond Latin-1 as L"..." with
# a \xHHHH escape for each such letter, the others as "...", numbers bare.
declare -A values
while IFS= read -r line; do
  name=${line#*VALUE \"}
  name=${name%%\"*}
  value=${line#*VALUE \""$name"\", }
  case $value in
    L\"*\")
      value=${value:2:-1}
      value=$(LC_ALL=C.UTF-8 && printf '%b' "${value//\\x/\\u}")
      ;;
    \"*\") value=${value:1:-1} ;;
  esac
  values[$name]=$value
done < <(grep '^ *VALUE "' <<<"$info")

#        name               value
wanted=("FileDescription    Sortowanie bąbelkowe"
  "FileVersion        $version"
  "ProductVersion     $version"
  "ProductName        sortowanie"
  "InternalName       sortowanie"
  "OriginalFilename   sortowanie.exe"
  "Translation        0x415, 1200")
for row in "${wanted[@]}"; do
  read -r name value <<<"$row"
  [ "${values[$name]+set}" ] || fail "the version resource of $file has no $name"
  [ "${values[$name]}" = "$value" ] || fail "$name of $file is '${values[$name]}', expected '$value'"
done

# windres prints the manifest as strings, a line of the file to each, with
# "" for a quote and C escapes such as \n.
manifest_rc=$(resource '1 24 ')
[ -n "$manifest_rc" ] || fail "$file has no manifest (resource 1 of type 24, RT_MANIFEST)"
manifest=$(sed '1,/^BEGIN$/d; /^END$/d' <<<"$manifest_rc")
if grep -qv '^ *".*"$' <<<"$manifest"; then
  fail "windres does not print the manifest of $file as text"
fi
manifest=$(printf '%b' "$(sed 's/^ *"//; s/"$//; s/""/"/g' <<<"$manifest")")

grep -Eq '<requestedExecutionLevel[^>]*[[:space:]]level="asInvoker"' <<<"$manifest" ||
  fail "the manifest of $file does not ask to run as the invoking user (requestedExecutionLevel level=\"asInvoker\")"
#    Windows     supportedOS Id
ids=("10 and 11 | 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"
  "8.1       | 1f676c76-80e1-4239-95bb-83d0f6d0da78"
  "8         | 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38"
  "7         | 35138b9a-5d96-4fbd-8e2d-a2440225f93a")
for row in "${ids[@]}"; do
  read -r windows <<<"${row%|*}"
  id=${row#*| }
  grep -Eq "<supportedOS[[:space:]]+Id=\"\\{$id\\}\"" <<<"$manifest" ||
    fail "the manifest of $file does not name Windows $windows (supportedOS {$id})"
done
if grep -qi 'codepage' <<<"$manifest"; then
  fail "the manifest of $file sets a code page, which would change what the console shows"
fi

if [ -n "$xmllint" ]; then
  "$xmllint" --noout - <<<"$manifest" 2>"$work/err" ||
    fail "the manifest of $file is not well-formed XML: $(head -n 1 "$work/err")"
fi
