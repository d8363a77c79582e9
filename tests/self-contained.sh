#!/usr/bin/env bash
# Checks that an executable needs no shared library besides the operating
# system's own.
#
#   self-contained.sh elf FILE           ldd finds no shared library at all
#   self-contained.sh pe FILE OBJDUMP    a PE32+ x86-64 console program that
#                                        imports system DLLs only
set -u
export LC_ALL=C

# shellcheck source-path=SCRIPTDIR source=../tools/common.sh
. "$(dirname "$0")/../tools/common.sh"

kind=$1 file=$2
case $kind in
  elf)
    out=$(ldd "$file" 2>&1)
    grep -q 'not a dynamic executable' <<<"$out" || fail "$file is linked dynamically: $out"
    ;;
  pe)
    out=$("$3" -p "$file") || fail "$3 cannot read $file"
    grep -q 'file format pei-x86-64' <<<"$out" || fail "$file is not a PE32+ x86-64 file"
    grep -qE '^Subsystem[[:space:]]+0+3[[:space:]]+\(Windows CUI\)' <<<"$out" ||
      fail "$file is not a console program"
    dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$out")
    [ -n "$dlls" ] || fail "$file imports no DLL at all, so its import table was not read"
    # KERNEL32 and the C runtime, either the old msvcrt or the UCRT, whose
    # api-ms-win-* names forward to it.
    others=$(grep -viE '^(kernel32|msvcrt|ucrtbase|api-ms-win-.*)\.dll$' <<<"$dlls")
    [ -z "$others" ] || fail "$file needs DLLs that Windows does not have: $others"
    ;;
  *) fail "unknown kind '$kind'" ;;
esac
