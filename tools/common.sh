# shellcheck shell=bash
# Sourced by tools/record.sh and by the tests' scripts, which share these.
# Sourcing it runs no command, so that a tool started without any other
# program on PATH still says what it lacks.
#
#   $limit                  the time limit, in seconds, of every run of the
#                           program on its own
#   $recording_limit        the time limit, in seconds, of gdb
#   fail MESSAGE...         prints one line, $fail_prefix, then $condition
#                           and ": " when it is set, then MESSAGE; and exits
#                           with status 1
#   make_work               makes the folder $work for the script's files,
#                           removed when the script exits, or fails with
#                           $no_work
#   split_at_dashes ARG...  puts the ARGs before the first "--" in the
#                           array $args and those after it in $after; its
#                           status is 1 when there is no "--"

# shellcheck disable=SC2034 # read by the scripts that source this
limit=5
# A recording stops a sort that never ends after 1,000 statements by
# itself, but stepping through a sanitizer's build takes seconds, and many
# times that on a busy machine.
# shellcheck disable=SC2034 # read by the scripts that source this
recording_limit=60
# A test's failure starts so; a tool puts its own name in its place, and
# its own words for a temporary folder it cannot make.
fail_prefix='FAIL: '
no_work='cannot make a temporary folder'
condition=

fail() {
  printf '%s%s%s\n' "$fail_prefix" "${condition:+$condition: }" "$*" >&2
  exit 1
}

make_work() {
  work=$(mktemp -d) || fail "$no_work"
  trap 'rm -rf "$work"' EXIT
}

# shellcheck disable=SC2034 # $args and $after are the caller's
split_at_dashes() {
  args=()
  after=()
  while [ "$#" -gt 0 ] && [ "$1" != -- ]; do
    args+=("$1")
    shift
  done
  [ "$#" -gt 0 ] || return 1
  shift
  after=("$@")
}
