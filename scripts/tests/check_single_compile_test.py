#!/usr/bin/env python3
"""Cases of the check that each source is compiled once."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import check_single_compile  # noqa: E402


def entry(target, source, directory="/b/calc"):
    """One compile_commands.json entry of `target` compiling `source`."""
    output = f"CMakeFiles/{target}.dir/{os.path.basename(source)}.o"
    return {"directory": directory, "file": source, "output": output,
            "command": f"c++ -O2 -o {output} -c {source}"}


class Findings(unittest.TestCase):
    def test_cases(self):
        # (name, entries, number of sources reported)
        cases = [
            ("each source once", [entry("calc", "/s/calc/a.cpp"), entry("calc", "/s/calc/b.cpp"),
                                  entry("calc_tests", "/s/calc/tests/a_test.cpp")], 0),
            ("same name in two folders", [entry("calc", "/s/calc/util.cpp"),
                                          entry("model", "/s/model/util.cpp")], 0),
            ("a helper in two test targets", [entry("calc_tests", "/s/model/tests/fixture.cpp"),
                                              entry("model_tests", "/s/model/tests/fixture.cpp")], 1),
            ("relative and absolute spelling",
             [entry("model", "/s/model/room.cpp"), entry("tool", "../../s/model/room.cpp", "/b/tools")], 1),
            ("three targets, two sources", [entry(t, s) for t in ("a", "b", "c")
                                            for s in ("/s/x.cpp", "/s/y.cpp")], 2),
            ("object named by -o only", [{"directory": "/b", "file": "/s/x.cpp", "command": "c++ -o x1.o -c /s/x.cpp"},
                                         {"directory": "/b", "file": "/s/x.cpp", "command": "c++ -o x2.o -c /s/x.cpp"}], 1),
        ]
        for name, entries, want in cases:
            with self.subTest(name):
                got = check_single_compile.check(entries)
                self.assertEqual(len(got), want, got)
        got = check_single_compile.check(cases[-1][1])
        self.assertIn("/s/x.cpp: compiled 2 times (x1.o, x2.o)", got[0])


class Program(unittest.TestCase):
    def run_on(self, entries):
        with tempfile.TemporaryDirectory() as build:
            if entries is not None:
                with open(os.path.join(build, "compile_commands.json"), "w", encoding="utf-8") as f:
                    json.dump(entries, f)
            return subprocess.run([sys.executable, os.path.join(HERE, "..", "check_single_compile.py"), build],
                                  capture_output=True, text=True)

    def test_exit_codes(self):
        clean = self.run_on([entry("calc", "/s/a.cpp")])
        self.assertEqual(clean.returncode, 0, clean.stdout + clean.stderr)
        twice = self.run_on([entry("calc", "/s/a.cpp"), entry("tool", "/s/a.cpp")])
        self.assertEqual(twice.returncode, 1)
        self.assertIn("/s/a.cpp: compiled 2 times", twice.stdout)
        missing = self.run_on(None)
        self.assertEqual(missing.returncode, 2)
        self.assertIn("cannot read", missing.stderr)


if __name__ == "__main__":
    unittest.main()
