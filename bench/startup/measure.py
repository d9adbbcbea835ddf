#!/usr/bin/env python3
"""Starts each program in turn (alternating, RUNS times) and reports its start-up cost.

ready:    milliseconds from process start to a flat CPU after the window first paints: the
          first moment at or after the first paint (reported by QUORVANE_READY_PROBE) from which
          the process's threads together use less than 3 ms of CPU in the next 300 ms.
resident: VmRSS one second after ready (settled), and VmHWM (the peak so far), in MB.

usage: measure.py RUNS NAME=COMMAND [NAME=COMMAND ...]   (COMMAND split on spaces)
"""
import glob
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

FLAT_WINDOW_MS = 300
FLAT_CPU_NS = 3_000_000
SETTLE_MS = 1000


def cpu_ns(pid):
    total = 0
    for stat in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(stat) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total


def memory_mb(pid):
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                values[key] = int(rest.split()[0]) / 1024
    return values["VmRSS"], values["VmHWM"]


def flat_from(samples, painted):
    """The first sample time at or after painted that starts a flat window, or None."""
    j = 0
    for i, (t, c) in enumerate(samples):
        if t < painted:
            continue
        j = max(j, i)
        while j < len(samples) and samples[j][0] < t + FLAT_WINDOW_MS:
            j += 1
        if j == len(samples):
            return None
        if samples[j][1] - c < FLAT_CPU_NS:
            return t
    return None


def run_once(command):
    fd, probe = tempfile.mkstemp(prefix="ready-probe-")
    os.close(fd)
    os.unlink(probe)
    env = dict(os.environ, QUORVANE_READY_PROBE=probe)
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    samples, painted, ready = [], None, None
    try:
        while time.monotonic() - start < 60:
            now = (time.monotonic() - start) * 1000
            samples.append((now, cpu_ns(process.pid)))
            if painted is None and os.path.exists(probe):
                with open(probe) as f:
                    words = f.read().split()
                if len(words) >= 4:
                    painted = float(words[1]) - start * 1000
            if painted is not None:
                ready = flat_from(samples, painted)
                if ready is not None:
                    break
            if process.poll() is not None:
                raise RuntimeError(f"{command[0]} ended early")
            time.sleep(0.005)
        if ready is None:
            raise RuntimeError(f"{command[0]} never settled")
        while (time.monotonic() - start) * 1000 < ready + SETTLE_MS:
            time.sleep(0.02)
        rss, hwm = memory_mb(process.pid)
    finally:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        if os.path.exists(probe):
            os.unlink(probe)
    return ready, painted, rss, hwm


def main():
    runs = int(sys.argv[1])
    programs = [arg.split("=", 1) for arg in sys.argv[2:]]
    results = {name: [] for name, _ in programs}
    for name, command in programs:  # one warm-up each: caches and files settle
        run_once(command.split())
    for _ in range(runs):
        for name, command in programs:
            results[name].append(run_once(command.split()))
    floor = None
    print(f"{'program':<12} {'ready ms':>9} {'painted ms':>11} {'VmRSS MB':>9} {'VmHWM MB':>9}"
          f" {'peak-settled':>13} {'ready/bare':>11} {'RSS/bare':>9}")
    for name, _ in programs:
        rows = results[name]
        ready = statistics.median(r[0] for r in rows)
        painted = statistics.median(r[1] for r in rows)
        rss = statistics.median(r[2] for r in rows)
        hwm = statistics.median(r[3] for r in rows)
        if floor is None:
            floor = (ready, rss)
        print(f"{name:<12} {ready:9.0f} {painted:11.0f} {rss:9.1f} {hwm:9.1f} {hwm - rss:13.1f}"
              f" {ready / floor[0]:11.2f} {rss / floor[1]:9.2f}")
    print("ready per run:", {name: [round(r[0]) for r in results[name]] for name, _ in programs})


if __name__ == "__main__":
    main()
