#!/bin/sh
# Runs a test program; runs it once more only when every case passed and the
# process then failed because LeakSanitizer's own stop-the-world tracer crashed
# at exit ("Tracer caught signal 11"): a fault of the sanitizer runtime, not a
# leak and not a failed case (its known cause, the tracking of loaded
# libraries' thread-local blocks, is switched off in the tests' ASAN_OPTIONS).
# The second run checks leaks again, so a real leak still fails the entry.
wyjscie=$(mktemp) || exit 1
"$@" >"$wyjscie" 2>&1
kod=$?
cat "$wyjscie"
if [ "$kod" -ne 0 ] && grep -q '^Tracer caught signal' "$wyjscie" &&
   grep -q 'LeakSanitizer has encountered a fatal error' "$wyjscie" &&
   grep -q '^\[  PASSED  \]' "$wyjscie" && ! grep -q '^\[  FAILED  \]' "$wyjscie"; then
  echo "Sprawdzanie wycieków przerwała awaria samego LeakSanitizera; program uruchomiono ponownie."
  rm -f "$wyjscie"
  exec "$@"
fi
rm -f "$wyjscie"
exit "$kod"
