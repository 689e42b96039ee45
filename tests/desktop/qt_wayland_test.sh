#!/usr/bin/env bash
# The Qt tests of what the status line paints, on Qt's Wayland platform
# (weston's headless back end): each second's text must land in the
# window's buffer as a repaint would leave it there too.
# Usage: qt_wayland_test.sh QT_TESTS GTEST_FILTER
# Exit status: the tests', 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../e2e/desktop_session.sh
source "$here/../e2e/desktop_session.sh"
# shellcheck source=SCRIPTDIR/desktop_services.sh
source "$here/desktop_services.sh"

tests=${1:?usage: $0 QT_TESTS GTEST_FILTER}
filter=${2:?usage: $0 QT_TESTS GTEST_FILTER}
DESKTOP_KEEP_DIR=${DORMIVO_E2E_KEEP:-0}
desktop_services_skip_without_tools

trap desktop_stop EXIT
trap 'exit 130' INT TERM HUP

desktop_prepare
desktop_start_wayland
[[ $QT_QPA_PLATFORM == wayland ]] || desktop_fail "Qt is not on its Wayland platform"
"$tests" --gtest_filter="$filter"
