#!/usr/bin/env bash
# Fails when the shipped program holds code only tests use: the headless backend and its test
# API, the idle questions and their busy text, the idle listener and the screen of a test's own.
# Usage: check-shipped-symbols.sh PROGRAM
set -euo pipefail
program=${1:?usage: check-shipped-symbols.sh PROGRAM}
symbols=$(nm -C "$program")
[ -n "$symbols" ] || { echo "check-shipped-symbols: nm found no symbols in $program"; exit 1; }
# The program must still hold the seam itself, or the check would pass on a stripped file.
grep -q 'BPrivate::IdleSeam::Activity' <<<"$symbols" ||
    { echo "check-shipped-symbols: $program lacks the idle seam; is it stripped?"; exit 1; }
pattern='Headless|IdleTracker|::IsIdle\(|::AllIdle\(|IdleSeam::Install|SetFrameProvider|SetScreenFrameProvider|WaitForIdle|Inject(Mouse|Key)'
if found=$(grep -E "$pattern" <<<"$symbols"); then
    echo "check-shipped-symbols: $program holds test code:"
    echo "$found" | head -20
    exit 1
fi
echo "check-shipped-symbols: $program holds no test code"
