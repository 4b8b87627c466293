"""Cases of check_platform_values.py on a small platform header: one clean, one with faults."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_platform_values  # noqa: E402

HOST_CXX = os.environ.get("CXX", "c++")

# Right values, written as the platform writes them: casts, suffixes, a style built from
# others defined after it, an enum, two structures.
CLEAN = {
    "WM_MOVE": "#define WM_MOVE 0x0003",
    "WM_SIZE": "#define WM_SIZE 0x0005",
    "WS_POPUPWINDOW": "#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)",
    "WS_POPUP": "#define WS_POPUP 0x80000000L",
    "WS_BORDER": "#define WS_BORDER 0x00800000L",
    "WS_SYSMENU": "#define WS_SYSMENU 0x00080000L",
    "CW_USEDEFAULT": "#define CW_USEDEFAULT ((int)0x80000000)",
    "SIPSTATE": "typedef enum tagSIPSTATE { SIP_UP = 0, SIP_DOWN = 1 } SIPSTATE;",
    "RECT": "typedef struct tagRECT {\n    LONG left;\n    LONG top;\n    LONG right;\n"
            "    LONG bottom;\n} RECT, *PRECT;",
    "POINT": "typedef struct tagPOINT {\n    LONG x;\n    LONG y;\n} POINT, *PPOINT;",
}

# (what the fault is, the declaration replaced, its faulty form, the names reported).
FAULTS = [
    ("a wrong value", "WM_SIZE", "#define WM_SIZE 0x0006", ["WM_SIZE"]),
    ("a wrong part of a combined style", "WS_BORDER", "#define WS_BORDER 0x00400000L",
     ["WS_BORDER", "WS_POPUPWINDOW"]),
    ("a wrong sign", "CW_USEDEFAULT", "#define CW_USEDEFAULT 0x80000000", ["CW_USEDEFAULT"]),
    ("a wrong enumerator", "SIPSTATE",
     "typedef enum tagSIPSTATE { SIP_UP = 0, SIP_DOWN = 2 } SIPSTATE;", ["SIP_DOWN"]),
    ("a member of the wrong width", "POINT",
     "typedef struct tagPOINT {\n    SHORT x;\n    SHORT y;\n} POINT;", ["size of POINT"]),
]

PRELUDE = ("#pragma once\n#include <stdint.h>\ntypedef int32_t LONG;\ntypedef int16_t SHORT;\n"
           "typedef unsigned int UINT;\n")


class CheckPlatformValuesTest(unittest.TestCase):
    def run_check(self, declarations: dict, known: str) -> check_platform_values.Outcome:
        mingw = shutil.which(check_platform_values.MINGW_CXX)
        self.assertIsNotNone(mingw, "scripts/setup.sh installs mingw-w64")
        with tempfile.TemporaryDirectory() as work:
            include = os.path.join(work, "include")
            os.mkdir(include)
            with open(os.path.join(include, "windows.h"), "w", encoding="utf-8") as f:
                f.write(PRELUDE + "\n".join(declarations.values()) + "\n")
            known_path = os.path.join(work, "known.txt")
            with open(known_path, "w", encoding="utf-8") as f:
                f.write(known)
            return check_platform_values.check(mingw, HOST_CXX, include, known_path)

    def test_clean_header_passes_with_the_values_the_compiler_gives(self):
        outcome = self.run_check(CLEAN, "# nothing differs\n")
        self.assertEqual(outcome.failing, {})
        self.assertEqual((outcome.unexplained, outcome.stale), ([], []))
        self.assertEqual(outcome.ours["WS_POPUPWINDOW"], 0x80880000)
        self.assertEqual(outcome.ours["CW_USEDEFAULT"], -0x80000000)
        self.assertEqual(outcome.ours["SIP_DOWN"], 1)
        self.assertEqual(outcome.ours["sizeof:RECT"], 16)

    def test_each_fault_is_reported_and_a_listed_name_that_agrees_is_stale(self):
        declarations = dict(CLEAN)
        expected = []
        for _, replaced, faulty, reported in FAULTS:
            declarations[replaced] = faulty
            expected += reported
        # WM_SIZE is listed, so its fault is explained; WM_MOVE is listed but agrees.
        known = "WM_SIZE the fixture's reason\nWM_MOVE a difference that went away\n"
        outcome = self.run_check(declarations, known)
        self.assertEqual(sorted(outcome.failing), sorted(expected))
        self.assertEqual(outcome.unexplained, sorted(set(expected) - {"WM_SIZE"}))
        self.assertEqual(outcome.stale, ["WM_MOVE"])
        self.assertIn("mingw-w64 5", outcome.failing["WM_SIZE"])


if __name__ == "__main__":
    unittest.main()
