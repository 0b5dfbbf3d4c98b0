# Sourced by the scripts that run the sanitizer build's tests: what the sanitizers
# report and which of Qt's own leaks they pass over.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
