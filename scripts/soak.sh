#!/usr/bin/env bash
# Long runs that the test command keeps short. Figures of one run go to
# docs/soak.md.
#  1. The schedule simulation: SOAK_SCHEDULES random schedules (default
#     100000) from SOAK_SEED (default: from the clock); a failure names the
#     seed of its schedule, which reruns alone with
#       DORMIVO_SIM_SEED=<seed> DORMIVO_SIM_SCHEDULES=1 build/debug/tests/dormivo_tests \
#           --gtest_filter='ScheduleSimulation.*'
#  2. Every fuzz target for SOAK_FUZZ_RUNS executions (default 10000000),
#     or SOAK_FUZZ_SECONDS each if that is set and ends first.
#  3. SOAK_KILLS kills of the program during its exit save (default 1000),
#     see scripts/soak_exit_kills.sh; SOAK_PROGRAM is the program killed
#     (default build/debug/src/dormivo).
#  4. The Debian packages as a packager builds them, in full: the tests inside
#     the build and a second build of the same commit giving the same bytes
#     (tests/install/check_debian_source_package.sh with DORMIVO_PACKAGE_FULL=1;
#     the test command builds them once, without the tests inside).
# SOAK_PARTS picks some of them ("schedules fuzz kills package", the default).
set -euo pipefail
cd "$(dirname "$0")/.."
parts=${SOAK_PARTS:-schedules fuzz kills package}
echo "soak: $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, parts: $parts"
if [[ $parts == *schedules* || $parts == *kills* || $parts == *package* ]]; then
    cmake --preset debug >/dev/null
    cmake --build --preset debug --target dormivo_tests dormivo
fi
if [[ $parts == *schedules* ]]; then
    seed="${SOAK_SEED:-$(date +%s)}"
    echo "schedule simulation: ${SOAK_SCHEDULES:-100000} schedules from seed $seed"
    DORMIVO_SIM_SEED="$seed" DORMIVO_SIM_SCHEDULES="${SOAK_SCHEDULES:-100000}" \
        build/debug/tests/dormivo_tests --gtest_filter='ScheduleSimulation.*'
fi
if [[ $parts == *fuzz* ]]; then
    # Hours of fuzzing share the machine: a slow input is a finding only when
    # it is slow on its own, which a rerun of the artifact shows.
    FUZZ_TIMEOUT=${FUZZ_TIMEOUT:-60} FUZZ_RUNS=${SOAK_FUZZ_RUNS:-10000000} bash fuzz/run.sh ${SOAK_FUZZ_SECONDS:+"$SOAK_FUZZ_SECONDS"}
fi
if [[ $parts == *kills* ]]; then
    bash scripts/soak_exit_kills.sh "${SOAK_PROGRAM:-build/debug/src/dormivo}" "${SOAK_KILLS:-1000}"
fi
if [[ $parts == *package* ]]; then
    cmake --build --preset debug # all of it: cpack installs what the package holds
    DORMIVO_PACKAGE_FULL=1 bash tests/install/check_debian_source_package.sh \
        "$PWD" "$PWD/build/debug/tests/install/source-package-full" cpack "$PWD/build/debug"
fi
echo "soak: done $(date -u '+%Y-%m-%d %H:%M UTC')"
