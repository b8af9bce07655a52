#!/usr/bin/python3
"""The name split of scripts/glossary: a known part never takes letters of a neighbouring syllable, unknown
letters stay together, and the page it writes depends on nothing but the sources."""
import importlib.machinery
import importlib.util
import pathlib
import unittest

_SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "glossary"
_loader = importlib.machinery.SourceFileLoader("glossary", str(_SCRIPT))
_spec = importlib.util.spec_from_loader("glossary", _loader)
glossary = importlib.util.module_from_spec(_spec)
_loader.exec_module(glossary)


class Split(unittest.TestCase):
    def test_chinese_of_names(self):
        cases = {
            # a known part inside a syllable ("zu" of zuo, "to" of tong, "a" of drawing) is no part
            "Gongzuozt": "工作状态",
            "jiaoyanTongguo": "校验通过",
            "drawingPage": "绘图页",
            "comCADclick": "CAD按钮单击",
            # the longest known part still wins, initialisms and digits stay
            "zbbzcadfd": "坐标标注CAD分段",
            "hscroll1change": "h滚动条1改变",
            "a101": "第1族第1号构件计算过程",
        }
        for name, zh in cases.items():
            with self.subTest(name=name):
                self.assertEqual(glossary.chinese(name), zh)

    def test_unknown_letters_stay_one_piece(self):
        self.assertEqual(glossary.split_name("qwxzt"), ["qwx", "zt"])
        self.assertEqual(glossary.split_name("huaFoo"), ["hua", "foo"])


if __name__ == "__main__":
    unittest.main()
