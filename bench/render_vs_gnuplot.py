#!/usr/bin/env python3
"""lnchain-cli's pictures as whole processes against gnuplot drawing the same.

One render of the default plots, N = 7 on -0.4 .. 1 with the library curve,
into two files of 413 x 317 and 461 x 317, as PNG, SVG and PDF, each against
gnuplot drawing the same two files (bench/gnuplot/job.gp) with its pngcairo,
svg and pdfcairo terminals. Targets, on the medians:

    render PNG <= 0.2 x gnuplot's pngcairo job
    render SVG <= 0.3 x gnuplot's svg job
    render PDF <= 0.5 x gnuplot's pdfcairo job

Beside them, without a target: `digits` and `converge --plot` to PNG (the
examples of docs/command-line.md), and bench/offscreen_app, a Qt program that only starts
its application object offscreen, when the build has it. Every command runs
in turn with the others, RUNS times (21 unless the environment says), timed
by bench/time_processes.py; the time of an empty process is the floor under
all of them.

    bench/render_vs_gnuplot.py [BUILD_DIR]    (default: build/release of this tree)

Exit status 0 whether or not the targets are met (the figures and the
verdict line say that), 1 when a command fails or a program is missing.
"""
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from time_processes import DEFAULT_RUNS, Job, JobFailed, empty_process, ms, print_table, time_alternately  # noqa: E402

GNUPLOT_JOB = os.path.join(HERE, "gnuplot")

TARGETS = [  # what, the format, the most its ratio may be
    ("render PNG / gnuplot drawing the same two PNGs (pngcairo)", "png", 0.2),
    ("render SVG / gnuplot drawing the same two SVGs (svg)", "svg", 0.3),
    ("render PDF / gnuplot drawing the same two PDFs (pdfcairo)", "pdf", 0.5),
]
TERMINALS = {"png": "pngcairo", "svg": "svg", "pdf": "pdfcairo"}


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "release"))
    runs = int(os.environ.get("RUNS", DEFAULT_RUNS))
    cli = os.path.join(build, "lnchain-cli")
    if not os.access(cli, os.X_OK):
        print(f"{cli} is not built", file=sys.stderr)
        return 1
    offscreen_app = os.path.join(build, "bench", "offscreen_app")
    gnuplot = shutil.which("gnuplot")

    # Labels with the full stop whatever the session's language, for all alike.
    env = dict(os.environ, LC_ALL="C.UTF-8")
    out = tempfile.mkdtemp(prefix="render_vs_gnuplot.")
    try:
        render = {kind: Job(f"lnchain-cli render --links 7 ... --library, {kind.upper()}",
                            [cli, "render", "--links", "7", "--from", "-0.4", "--to", "1", "--library",
                             "--function-out", f"{out}/f.{kind}", "--error-out", f"{out}/e.{kind}"], env=env)
                  for kind in TERMINALS}
        plot = {kind: Job(f"gnuplot bench/gnuplot/job.gp, {terminal}",
                          [gnuplot, "-e", f"LEFT='{out}/l.{kind}'; RIGHT='{out}/r.{kind}'; KIND='{kind}'", "job.gp"],
                          cwd=GNUPLOT_JOB, env=env)
                for kind, terminal in TERMINALS.items()} if gnuplot else {}
        context = [
            Job("lnchain-cli digits --links 2..7 --from -0.9 --to 3, PNG",
                [cli, "digits", "--links", "2..7", "--from", "-0.9", "--to", "3", "--out", f"{out}/d.png"], env=env),
            Job("lnchain-cli converge --at 1 --max-links 24 --plot, PNG",
                [cli, "converge", "--at", "1", "--max-links", "24", "--plot", f"{out}/c.png"], env=env),
        ]
        if os.access(offscreen_app, os.X_OK):
            context.append(Job("bench/offscreen_app (Qt that only starts)", [offscreen_app], env=env))
        floor = empty_process(env)
        # Ours and gnuplot's of one format side by side in the turns.
        jobs = [job for kind in TERMINALS for job in (render[kind], plot.get(kind)) if job] + context
        time_alternately(jobs + [floor], runs)
    except (JobFailed, OSError, ValueError) as error:
        print(error, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(out, ignore_errors=True)

    print(f"Pictures as whole processes: wall time in ms, {runs} alternating runs each "
          "(perf_counter around subprocess.run, no shell)")
    print_table(jobs, floor)
    print()
    if not gnuplot:
        print("gnuplot is not installed (Debian: gnuplot-nox): the targets are not measured")
    missed = []
    for label, kind, most in TARGETS:
        ours = render[kind]
        if kind in plot:
            ratio = ours.median / plot[kind].median
            verdict = "met" if ratio <= most else "not met"
            shown = f"{ratio:.2f} x"
        else:
            verdict, shown = "not measured", "-"
        if verdict != "met":
            missed.append(label.split(" /")[0])
        print(f"  {label:60} {shown:>7}   target <= {most:.2f} x   {verdict}")
    for job in context:
        if "png" in plot:
            print(f"  {'for context: ' + job.name.split(',')[0] + ' / gnuplot PNG':60} "
                  f"{job.median / plot['png'].median:>5.2f} x   (no target)")
    print(f"  the empty process's {ms(floor.median)} ms is in every figure above")
    # The verdict line scripts/bench.sh gathers; it does not set the exit status.
    print("ALL TARGETS MET" if not missed else "TARGETS MISSED: " + " | ".join(missed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
