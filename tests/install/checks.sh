# Shared by the install tests (sourced): skipping when a tool is missing and
# counting failures so that one run reports them all.

# require_tools TOOL:PACKAGE...: exits 77 (the tests' "skipped") when a tool
# is not on PATH, naming the Debian package that brings it.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "${tool%%:*}" >/dev/null; then
            echo "SKIP: ${tool%%:*} is missing (Debian package ${tool#*:}; scripts/install-deps.sh --test installs it)"
            exit 77
        fi
    done
}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# lintian_clean FILE LOG: lintian on FILE (a .deb, or a .changes and every
# file it lists); any E: or W: fails, I: and P: stay in the log, and so do the
# overrides the package carries (shown with --show-overrides they would count
# as failures).
lintian_clean() {
    local status=0
    lintian --fail-on error,warning --display-info --pedantic --tag-display-limit 0 "$1" >"$2" 2>&1 ||
        status=$?
    cat "$2"
    ((status == 0)) || fail "lintian reports errors or warnings on $(basename "$1") (exit status $status)"
    if grep -q '^[EW]: ' "$2"; then fail "lintian printed errors or warnings on $(basename "$1")"; fi
}
