#!/usr/bin/env bash
# Checks that files stay small enough to mail:
#
#   size-test.sh FILE=LIMIT...
#
# each FILE is at most LIMIT bytes. A failure is one line, "FAIL: " and
# its cause.
set -u
for given in "$@"; do
  file=${given%=*} limit=${given##*=}
  size=$(wc -c <"$file") || {
    echo "FAIL: there is no file $file"
    exit 1
  }
  [ "$size" -le "$limit" ] || {
    echo "FAIL: ${file##*/} is $size bytes, over $limit"
    exit 1
  }
done
