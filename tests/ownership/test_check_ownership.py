#!/usr/bin/python3
"""The ownership checker on small made-up source trees: it must catch what it is there to catch."""
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_ownership  # noqa: E402

SRC = Path(__file__).resolve().parents[2] / "src"
LIST = check_ownership.LIST

HEADER = """// a record
#pragma once
#include <string>

namespace bj {

struct Pian {
    int a = 0, b{1};  // two on a line
    plat::Arr<plat::Arr<double, 0, 3>, 0, 4> c;
    std::string d = "x;y";
    // int e; a comment is no field
    int& f(int n) {
        static int k;
        return k;
    }
    void g(int);
};
extern Pian pian;

struct Muban {  // no instance: no shared record
    int z = 0;
};

extern int kaiguan;

}  // namespace bj
"""


def listing(*calls, beside=()):
    lines = ["namespace bj {", "// Registered beside their code:"]
    lines += [f"//   {b}: why" for b in beside]
    lines += ["const bool jilu = [] {", "    Pian& p = pian;"]
    lines += [f"    {c};" for c in calls]
    lines += ["    return true;", "}();", "}"]
    return "\n".join(lines) + "\n"


class FakeTree(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.dir)
        self.put("model/pian.h", HEADER)

    def put(self, rel, text):
        p = self.dir / rel
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text(text, encoding="utf-8")

    def test_every_field_declared_once_passes(self):
        self.put(LIST, listing("chuangkouSuoyou(p.a, p.c, pian.d)", "yunxingSuoyou(p.b, kaiguan)"))
        self.assertEqual(check_ownership.check(self.dir), [])

    def test_a_field_without_declaration_is_named_where_it_is_defined(self):
        self.put(LIST, listing("chuangkouSuoyou(p.a, p.c)", "yunxingSuoyou(kaiguan)"))
        self.assertEqual(
            check_ownership.check(self.dir),
            [
                f"model/pian.h:8: pian.b is declared neither the window's nor the run's in {LIST}",
                f"model/pian.h:10: pian.d is declared neither the window's nor the run's in {LIST}",
            ],
        )

    def test_twice_unknown_and_whole_records_are_named_where_declared(self):
        self.put(
            LIST,
            listing(
                "chuangkouSuoyou(p.a, p.b, p.c, p.d)",
                "yunxingSuoyou(kaiguan,\n                  p.b, p.e, muban.z, pian, kaiguan.x, p.f)",
            ),
        )
        self.assertEqual(
            check_ownership.check(self.dir),
            [
                f"{LIST}:7: pian.b is declared twice (also at line 5)",
                f"{LIST}:7: 'p.e' names no field of Pian",
                f"{LIST}:7: 'muban.z' names no shared record",
                f"{LIST}:7: 'pian' is the whole record Pian: declare its fields one by one",
                f"{LIST}:7: 'kaiguan.x': kaiguan is a plain variable, it has no fields",
                f"{LIST}:7: 'p.f' names no field of Pian",
            ],
        )

    def test_a_record_outside_model_is_checked_once_the_list_names_it(self):
        self.put("view/jilu.h", "struct Kuang {\n    int u = 0;\n    int v = 0;\n};\nextern Kuang kuang;\n")
        self.put(LIST, listing("chuangkouSuoyou(p.a, p.b, p.c, p.d, kuang.u)", "yunxingSuoyou(kaiguan)"))
        self.assertEqual(
            check_ownership.check(self.dir),
            [f"view/jilu.h:3: kuang.v is declared neither the window's nor the run's in {LIST}"],
        )

    def test_the_files_registering_beside_their_code_are_the_files_the_list_names(self):
        self.put("view/a.cpp", "const bool d = chuangkouSuoyou(x);\n")
        self.put("view/b.cpp", "// chuangkouSuoyou(x) only in a comment\nint y;\n")
        self.put("coords/c.cpp", "int y;\n\nconst bool d = chuangkouSuoyou(y);\n")
        calls = ("chuangkouSuoyou(p.a, p.b, p.c, p.d)", "yunxingSuoyou(kaiguan)")
        self.put(LIST, listing(*calls, beside=("view/a.cpp", "view/b.cpp")))
        self.assertEqual(
            check_ownership.check(self.dir),
            [
                f"coords/c.cpp:3: registers window state with chuangkouSuoyou but the list in {LIST} does not name "
                "the file",
                f"{LIST}:4: names view/b.cpp, which registers nothing with chuangkouSuoyou",
            ],
        )

    def test_a_missing_list_fails(self):
        self.assertEqual(check_ownership.check(self.dir), [f"{LIST}:1: the declaration list is missing"])


class RealTree(unittest.TestCase):
    """A copy of the real tree, one edit at a time."""

    @classmethod
    def setUpClass(cls):
        cls.dir = Path(tempfile.mkdtemp())
        shutil.copytree(SRC, cls.dir / "src")
        cls.src = cls.dir / "src"

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def setUp(self):
        self.assertEqual(check_ownership.check(self.src), [])

    def edit(self, rel, old, new):
        p = self.src / rel
        text = p.read_text(encoding="utf-8")
        self.assertIn(old, text)
        p.write_text(text.replace(old, new, 1), encoding="utf-8")
        self.addCleanup(p.write_text, text, encoding="utf-8")
        return text[: text.index(old)].count("\n") + 1

    def test_a_field_added_to_a_record_fails_until_declared(self):
        line = self.edit("model/biaotilan.h", "    uint8_t btljiaodian = 0;", "    int xinxiang = 0;\n    uint8_t btljiaodian = 0;")
        self.assertEqual(
            check_ownership.check(self.src),
            [f"model/biaotilan.h:{line}: biaotilan.xinxiang is declared neither the window's nor the run's in {LIST}"],
        )

    def test_a_field_left_out_of_the_list_fails(self):
        self.edit(LIST, "yunxingSuoyou(t.btlzihao);", "")
        self.assertEqual(
            [f.split(": ", 1)[1] for f in check_ownership.check(self.src)],
            [f"biaotilan.btlzihao is declared neither the window's nor the run's in {LIST}"],
        )

    def test_a_field_declared_both_the_windows_and_the_runs_fails(self):
        self.edit(LIST, "yunxingSuoyou(t.btlzihao);", "yunxingSuoyou(t.btlzihao);\n    chuangkouSuoyou(t.btlzihao);")
        faults = check_ownership.check(self.src)
        self.assertEqual(len(faults), 1)
        self.assertIn("biaotilan.btlzihao is declared twice", faults[0])

    def test_the_shared_records_are_all_found(self):
        records = check_ownership.shared_records(self.src, set())
        for var in ("gongzuozt", "tuzhizt", "biaotilan", "lunkuo", "lkbianji", "fanwei", "shankuang", "cuowujl"):
            self.assertIn(var, records)
            self.assertTrue(records[var].fields, var)
        self.assertIsNone(records["zhuyewangzhi"].fields)
        self.assertIn("btlzihao", [f for f, _, _ in records["biaotilan"].fields])
        self.assertNotIn("tuxianshi", [f for f, _, _ in records["tuzhizt"].fields], "a member function")


if __name__ == "__main__":
    unittest.main()
