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
