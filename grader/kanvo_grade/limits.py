"""limits.py: running one command under a CPU time, wall time, memory and
file size limit. The rlimits are set by util-linux's prlimit before the
command starts; the wall time is kept by waiting on a pidfd with a timeout
(no polling), after which the program gets SIGTERM and, a grace period
later, SIGKILL. Output goes to files, never to pipes that could fill."""
import json
import os
import select
import signal
import subprocess
import time
from dataclasses import dataclass


@dataclass(frozen=True)
class Limits:
    cpu: float = 10.0      # seconds of CPU time
    wall: float = 30.0     # seconds of real time
    memory: int = 512      # MiB of address space
    grace: float = 2.0     # seconds between SIGTERM and SIGKILL
    file_size: int = 256   # MiB, the largest file a run may write

    def as_dict(self):
        return dict(cpu=self.cpu, wall=self.wall, memory=self.memory, grace=self.grace, file_size=self.file_size)


BUILD_LIMITS = Limits(cpu=60.0, wall=120.0, memory=2048, grace=2.0, file_size=256)


@dataclass
class Outcome:
    status: int | None     # exit status as a shell shows it (128+N for signal N); None: never started
    seconds: float
    cpu_seconds: float
    stopped: str | None    # None, "wall" (SIGTERM sufficed), "wall-kill" (SIGKILL needed) or "cpu"
    error: str = ""        # why the command could not start


def _prlimit(limits):
    mib = 1024 * 1024
    cpu = max(1, int(round(limits.cpu)))
    return ["prlimit", f"--cpu={cpu}:{cpu + 1}", f"--as={limits.memory * mib}",
            f"--fsize={limits.file_size * mib}", "--core=0", "--"]


def _read_info(fd):
    """The child pid bwrap reports on its info fd, or None."""
    data = b""
    while True:
        chunk = os.read(fd, 4096)
        if not chunk:
            return None
        data += chunk
        try:
            return int(json.loads(data)["child-pid"])
        except (ValueError, KeyError):
            continue


def _children(pid):
    """The pids of pid's children (all its threads')."""
    out = []
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/children") as f:
                out += [int(p) for p in f.read().split()]
    except OSError:
        pass
    return out


def _signal(pid, number):
    try:
        os.kill(pid, number)
    except ProcessLookupError:
        pass


def _poll(pidfd, seconds):
    """True when the process behind pidfd exits within seconds."""
    poller = select.poll()
    poller.register(pidfd, select.POLLIN)
    return bool(poller.poll(max(0, int(seconds * 1000))))


def run(argv, *, cwd, env, limits, stdout, stderr, sandbox=None, scratch=None, read_only=()):
    """Runs argv under limits, inside sandbox (a sandbox.Sandbox, or None
    for none) that lets it write to scratch only; stdout and stderr are file
    paths. The Outcome says how it ended."""
    info_r = info_w = None
    if sandbox is not None:
        info_r, info_w = os.pipe()
        argv = sandbox.wrap(argv, scratch=scratch, cwd=cwd, read_only=read_only, info_fd=info_w)
    argv = _prlimit(limits) + list(argv)
    start = time.monotonic()
    try:
        with open(os.devnull, "rb") as nothing, open(stdout, "wb") as out, open(stderr, "wb") as err:
            process = subprocess.Popen(argv, cwd=cwd, env=env, stdin=nothing, stdout=out, stderr=err,
                                       start_new_session=True, close_fds=True,
                                       pass_fds=() if info_w is None else (info_w,))
    except OSError as error:
        for fd in (info_r, info_w):
            if fd is not None:
                os.close(fd)
        return Outcome(None, 0.0, 0.0, None, f"{argv[0]}: {error.strerror}")
    pid = process.pid
    inner = None
    if info_w is not None:
        os.close(info_w)
        inner = _read_info(info_r)
        os.close(info_r)
    pidfd = os.pidfd_open(pid)
    stopped = None
    try:
        if not _poll(pidfd, limits.wall):
            stopped = "wall"
            # The program itself gets SIGTERM, so that it can end as Quit does;
            # in the sandbox that is every child of bwrap's init.
            targets = _children(inner) if inner else []
            for target in targets or [-pid]:
                _signal(target, signal.SIGTERM)
            if not _poll(pidfd, limits.grace):
                stopped = "wall-kill"
                if inner:
                    _signal(inner, signal.SIGKILL)   # ends the whole sandbox
                _signal(-pid, signal.SIGKILL)
        _, wait_status, usage = os.wait4(pid, 0)
    finally:
        os.close(pidfd)
    process.returncode = os.waitstatus_to_exitcode(wait_status)   # reaped here, not by Popen
    seconds = time.monotonic() - start
    cpu = usage.ru_utime + usage.ru_stime
    status = process.returncode
    if status < 0:
        status = 128 - status
    # SIGXCPU comes only from the soft CPU limit; SIGKILL from the hard one
    # when the program caught SIGXCPU.
    if stopped is None and (status == 128 + signal.SIGXCPU or
                            (status == 128 + signal.SIGKILL and cpu >= int(round(limits.cpu)) - 0.1)):
        stopped = "cpu"
    return Outcome(status, seconds, cpu, stopped)
