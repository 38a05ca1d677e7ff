"""toolchain.py: where the installed KANVO package is and how a program is
built against it: the compiler, flags from pkg-config (for --prefix, that
prefix's kanvo.pc), and a run path to the shared library so that the program
needs no LD_LIBRARY_PATH."""
import os
import shlex
import shutil
import subprocess
from dataclasses import dataclass, field


class ToolchainError(RuntimeError):
    pass


@dataclass
class Toolchain:
    cxx: list
    cflags: list
    libs: list
    libdir: str
    prefix: str                       # the package's folder, read-only in the sandbox
    optimise: str = "-O1"
    read_only: list = field(default_factory=list)

    def compile_command(self, sources, output):
        return (self.cxx + ["-std=c++20", self.optimise, "-fdiagnostics-color=never", "-o", output]
                + list(sources) + self.cflags + self.libs + [f"-Wl,-rpath,{self.libdir}"])

    def as_dict(self):
        return dict(cxx=self.cxx, cflags=self.cflags, libs=self.libs, libdir=self.libdir, prefix=self.prefix,
                    optimise=self.optimise, read_only=self.read_only)

    @classmethod
    def from_dict(cls, d):
        return cls(**d)


def _own_prefix():
    """The prefix this grader is installed in, when kanvo.pc is there too."""
    here = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", ".."))
    for libdir in ("lib", "lib/x86_64-linux-gnu"):
        if os.path.exists(os.path.join(here, libdir, "pkgconfig", "kanvo.pc")):
            return here
    return None


def _pkg_config(args, pc_path):
    env = dict(os.environ)
    if pc_path is not None:
        env["PKG_CONFIG_PATH"] = pc_path
    try:
        done = subprocess.run(["pkg-config"] + args + ["kanvo"], env=env, capture_output=True, text=True)
    except OSError as error:
        raise ToolchainError(f"pkg-config: {error.strerror}") from None
    if done.returncode != 0:
        raise ToolchainError(done.stderr.strip() or "pkg-config finds no kanvo package")
    return shlex.split(done.stdout)


def find(prefix=None, cxx=None, optimise="-O1"):
    """The toolchain for the package under prefix, else the one pkg-config
    finds, else the one installed beside this grader."""
    pc_path = None
    if prefix is None:
        try:
            _pkg_config(["--exists"], None)
        except ToolchainError:
            prefix = _own_prefix()
    if prefix is not None:
        prefix = os.path.realpath(prefix)
        dirs = [os.path.join(prefix, d, "pkgconfig") for d in ("lib", "lib/x86_64-linux-gnu", "share")]
        pc_path = ":".join(d for d in dirs if os.path.isdir(d))
        if not pc_path:
            raise ToolchainError(f"{prefix}: no lib/pkgconfig/kanvo.pc (install KANVO there first)")
    cflags = _pkg_config(["--cflags"], pc_path)
    libs = _pkg_config(["--libs"], pc_path)
    libdir = _pkg_config(["--variable=libdir"], pc_path)[0]
    libdir = os.path.realpath(libdir)
    package = prefix or os.path.dirname(libdir)
    compiler = shlex.split(cxx or os.environ.get("CXX") or "c++")
    resolved = shutil.which(compiler[0])
    if resolved is None:
        raise ToolchainError(f"{compiler[0]}: no such compiler")
    read_only = [] if package.startswith("/usr/") else [package]
    return Toolchain(cxx=[resolved] + compiler[1:], cflags=cflags, libs=libs, libdir=libdir,
                     prefix=package, optimise=optimise, read_only=read_only)
