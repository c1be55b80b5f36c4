#!/usr/bin/env python3
"""Wall time of whole processes, precise to well under a millisecond.

Each run is one subprocess.run() of the command's own argument list, between
two readings of time.perf_counter(): no shell and no other process in the
timed interval, only the fork and exec that any caller pays (the time of an
empty process, /bin/true, measured alongside, shows how much that is). The
commands take turns run by run, the order turned by one each round, so that
a machine that gets busier or quieter during the run weighs on all of them
alike; each is run once untimed first, for the file cache.

As a module (bench/render_vs_gnuplot.py uses it):

    jobs = [Job("ours", ["lnchain-cli", ...]), Job("gnuplot", ["gnuplot", ...], cwd=...)]
    time_alternately(jobs + [empty_process()], runs=21)
    print(jobs[0].median, jobs[0].least, jobs[0].most)

From the command line, each command one argument, split as the shell would
split it but run without one:

    bench/time_processes.py [--runs 21] 'build/release/lnchain-cli render ...' 'gnuplot ...'
"""
import argparse
import shlex
import statistics
import subprocess
import sys
import time
from dataclasses import dataclass, field

# Below this a median says little about a shared machine.
MIN_RUNS = 15
DEFAULT_RUNS = 21
EMPTY_PROCESS = "/bin/true"


class JobFailed(RuntimeError):
    pass


@dataclass
class Job:
    name: str
    argv: list
    cwd: str | None = None
    env: dict | None = None
    times: list = field(default_factory=list)  # seconds, one a timed run

    def run_once(self):
        """One run; its wall time in seconds."""
        start = time.perf_counter()
        status = subprocess.run(self.argv, cwd=self.cwd, env=self.env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        elapsed = time.perf_counter() - start
        if status != 0:
            # Once more, untimed, to show what it said.
            again = subprocess.run(self.argv, cwd=self.cwd, env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            raise JobFailed(f"{self.name} failed (exit status {status}): {shlex.join(self.argv)}\n"
                            f"{again.stderr.strip()}")
        return elapsed

    @property
    def median(self):
        return statistics.median(self.times)

    @property
    def least(self):
        return min(self.times)

    @property
    def most(self):
        return max(self.times)


def empty_process(env=None):
    return Job("an empty process (" + EMPTY_PROCESS + ")", [EMPTY_PROCESS], env=env)


def time_alternately(jobs, runs=DEFAULT_RUNS):
    """Runs every job `runs` times, in turns, and keeps the times in job.times."""
    if runs < MIN_RUNS:
        raise ValueError(f"{runs} runs: at least {MIN_RUNS} are needed for a median worth reading")
    for job in jobs:
        job.run_once()
        job.times = []
    for round_ in range(runs):
        turn = round_ % len(jobs)
        for job in jobs[turn:] + jobs[:turn]:
            job.times.append(job.run_once())


def ms(seconds):
    return f"{seconds * 1000:.2f}"


def print_table(jobs, floor, out=sys.stdout):
    """Median, least and most of each job in milliseconds, and the median less
    the empty process's: what the program itself took."""
    width = max(len(job.name) for job in jobs + [floor])
    print(f"  {'':{width}}  {'median':>8}  {'min':>8}  {'max':>8}  {'median - empty':>14}", file=out)
    for job in [floor] + jobs:
        above = "" if job is floor else ms(job.median - floor.median)
        print(f"  {job.name:{width}}  {ms(job.median):>8}  {ms(job.least):>8}  {ms(job.most):>8}  {above:>14}",
              file=out)


def main():
    parser = argparse.ArgumentParser(description="Times whole processes, alternating them run by run.")
    parser.add_argument("--runs", type=int, default=DEFAULT_RUNS, help=f"timed runs of each (at least {MIN_RUNS})")
    parser.add_argument("commands", nargs="+", help="one command a word, e.g. 'gnuplot job.gp'")
    args = parser.parse_args()
    if args.runs < MIN_RUNS:
        parser.error(f"--runs: at least {MIN_RUNS}")
    jobs = [Job(command, shlex.split(command)) for command in args.commands]
    floor = empty_process()
    try:
        time_alternately(jobs + [floor], args.runs)
    except (JobFailed, OSError) as error:
        print(error, file=sys.stderr)
        return 1
    print(f"Wall time in ms, {args.runs} alternating runs each (perf_counter around subprocess.run, no shell)")
    print_table(jobs, floor)
    return 0


if __name__ == "__main__":
    sys.exit(main())
