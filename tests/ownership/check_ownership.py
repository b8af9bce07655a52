#!/usr/bin/python3
"""Whose is each field of the shared records: the window's or the run's, declared once.

Every field of every shared record (a struct with one instance for the run, `extern Type name;`, in
src/model/*.h, and any other record the list names wherever its instance is declared) and every plain shared
variable beside them must be named exactly once in the declaration list of typewin/framework/chuangkouzt.cpp:
in a `chuangkouSuoyou(...)` there, which makes it the window's and is what a window switch copies, or in a
`yunxingSuoyou(...)`, which makes it the run's. The checker fails, naming file and line, when a field has no
declaration, is declared twice, is declared as a whole record instead of field by field, or when a
declaration names a record or field that does not exist. It also holds the list of the files that register
state of their own beside their code with `chuangkouSuoyou` to the files that do.

It does not see into that state beside the code (registered whole, file by file), nor whether a value is
rightly the window's or the run's: that is what the declaration says and the tests of the several windows
check.

    check_ownership.py SRC_DIR
"""
import re
import sys
from pathlib import Path

LIST = "typewin/framework/chuangkouzt.cpp"
DECLARERS = ("chuangkouSuoyou", "yunxingSuoyou")
# The line of the list after which the files registering beside their code are named, one "//   path: ..."
# line each.
BESIDE_MARK = "Registered beside their code"

_EXTERN = re.compile(r"^\s*extern\s+([\w:<>, ]+?)\s+(\w+)\s*;", re.M)
_STRUCT = re.compile(r"\bstruct\s+(\w+)\s*(?:final\s*)?(?::[^{;]*)?\{")
_ALIAS = re.compile(r"\b(\w+)\s*&\s*(\w+)\s*=\s*(\w+)\s*;")
_SKIP = re.compile(r"^(using|static|typedef|friend|template|enum|struct|class|union|static_assert)\b")
_ACCESS = re.compile(r"^\s*(public|private|protected)\s*:")
_IDENT = re.compile(r"[A-Za-z_]\w*")


_LEXEME = re.compile(r"//[^\n]*|/\*.*?(?:\*/|\Z)|\"(?:\\.|[^\"\\\n])*\"?|'(?:\\.|[^'\\\n])*'?", re.S)


def _blank(m):
    t = m.group(0)
    if t[0] in "\"'":
        return t[0] + " " * (len(t) - 2) + t[-1] if len(t) > 1 else t
    return "".join(ch if ch == "\n" else " " for ch in t)


def blank_comments(text):
    """The text with comments and the contents of literals turned into blanks; lines keep their places."""
    return _LEXEME.sub(_blank, text)


def line_of(text, pos):
    return text.count("\n", 0, pos) + 1


def _matching(text, pos, open_, close):
    """The position just after the bracket that closes the one at pos."""
    depth = 0
    for j in range(pos, len(text)):
        if text[j] == open_:
            depth += 1
        elif text[j] == close:
            depth -= 1
            if depth == 0:
                return j + 1
    return len(text)


def _split_top(s, sep=","):
    """Parts of s split at sep outside brackets, each with its offset in s."""
    parts, depth, start = [], 0, 0
    for j, ch in enumerate(s):
        if ch in "(<[{":
            depth += 1
        elif ch in ")>]}":
            depth -= 1
        elif ch == sep and depth == 0:
            parts.append((s[start:j], start))
            start = j + 1
    parts.append((s[start:], start))
    return parts


def fields(text, body):
    """The data members of the struct body starting at `body` (just after its brace): (name, offset)."""
    out, stmt, depth_paren, j = [], [], 0, body
    stmt_start = j

    def finish(keep):
        s = "".join(stmt)
        if keep:
            out.extend(_declarators(s, stmt_start))

    while j < len(text):
        ch = text[j]
        if ch == "}" and depth_paren == 0:
            break
        if ch == "(":
            depth_paren += 1
        elif ch == ")":
            depth_paren -= 1
        if ch == "{" and depth_paren == 0:
            head = "".join(stmt).strip()
            end = _matching(text, j, "{", "}")
            head_plain = _ACCESS.sub("", head).strip()
            if ")" in head_plain and "=" not in head_plain.split("(")[0]:
                # a member function with its body: no ';' follows
                stmt, stmt_start, j = [], end, end
                continue
            stmt.append(" " * (end - j))  # a brace initializer or a nested type's body
            j = end
            continue
        if ch == ";" and depth_paren == 0:
            finish(True)
            stmt, stmt_start = [], j + 1
        else:
            stmt.append(ch)
        j += 1
    return out


def _declarators(s, offset):
    m = _ACCESS.match(s)
    while m:
        s, offset = " " * m.end() + s[m.end():], offset
        m = _ACCESS.match(s)
    t = s.strip()
    if not t or _SKIP.match(t) or "operator" in t:
        return []
    first_eq = min([k for k in (t.find("="),) if k >= 0] or [len(t)])
    if "(" in t[:first_eq]:
        return []  # a member function declared, not defined here
    names = []
    for k, (part, at) in enumerate(_split_top(s)):
        cut = len(part)
        for mark in ("=", "{", "["):
            p = part.find(mark)
            if p >= 0:
                cut = min(cut, p)
        idents = list(_IDENT.finditer(part[:cut]))
        if not idents:
            continue
        m = idents[-1] if k == 0 else idents[0]
        names.append((m.group(0), offset + at + m.start()))
    return names


class Record:
    def __init__(self, var, type_, where, fields_):
        self.var, self.type, self.where, self.fields = var, type_, where, fields_  # fields None: plain variable


def shared_records(src, named):
    """Every shared record: the instances declared in model/*.h, and those the list names elsewhere."""
    src = Path(src)
    structs, externs = {}, []
    for h in sorted(src.rglob("*.h")):
        rel = h.relative_to(src).as_posix()
        text = blank_comments(h.read_text(encoding="utf-8", errors="replace"))
        for m in _STRUCT.finditer(text):
            structs.setdefault(m.group(1), (rel, text, m.end()))
        for m in _EXTERN.finditer(text):
            externs.append((m.group(2), m.group(1).strip(), rel, line_of(text, m.start(2))))
    records = {}
    for var, type_, rel, line in externs:
        if not (rel.startswith("model/") or var in named):
            continue
        if type_ in structs:
            srel, stext, body = structs[type_]
            fs = [(name, srel, line_of(stext, at)) for name, at in fields(stext, body)]
            records[var] = Record(var, type_, (rel, line), fs)
        else:
            records[var] = Record(var, type_, (rel, line), None)
    return records


def declarations(text):
    """Every name a declarer of the list takes: (argument text, line, declarer)."""
    plain = blank_comments(text)
    out = []
    for m in re.finditer(r"\b(" + "|".join(DECLARERS) + r")\s*\(", plain):
        open_ = m.end() - 1
        close = _matching(plain, open_, "(", ")")
        inner = plain[open_ + 1:close - 1]
        for part, at in _split_top(inner):
            arg = part.strip()
            if arg:
                lead = len(part) - len(part.lstrip())
                out.append((arg, line_of(plain, open_ + 1 + at + lead), m.group(1)))
    return out


def _beside_list(text):
    """The files the list names as registering beside their code: path -> line."""
    named, on = {}, False
    for n, line in enumerate(text.splitlines(), 1):
        if BESIDE_MARK in line:
            on = True
            continue
        if on:
            m = re.match(r"^\s*//\s+([\w/]+\.(?:cpp|h)):", line)
            if m:
                named[m.group(1)] = n
            elif named or not line.lstrip().startswith("//"):
                break
    return named


def _beside_files(src):
    """The files but the list's own that call chuangkouSuoyou: path -> first line."""
    src = Path(src)
    found = {}
    for f in sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp") and p.is_file()):
        rel = f.relative_to(src).as_posix()
        if rel.startswith("typewin/framework/chuangkouzt."):
            continue
        raw = f.read_text(encoding="utf-8", errors="replace")
        if "chuangkouSuoyou" not in raw:
            continue
        plain = blank_comments(raw)
        m = re.search(r"\bchuangkouSuoyou\s*\(", plain)
        if m:
            found[rel] = line_of(plain, m.start())
    return found


def check(src):
    """Every fault of the declarations under src, as 'file:line: message'."""
    src = Path(src)
    list_path = src / LIST
    if not list_path.is_file():
        return [f"{LIST}:1: the declaration list is missing"]
    text = list_path.read_text(encoding="utf-8", errors="replace")
    aliases = {a: v for _, a, v in _ALIAS.findall(blank_comments(text))}
    decls = declarations(text)
    named = {aliases.get(a.split(".")[0], a.split(".")[0]) for a, _, _ in decls}
    records = shared_records(src, named)
    faults, seen = [], {}
    for arg, line, _ in decls:
        m = re.fullmatch(r"(\w+)(?:\s*\.\s*(\w+))?", arg)
        if not m:
            faults.append(f"{LIST}:{line}: '{arg}' is not a shared record's field")
            continue
        var = aliases.get(m.group(1), m.group(1))
        rec = records.get(var)
        if rec is None:
            faults.append(f"{LIST}:{line}: '{arg}' names no shared record")
            continue
        if rec.fields is None:
            if m.group(2):
                faults.append(f"{LIST}:{line}: '{arg}': {var} is a plain variable, it has no fields")
                continue
            key = var
        elif not m.group(2):
            faults.append(f"{LIST}:{line}: '{arg}' is the whole record {rec.type}: declare its fields one by one")
            continue
        else:
            if m.group(2) not in {f for f, _, _ in rec.fields}:
                faults.append(f"{LIST}:{line}: '{arg}' names no field of {rec.type}")
                continue
            key = f"{var}.{m.group(2)}"
        if key in seen:
            faults.append(f"{LIST}:{line}: {key} is declared twice (also at line {seen[key]})")
        else:
            seen[key] = line
    for var in sorted(records):
        rec = records[var]
        if rec.fields is None:
            if var not in seen:
                faults.append(f"{rec.where[0]}:{rec.where[1]}: {var} is declared neither the window's nor the run's "
                              f"in {LIST}")
            continue
        for name, rel, line in rec.fields:
            if f"{var}.{name}" not in seen:
                faults.append(f"{rel}:{line}: {var}.{name} is declared neither the window's nor the run's in {LIST}")
    beside, listed = _beside_files(src), _beside_list(text)
    for rel, line in sorted(beside.items()):
        if rel not in listed:
            faults.append(f"{rel}:{line}: registers window state with chuangkouSuoyou but the list in {LIST} does "
                          "not name the file")
    for rel, line in sorted(listed.items()):
        if rel not in beside:
            faults.append(f"{LIST}:{line}: names {rel}, which registers nothing with chuangkouSuoyou")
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
