#!/usr/bin/env python3
"""Compiles each program source against mingw-w64's Win32 headers plus ce_extras.h.

The program is plain Windows CE code: with a desktop Win32 SDK and the Pocket PC names it
lacks (include/ beside this script), every source must compile without an error or a
warning, with the flags the project builds the program with. Only the syntax is checked;
nothing is linked.

Usage: compile_program.py --root DIR SOURCE...
"""

from __future__ import annotations

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

COMPILER = "i686-w64-mingw32-g++"
HERE = os.path.dirname(os.path.abspath(__file__))
# The CE SDK is Unicode only; the warnings are the project's own.
FLAGS = ["-std=c++17", "-fsyntax-only", "-DUNICODE", "-D_UNICODE", "-Wall", "-Wextra",
         "-Wno-unused-parameter", "-Werror"]


def find_compiler() -> str | None:
    return shutil.which(COMPILER)


def include_flags(root: str) -> list[str]:
    return ["-I", os.path.join(HERE, "include"), "-I", root]


def precompile_windows_h(compiler: str, root: str, folder: str) -> tuple[str | None, str]:
    """Every program source includes windows.h, which is most of its parse: precompiled once
    and included first, it is read once instead of once a source. Returns the header to
    include (None when it does not compile) and the compiler's output."""
    prefix = os.path.join(folder, "win32_prefix.h")
    with open(prefix, "w", encoding="utf-8") as header:
        header.write("#include <windows.h>\n")
    flags = [f for f in FLAGS if f != "-fsyntax-only"]
    command = [compiler, *flags, *include_flags(root), "-x", "c++-header", prefix,
               "-o", prefix + ".gch"]
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    output = done.stdout + done.stderr
    return (prefix if done.returncode == 0 and not output.strip() else None), output


def compile_one(compiler: str, root: str, prefix: str, source: str) -> tuple[str, int, str]:
    command = [compiler, *FLAGS, "-Winvalid-pch", "-include", prefix, *include_flags(root),
               source]
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    return source, done.returncode, done.stdout + done.stderr


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the repository's root")
    parser.add_argument("sources", nargs="+")
    args = parser.parse_args()

    compiler = find_compiler()
    if compiler is None:
        print(f"{COMPILER} is not installed; scripts/setup.sh installs it "
              "(package g++-mingw-w64-i686).")
        return 1
    jobs = min(4, os.cpu_count() or 1)
    failed = []
    with tempfile.TemporaryDirectory(prefix="tandemo-win32-") as folder:
        prefix, output = precompile_windows_h(compiler, args.root, folder)
        if prefix is None:
            print(f"windows.h with ce_extras.h does not compile:\n{output}")
            return 1
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            for source, code, output in pool.map(
                    lambda s: compile_one(compiler, args.root, prefix, s), args.sources):
                if code != 0 or output.strip():
                    failed.append(source)
                    print(f"--- {os.path.relpath(source, args.root)}\n{output}")
    if failed:
        print(f"{len(failed)} of {len(args.sources)} sources do not compile against "
              "the Win32 headers.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
