"""Cases of scripts/check_layers.py on small trees: each a tree, then what the check says."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import check_layers  # noqa: E402

LAYERS = """
part platform platform libraries platform/include platform
part program - std platform/include .
layer include platform platform/include
layer base platform platform/base -- include
layer gdi platform platform/gdi -- base include
layer user platform platform/user -- gdi base include
layer controls platform platform/user/controls -- user base include
layer program program app -- include
"""

# A tree that keeps every rule.
CLEAN = {
    "platform/include/windows.h": '#include "windef.h"\n',
    "platform/include/windef.h": "",
    "platform/base/text.h": '#include "windef.h"\n#include <string>\n',
    "platform/gdi/gdi.h": '#include "base/text.h"\n#include <ft2build.h>\n',
    "platform/user/window.h": '#include "gdi/gdi.h"\n',
    "platform/user/controls/edit.cpp": '#include "user/window.h"\n#include "edit.h"\n',
    "platform/user/controls/edit.h": "",
    "app/main.cpp": ('#include <windows.h>\n#include <string.h>\n#include <new>\n'
                     '#include "app/main.h"\n'),
    "app/main.h": "",
    "app/main.rc": "#include <windows.h>\n",
}

# (what the case shows, files added to the clean tree, a line the check must print).
FAULTS = [
    ("two layers including each other",
     {"platform/user/window.h": '#include "gdi/gdi.h"\n#include "controls/edit.h"\n'},
     "cycle between layers controls, user"),
    ("a layer including one it does not name",
     {"platform/gdi/gdi.h": '#include "user/window.h"\n'},
     'platform/gdi/gdi.h:1: "user/window.h" is in layer user, which layer gdi may not include'),
    ("the program including a platform internal",
     {"app/main.h": '#include "platform/base/text.h"\n'},
     'app/main.h:1: "platform/base/text.h" is in layer base, which layer program may not '
     "include"),
    ("the program including a library header",
     {"app/main.h": "#include <SDL.h>\n"},
     "app/main.h:1: <SDL.h> is neither in the tree nor in the standard library"),
    ("the program including a file of no layer",
     {"app/main.h": '#include "tests/helper.h"\n', "tests/helper.h": ""},
     'app/main.h:1: "tests/helper.h" finds tests/helper.h, which is in no layer'),
    ("an include that finds nothing",
     {"platform/base/text.h": '#include "gone.h"\n'},
     'platform/base/text.h:1: "gone.h" finds no file'),
    ("a platform folder in no layer",
     {"platform/net/socket.cpp": ""},
     "platform/net/socket.cpp: in no layer of platform (platform/)"),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


def run_check(files, layers=LAYERS):
    """The check's exit status and what it printed, on a tree of `files`."""
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        layers_file = os.path.join(root, "layers.txt")
        with open(layers_file, "w", encoding="utf-8") as out:
            out.write(layers)
        output = io.StringIO()
        with contextlib.redirect_stdout(output), contextlib.redirect_stderr(output):
            status = check_layers.main(["--root", root, "--layers", layers_file])
        return status, output.getvalue()


class CheckLayersTest(unittest.TestCase):
    def test_a_tree_that_keeps_the_layers_passes(self):
        status, output = run_check(CLEAN)
        self.assertEqual(status, 0, output)
        self.assertIn("5 includes between them, no cycle", output)

    def test_each_fault_fails_the_check_and_names_its_line(self):
        for what, changed, expected in FAULTS:
            with self.subTest(what):
                status, output = run_check({**CLEAN, **changed})
                self.assertEqual(status, 1, output)
                self.assertIn(expected, output)

    def test_includes_are_resolved_as_the_compiler_does(self):
        # gdi/ and the public headers both have a text.h: "..." finds gdi's own first (no
        # include between layers), <...> only searches the include paths (gdi -> include).
        tree = {**CLEAN, "platform/gdi/text.h": "", "platform/include/text.h": ""}
        for line, edges in (('#include "text.h"\n', 4), ("#include <text.h>\n", 5)):
            with self.subTest(line.strip()):
                status, output = run_check({**tree, "platform/gdi/gdi.h": line})
                self.assertEqual(status, 0, output)
                self.assertIn(f"{edges} includes between them", output)

    def test_includes_in_comments_are_left_alone(self):
        status, output = run_check({**CLEAN, "platform/gdi/gdi.h":
                                    '/* an old line:\n#include "user/window.h"\n*/\n'})
        self.assertEqual(status, 0, output)

    def test_a_layer_may_name_only_layers_below_it(self):
        broken = LAYERS.replace("layer base platform platform/base -- include",
                                "layer base platform platform/base -- gdi include")
        status, output = run_check(CLEAN, broken)
        self.assertEqual(status, 2, output)
        self.assertIn("layer base names gdi, which is not a layer below it", output)


if __name__ == "__main__":
    unittest.main()
