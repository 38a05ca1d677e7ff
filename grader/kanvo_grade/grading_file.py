"""grading_file.py: the teacher's grading file, grading.toml in the sessions
folder: comparison settings for every session and, per session, a name, a
weight and settings of its own. grader/README.md documents the format."""
import os
import tomllib
from dataclasses import dataclass, replace

FILE_NAME = "grading.toml"


class GradingFileError(ValueError):
    pass


@dataclass(frozen=True)
class Settings:
    name: str = ""
    weight: float = 1.0
    tolerance: int = 0          # per-channel difference a pixel may show and still match
    max_fraction: float = 0.0   # fraction of pixels that may differ beyond the tolerance
    compare_calls: bool = True  # the drawing calls up to each checkpoint must match

    def as_dict(self):
        return dict(name=self.name, weight=self.weight, tolerance=self.tolerance,
                    max_fraction=self.max_fraction, compare_calls=self.compare_calls)


_COMPARISON_KEYS = {"tolerance", "max_fraction", "compare_calls"}
_SESSION_KEYS = _COMPARISON_KEYS | {"name", "weight"}


def _checked(where, table, allowed):
    unknown = sorted(set(table) - allowed)
    if unknown:
        raise GradingFileError(f"{where}: unknown key {unknown[0]!r}; the keys are {', '.join(sorted(allowed))}")
    values = {}
    for key, value in table.items():
        if key == "name" and not isinstance(value, str):
            raise GradingFileError(f"{where}: name must be a string")
        if key == "compare_calls" and not isinstance(value, bool):
            raise GradingFileError(f"{where}: compare_calls must be true or false")
        if key == "tolerance" and (isinstance(value, bool) or not isinstance(value, int) or not 0 <= value <= 255):
            raise GradingFileError(f"{where}: tolerance must be a whole number from 0 to 255")
        if key == "max_fraction" and (isinstance(value, bool) or not isinstance(value, (int, float))
                                      or not 0 <= value <= 1):
            raise GradingFileError(f"{where}: max_fraction must be a number from 0 to 1")
        if key == "weight" and (isinstance(value, bool) or not isinstance(value, (int, float)) or value < 0):
            raise GradingFileError(f"{where}: weight must be a number of 0 or more")
        values[key] = float(value) if key in ("weight", "max_fraction") else value
    return values


def load(sessions_dir, session_ids, overrides=None):
    """{session id: Settings} for the sessions of sessions_dir. overrides
    (tolerance, max_fraction from the command line) apply to every session
    and win over the file."""
    path = os.path.join(sessions_dir, FILE_NAME)
    data = {}
    if os.path.exists(path):
        try:
            with open(path, "rb") as f:
                data = tomllib.load(f)
        except tomllib.TOMLDecodeError as error:
            raise GradingFileError(f"{path}: {error}") from None
    per_session = data.pop("sessions", {})
    if not isinstance(per_session, dict):
        raise GradingFileError(f"{path}: [sessions.NAME] tables are expected under 'sessions'")
    defaults = _checked(path, data, _COMPARISON_KEYS)
    missing = sorted(set(per_session) - set(session_ids))
    if missing:
        raise GradingFileError(f"{path}: [sessions.{missing[0]}] names no {missing[0]}.session in {sessions_dir}")
    out = {}
    for ident in session_ids:
        table = per_session.get(ident, {})
        if not isinstance(table, dict):
            raise GradingFileError(f"{path}: sessions.{ident} must be a table")
        values = dict(defaults, **_checked(f"{path} [sessions.{ident}]", table, _SESSION_KEYS))
        values.update({k: v for k, v in (overrides or {}).items() if v is not None})
        out[ident] = replace(Settings(name=ident), **values)
    return out
