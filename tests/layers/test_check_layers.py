#!/usr/bin/python3
"""The layer checker on small made-up source trees: it must catch what it is there to catch."""
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_layers  # noqa: E402

SRC = Path(__file__).resolve().parents[2] / "src"


class FakeTree(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.dir)
        self._saved = dict(check_layers.EXCEPTIONS)
        self.addCleanup(self._restore)
        check_layers.EXCEPTIONS.clear()

    def _restore(self):
        check_layers.EXCEPTIONS.clear()
        check_layers.EXCEPTIONS.update(self._saved)

    def put(self, rel, *includes):
        p = self.dir / rel
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text("// x\n" + "".join(f'#include "{i}"\n' for i in includes), encoding="utf-8")

    def test_downward_and_own_includes_pass(self):
        self.put("model/a.h", "platform/vb.h", "model/b.h")
        self.put("coords/c.cpp", "dims/jihe.h", "view/tuzhi.h", "typewin/framework/errlog.h")
        self.put("typewin/shell/w.cpp", "catalogue/catalogue.h", "typewin/framework/errlog.h")
        self.put("shell/s.cpp", "typewin/shell/familywindow.h")
        self.put("main.cpp", "shell/qidong.h", "platform/app.h")
        self.assertEqual(check_layers.check(self.dir), [])

    def test_upward_and_sideways_includes_are_named_by_file_and_line(self):
        self.put("dims/d.cpp", "model/a.h", "coords/lunkuo.h")
        self.put("typewin/framework/f.cpp", "typewin/shell/familywindow.h")
        self.put("model/m.h", "view/tuzhi.h")
        self.put("main.cpp", "unfold/zujian.h")
        self.assertEqual(
            check_layers.check(self.dir),
            [
                'dims/d.cpp:3: dims may not include "coords/lunkuo.h" (coords)',
                "main.cpp:2: main may not include \"unfold/zujian.h\" (unfold)",
                'model/m.h:2: model may not include "view/tuzhi.h" (view)',
                'typewin/framework/f.cpp:2: typewin/framework may not include "typewin/shell/familywindow.h" '
                "(typewin/shell)",
            ],
        )

    def test_an_exception_covers_one_file_and_one_header_only(self):
        check_layers.EXCEPTIONS[("view/a.cpp", "dims/biaozhu.h")] = "test"
        self.put("view/a.cpp", "dims/biaozhu.h")
        self.put("view/b.cpp", "dims/biaozhu.h")  # the same reach from another file
        self.put("view/a.h", "dims/tuxing.h")  # another header of the same subsystem
        self.assertEqual(
            check_layers.check(self.dir),
            [
                'view/a.h:2: view may not include "dims/tuxing.h" (dims)',
                'view/b.cpp:2: view may not include "dims/biaozhu.h" (dims)',
            ],
        )

    def test_an_exception_no_longer_met_fails(self):
        check_layers.EXCEPTIONS[("view/a.cpp", "dims/biaozhu.h")] = "test"
        self.put("view/a.cpp", "model/a.h")
        self.assertEqual(
            check_layers.check(self.dir),
            ['view/a.cpp: the exception for "dims/biaozhu.h" no longer occurs; remove it from the table'],
        )

    def test_calculation_headers_are_open_to_all_and_closed_themselves(self):
        self.put("model/a.h", "unfold/kuangxian.h", "dims/quzheng.h")
        self.put("unfold/kuangxian.h", "platform/vb.h", "model/lunkuo.h")
        self.assertEqual(
            check_layers.check(self.dir),
            ['unfold/kuangxian.h:3: a header of the calculation library includes "model/lunkuo.h"'],
        )

    def test_an_unknown_folder_fails(self):
        self.put("gadgets/g.cpp", "model/a.h")
        self.assertEqual(check_layers.check(self.dir), ["gadgets/g.cpp:1: subsystem 'gadgets' is not in the layer table"])

    def test_a_forbidden_include_added_to_a_copy_of_the_real_tree_fails(self):
        shutil.copytree(SRC, self.dir / "src")
        check_layers.EXCEPTIONS.update(self._saved)
        self.assertEqual(check_layers.check(self.dir / "src"), [])
        jihe = self.dir / "src/dims/jihe.cpp"
        text = jihe.read_text(encoding="utf-8")
        jihe.write_text('#include "coords/lunkuo.h"\n' + text, encoding="utf-8")
        self.assertEqual(
            check_layers.check(self.dir / "src"), ['dims/jihe.cpp:1: dims may not include "coords/lunkuo.h" (coords)']
        )


if __name__ == "__main__":
    unittest.main()
