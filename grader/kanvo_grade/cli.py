"""cli.py: the kanvo-grade command line: reference, one, report, and run,
which is the three of them on one machine with the submissions graded in
parallel."""
import argparse
import os
import sys
from concurrent.futures import ProcessPoolExecutor

from . import grade, grading_file, names, reference, report, sandbox as sandbox_mod, sessions, toolchain
from .build import SubmissionError
from .limits import Limits

EXIT_USAGE = 2
EXIT_FAILED = 1


def _limit_options(parser):
    group = parser.add_argument_group("limits of each run")
    group.add_argument("--cpu", type=float, default=Limits.cpu, help="CPU seconds (default %(default)s)")
    group.add_argument("--wall", type=float, default=Limits.wall, help="wall seconds (default %(default)s)")
    group.add_argument("--memory", type=int, default=Limits.memory, help="MiB of memory (default %(default)s)")
    group.add_argument("--grace", type=float, default=Limits.grace,
                       help="seconds between SIGTERM and SIGKILL (default %(default)s)")


def _sandbox_options(parser):
    group = parser.add_argument_group("sandbox")
    group.add_argument("--bwrap", default="bwrap", help="the bubblewrap program (default: bwrap on PATH)")
    group.add_argument("--require-sandbox", action="store_true", help="refuse to run without the sandbox")
    group.add_argument("--work", help="folder for the scratch folders (default: $TMPDIR or /tmp)")
    group.add_argument("--keep-work", action="store_true", help="keep the scratch folders")


def _reference_options(parser):
    parser.add_argument("--reference", required=True, help="the reference program: a .cpp file or a folder")
    parser.add_argument("--sessions", required=True, help="the folder of *.session files (and grading.toml)")
    parser.add_argument("--prefix", help="where KANVO is installed (default: the one pkg-config finds)")
    parser.add_argument("--cxx", help="the C++ compiler (default: $CXX or c++)")
    parser.add_argument("-O", dest="optimise", default="1", choices=["0", "1", "2"],
                        help="optimisation level of the builds (default 1)")
    parser.add_argument("--tolerance", type=int, help="per-channel difference allowed, 0-255, for every session")
    parser.add_argument("--max-fraction", type=float, help="fraction of pixels allowed to differ, for every session")


def _parser():
    parser = argparse.ArgumentParser(prog="kanvo-grade", description="Grades KANVO programs against a reference.")
    commands = parser.add_subparsers(dest="command", required=True)

    run = commands.add_parser("run", help="grade a class on this machine and write the reports")
    _reference_options(run)
    run.add_argument("--out", required=True, help="the folder for everything (reference/, results/, report/)")
    run.add_argument("--jobs", "-j", type=int, default=os.cpu_count(), help="submissions graded at once")
    run.add_argument("submissions", nargs="+", help=".cpp files or folders, one per student")
    _limit_options(run)
    _sandbox_options(run)

    ref = commands.add_parser("reference", help="build and run the reference once, for `one`")
    _reference_options(ref)
    ref.add_argument("--out", required=True, help="the reference results folder")
    _limit_options(ref)
    _sandbox_options(ref)

    one = commands.add_parser("one", help="grade one submission into one result file")
    one.add_argument("--reference-results", required=True, help="the folder `kanvo-grade reference` wrote")
    one.add_argument("--out", required=True, help="the result file, NAME.json (its pictures go to NAME/)")
    one.add_argument("--name", help="the student's name (default: the submission's file or folder name)")
    one.add_argument("submission", help="a .cpp file or a folder")
    _limit_options(one)
    _sandbox_options(one)

    rep = commands.add_parser("report", help="merge result files into the class reports")
    rep.add_argument("--out", required=True, help="the report folder")
    rep.add_argument("results", nargs="+", help="result files (NAME.json) or folders of them")
    return parser


def _limits(args):
    return Limits(cpu=args.cpu, wall=args.wall, memory=args.memory, grace=args.grace)


def _sandbox(args):
    found, note = sandbox_mod.find(args.bwrap)
    if found is None:
        if args.require_sandbox:
            print(f"kanvo-grade: no sandbox: {note}; refusing to run student code (--require-sandbox)",
                  file=sys.stderr)
            return None, None
        note = f"NOT SANDBOXED: {note}; student code ran with the grader's rights and network"
        print(f"kanvo-grade: WARNING: {note}", file=sys.stderr)
    return found, note


def _build_reference(args, sandbox, note, out):
    chain = toolchain.find(args.prefix, args.cxx, "-O" + args.optimise)
    return reference.build_reference(reference=args.reference, sessions_dir=args.sessions, out=out,
                                     toolchain=chain, sandbox=sandbox, sandbox_note=note, limits=_limits(args),
                                     overrides=dict(tolerance=args.tolerance, max_fraction=args.max_fraction),
                                     work_root=args.work, keep_work=args.keep_work)


def _grade_one(reference_dir, submission, name, out_file, bwrap_path, note, limits, work, keep_work):
    """One submission; run's worker processes call it too."""
    ref = reference.load(reference_dir)
    chain = toolchain.Toolchain.from_dict(ref["toolchain"])
    sandbox = sandbox_mod.Sandbox(bwrap_path) if bwrap_path else None
    return grade.grade(reference_dir=reference_dir, reference=ref, submission=submission, name=name,
                       out_file=out_file, toolchain=chain, sandbox=sandbox, sandbox_note=note, limits=limits,
                       work_root=work, keep_work=keep_work)


def _student_name(path):
    base = os.path.basename(os.path.normpath(path))
    stem, ext = os.path.splitext(base)
    return stem if os.path.isfile(path) and ext else base


def _print_summary(result):
    print(f"{result['student']}: {result['score']:g}/{result['max_score']:g} {result['status']}"
          + "".join(f"; {n}" for n in result["notes"]))


def _cmd_reference(args):
    sandbox, note = _sandbox(args)
    if note is None:
        return EXIT_FAILED
    ref = _build_reference(args, sandbox, note, args.out)
    print(f"reference: {len(ref['sessions'])} sessions, "
          f"{sum(len(s['checkpoints']) for s in ref['sessions'])} checkpoints in {args.out}")
    return 0


def _cmd_one(args):
    sandbox, note = _sandbox(args)
    if note is None:
        return EXIT_FAILED
    name = names.safe_name(args.name or _student_name(args.submission))
    result = _grade_one(args.reference_results, args.submission, name, args.out,
                        sandbox.bwrap if sandbox else None, note, _limits(args), args.work, args.keep_work)
    _print_summary(result)
    return 0


def _cmd_run(args):
    sandbox, note = _sandbox(args)
    if note is None:
        return EXIT_FAILED
    ref_dir = os.path.join(args.out, "reference")
    results_dir = os.path.join(args.out, "results")
    _build_reference(args, sandbox, note, ref_dir)
    os.makedirs(results_dir, exist_ok=True)
    student_names = names.unique_names(_student_name(s) for s in args.submissions)
    files = [os.path.join(results_dir, n + ".json") for n in student_names]
    bwrap = sandbox.bwrap if sandbox else None
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = [pool.submit(_grade_one, ref_dir, s, n, f, bwrap, note, _limits(args), args.work, args.keep_work)
                for s, n, f in zip(args.submissions, student_names, files)]
        for job in jobs:
            _print_summary(job.result())
    written = report.write(files, os.path.join(args.out, "report"))
    print(f"report: {written}")
    return 0


def _cmd_report(args):
    files = []
    for path in args.results:
        if os.path.isdir(path):
            files += sorted(os.path.join(path, n) for n in os.listdir(path) if n.endswith(".json"))
        else:
            files.append(path)
    print(f"report: {report.write(files, args.out)}")
    return 0


def main(argv):
    args = _parser().parse_args(argv)
    command = {"run": _cmd_run, "reference": _cmd_reference, "one": _cmd_one, "report": _cmd_report}[args.command]
    try:
        return command(args)
    except (reference.ReferenceError, toolchain.ToolchainError, sessions.SessionError,
            grading_file.GradingFileError, SubmissionError, report.ReportError) as error:
        print(f"kanvo-grade: {error}", file=sys.stderr)
        return EXIT_FAILED
