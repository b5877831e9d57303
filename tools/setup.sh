#!/usr/bin/env bash
# Installs the Debian packages the program needs (only what is missing), and with --tests also what
# the tests, benchmarks and real-window smoke runs need; configures a build tree. Sourced by run.sh
# (the program only) and test.sh (everything).
set -euo pipefail

QV_PACKAGES=(g++ cmake ninja-build pkg-config
    qt6-base-dev libfluidsynth-dev fluid-soundfont-gm timgm6mb-soundfont
    librtmidi-dev libasound2-dev fonts-dejavu-core fonts-dejavu-extra)
QV_TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth midicsv xdotool imagemagick libx11-dev)

qv_sudo() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The package manager's locks. Another installer, or the system's own updates at boot, may hold them.
QV_APT_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
    /var/cache/apt/archives/lock)

# qv_apt_holder: prints "process PID (NAME)" for a process holding one of those locks; false when none
# does. Read from /proc/locks, which needs no privileges.
qv_apt_holder() {
    local f id pid
    [ -r /proc/locks ] || return 1
    for f in "${QV_APT_LOCKS[@]}"; do
        id=$(stat -L -c '%Hd %Ld %i' "$f" 2>/dev/null) || continue
        # shellcheck disable=SC2086
        id=$(printf '%02x:%02x:%s' $id)
        pid=$(awk -v id="$id" '$2 != "->" && $6 == id { print $5; exit }' /proc/locks)
        if [ -n "$pid" ]; then
            echo "process $pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo unknown))"
            return 0
        fi
    done
    return 1
}

# qv_apt ARGS...: apt-get ARGS once the package manager is free. A busy package manager is waited for
# (said once), up to QV_APT_WAIT seconds (600 unless set) in all; apt-get itself waits for dpkg's lock
# within what is left, but not for the package lists' lock of "update", so that one is watched here.
# When the wait runs out, one line says so and the result is apt-get's 100.
qv_apt() {
    local limit=${QV_APT_WAIT:-600} start=$SECONDS holder told=0 rc
    while :; do
        while holder=$(qv_apt_holder); do
            if [ $((SECONDS - start)) -ge "$limit" ]; then
                echo "setup: the package manager is still busy after ${limit} s (held by $holder);" \
                    "nothing was installed. Run this again once it has finished." >&2
                return 100
            fi
            if [ "$told" -eq 0 ]; then
                echo "Waiting for the package manager (held by $holder; up to ${limit} s)..."
                told=1
            fi
            sleep 1
        done
        rc=0
        qv_sudo env DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout=$((limit - (SECONDS - start))) "$@" </dev/null || rc=$?
        # Failed on a lock taken between the look above and apt-get's own try: that one is waited for too.
        qv_apt_holder >/dev/null && [ "$rc" -ne 0 ] || return "$rc"
    done
}

# qv_install_missing [--tests]: the program's packages, with --tests also the test packages.
qv_install_missing() {
    local wanted=("${QV_PACKAGES[@]}") missing=()
    if [ "${1:-}" = --tests ]; then wanted+=("${QV_TEST_PACKAGES[@]}"); fi
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        qv_apt update -qq
        qv_apt install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# qv_configure DIR [cmake args...]: configures DIR once; later calls reuse it (Ninja re-runs cmake when
# needed) unless a -DNAME=VALUE given here differs from DIR's cache, e.g. a tree configured with the
# tests that run.sh now wants without them.
qv_configure() {
    local dir=$1; shift
    if [ -f "$dir/build.ninja" ] && [ -f "$dir/CMakeCache.txt" ]; then
        local a name value have stale=0
        for a in "$@"; do
            [[ $a == -D*=* ]] || continue
            name=${a#-D}; value=${name#*=}; name=${name%%=*}; name=${name%%:*}
            have=$(sed -n "s/^$name:[A-Z]*=//p" "$dir/CMakeCache.txt")
            [ "$have" = "$value" ] || stale=1
        done
        [ "$stale" -eq 0 ] && return 0
    fi
    cmake -S . -B "$dir" -G Ninja "$@"
}
