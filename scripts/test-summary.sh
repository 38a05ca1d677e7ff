#!/usr/bin/env bash
# test-summary.sh RESULTS FOLDER...: sums the ctest results (JUnit files named
# RESULTS, one per build folder) of every stage of `make test`. Names each
# failed test and each folder that has no results (its stage stopped before
# its tests ran), then ends with the one line "N passed, N failed". The exit
# status is 0 only when nothing failed and every folder has its results.
#
# A test passed when ctest ran it and it succeeded. It failed when it ran and
# did not succeed (a crash and a timeout included), or when ctest could not
# run it at all (no executable, a failed fixture). Tests skipped on purpose
# (a skip return code or expression) and disabled ones count as neither.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: test-summary.sh RESULTS FOLDER..." >&2; exit 2; }
results=$1
shift

passed=0 failed=0 missing=0
for folder in "$@"; do
  file=$folder/$results
  if [ ! -s "$file" ]; then
    echo "$folder: no test results (its stage stopped before its tests ran)"
    missing=$((missing + 1))
    continue
  fi
  # One testcase element per test: its opening line holds name and status;
  # a test that was not run has a <skipped message="..."> line next. Prints
  # the failed tests' names, then the two counts as its last line.
  report=$(awk -v folder="$folder" '
    /<testcase / {
      if (pending != "") { print folder ": FAILED " pending; failed++; pending = "" }
      name = $0; sub(/.*<testcase name="/, "", name); sub(/".*/, "", name)
      if ($0 ~ /status="run"/) passed++
      else if ($0 ~ /status="fail"/) { print folder ": FAILED " name; failed++ }
      else if ($0 ~ /status="notrun"/) pending = name
      next
    }
    pending != "" && /<skipped message="SKIP_/ { pending = ""; next }
    pending != "" && /<skipped / { print folder ": NOT RUN " pending; failed++; pending = ""; next }
    END {
      if (pending != "") { print folder ": NOT RUN " pending; failed++ }
      print passed + 0, failed + 0
    }' "$file")
  [ "$report" = "${report%$'\n'*}" ] || printf '%s\n' "${report%$'\n'*}"
  read -r stage_passed stage_failed <<<"${report##*$'\n'}"
  passed=$((passed + stage_passed))
  failed=$((failed + stage_failed))
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$missing" -eq 0 ]
