#!/usr/bin/python3
"""The include rule between the layers of src/, as docs/ARCHITECTURE.md draws them.

Reads every `#include "..."` under the given source folder and fails, naming file and line, when a
subsystem includes a header of a subsystem it may not. The table below is the rule: which subsystems each
one may include, the headers of the calculation library that every layer may include, and the sideways
reaches allowed, each one file including one header (none today). An exception that no longer occurs
fails too, so the table stays exact.

    check_layers.py SRC_DIR
"""
import re
import sys
from pathlib import Path

# From the bottom up; a subsystem may include itself and what is listed.
_BELOW = {
    "platform": set(),
    "model": {"platform"},
    "typewin/framework": {"model", "platform"},
    "view": {"typewin/framework", "model", "platform"},
    "dims": {"view", "typewin/framework", "model", "platform"},
    "coords": {"dims", "view", "typewin/framework", "model", "platform"},
    "output": {"view", "typewin/framework", "model", "platform"},
}
_BELOW["unfold"] = _BELOW["coords"] | {"coords", "output"}
_BELOW["catalogue"] = {"unfold", "typewin/framework", "model", "platform"}
_BELOW["typewin/shell"] = _BELOW["unfold"] | {"unfold", "catalogue"}
_BELOW["shell"] = _BELOW["typewin/shell"] | {"typewin/shell"}
_BELOW["main"] = {"shell", "platform"}
ALLOWED = _BELOW

# The headers of the calculation library (kestrune_calc): pure arithmetic below every layer, so any
# subsystem may include them; they themselves include nothing but each other.
CALC_HEADERS = {
    "platform/errors.h",
    "platform/vb.h",
    "dims/quzheng.h",
    "unfold/kuangxian.h",
    "unfold/xiaoxi.h",
    "unfold/dian.h",
    "unfold/jisuan.h",
    "unfold/family567.h",
    "view/sheetcalc.h",
}

# Sideways reaches allowed, each one file including one header: (including file, included header) -> why.
# None remain: a subsystem reaches a neighbour through the hooks of typewin/framework (gouzi.h,
# zongguanli.h, jiekou.h) that the neighbour installs. Add one only with its reason.
EXCEPTIONS = {}

_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
_SOURCES = (".h", ".cpp")


def subsystem(path):
    """The subsystem of a path relative to the source folder."""
    parts = path.split("/")
    if len(parts) == 1:
        return "main"
    if parts[0] == "typewin" and len(parts) > 2:
        return "typewin/" + parts[1]
    return parts[0]


def check(src):
    """Every breach of the rule under src, as 'file:line: message', and the exceptions never met."""
    src = Path(src)
    faults, met = [], set()
    for f in sorted(p for p in src.rglob("*") if p.suffix in _SOURCES and p.is_file()):
        rel = f.relative_to(src).as_posix()
        own = subsystem(rel)
        if own not in ALLOWED:
            faults.append(f"{rel}:1: subsystem '{own}' is not in the layer table")
            continue
        lines = f.read_text(encoding="utf-8", errors="replace").splitlines()
        for n, line in enumerate(lines, 1):
            m = _INCLUDE.match(line)
            if not m:
                continue
            inc = m.group(1)
            if rel in CALC_HEADERS:
                if inc not in CALC_HEADERS:
                    faults.append(f"{rel}:{n}: a header of the calculation library includes \"{inc}\"")
                continue
            other = subsystem(inc)
            if other == own or other in ALLOWED[own] or inc in CALC_HEADERS:
                continue
            if (rel, inc) in EXCEPTIONS:
                met.add((rel, inc))
                continue
            faults.append(f"{rel}:{n}: {own} may not include \"{inc}\" ({other})")
    for rel, inc in sorted(set(EXCEPTIONS) - met):
        faults.append(f"{rel}: the exception for \"{inc}\" no longer occurs; remove it from the table")
    return faults


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    faults = check(argv[1])
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
