#!/usr/bin/env bash
# Long runs that ctest keeps short. The schedule simulation: SOAK_SCHEDULES
# random schedules (default 100000) from SOAK_SEED (default: from the clock);
# a failure names the seed of its schedule, which reruns alone with
#   DORMIVO_SIM_SEED=<seed> DORMIVO_SIM_SCHEDULES=1 build/debug/tests/dormivo_tests \
#       --gtest_filter='ScheduleSimulation.*'
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset debug >/dev/null
cmake --build --preset debug --target dormivo_tests
seed="${SOAK_SEED:-$(date +%s)}"
echo "schedule simulation: ${SOAK_SCHEDULES:-100000} schedules from seed $seed"
DORMIVO_SIM_SEED="$seed" DORMIVO_SIM_SCHEDULES="${SOAK_SCHEDULES:-100000}" \
    build/debug/tests/dormivo_tests --gtest_filter='ScheduleSimulation.*'
