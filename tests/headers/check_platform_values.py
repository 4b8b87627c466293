#!/usr/bin/env python3
"""Checks the constants and structure sizes of platform/include against mingw-w64's.

1. The platform's headers are read for the names they define: object-like macros whose
   value is built of integer literals, casts and other such macros; enumerators; and the
   typedef names of structures with a body.
2. A host program built against the platform's headers (with the program's 16-bit wchar_t)
   prints the value of each name that is an integer and the size of each structure, so a
   macro built from other macros has the value the compiler gives it.
3. For every name that mingw-w64's headers (with ce_extras.h) also define, a static
   assertion comparing the two is generated and compiled with x86_64-w64-mingw32-g++: the
   device is a 64-bit host build, and both sides are LLP64 in what the headers declare.
4. The names whose assertion fails are compared with the known differences (a file of
   `NAME reason` lines): an unlisted difference fails the check, and so does a listed name
   that no longer differs.

Usage: check_platform_values.py --host-cxx CXX --platform-include DIR --known FILE
"""

from __future__ import annotations

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field

MINGW_CXX = "x86_64-w64-mingw32-g++"
HERE = os.path.dirname(os.path.abspath(__file__))
CE_EXTRAS = os.path.join(HERE, "include")
MINGW_FLAGS = ["-std=c++17", "-DUNICODE", "-D_UNICODE"]
# The platform headers a program includes by name; windows.h brings the rest.
HEADERS = ["windows.h", "commctrl.h", "commdlg.h", "windowsx.h", "dlgs.h", "colordlg.h",
           "aygshell.h", "imgdecmp.h"]

DEFINE = re.compile(r"^\s*#\s*define\s+([A-Za-z_]\w*)(\(?)\s*(.*?)\s*(?://.*)?$")
TOKEN = re.compile(r"0[xX][0-9a-fA-F]+[uUlL]*|\d+[uUlL]*|[A-Za-z_]\w*|<<|>>|\S")
OPERATORS = set("()|&~+-*/^<>") | {"<<", ">>"}
# Words a cast may name besides the platform's own typedefs.
C_TYPE_WORDS = {"int", "unsigned", "signed", "long", "short", "char"}
ENUM_BODY = re.compile(r"\benum\b[^{;]*\{([^}]*)\}", re.S)
STRUCT_TYPEDEF = re.compile(r"\btypedef\s+(?:struct|union)\b[^{;]*\{", re.S)
TYPEDEF_NAME = re.compile(r"\btypedef\b[^;{]*?\b([A-Za-z_]\w*)\s*;")


@dataclass
class Declarations:
    macros: dict[str, list[str]] = field(default_factory=dict)  # name -> value tokens
    enumerators: list[str] = field(default_factory=list)
    structures: list[str] = field(default_factory=list)
    types: set[str] = field(default_factory=set)


def strip_comments(text: str) -> str:
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def logical_lines(text: str) -> list[str]:
    return text.replace("\\\n", " ").splitlines()


def matching_brace(text: str, open_at: int) -> int:
    depth = 0
    for i in range(open_at, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return i
    return len(text)


def read_declarations(include_dir: str) -> Declarations:
    found = Declarations()
    for name in sorted(os.listdir(include_dir)):
        if not name.endswith(".h"):
            continue
        with open(os.path.join(include_dir, name), encoding="utf-8") as f:
            text = strip_comments(f.read())
        for line in logical_lines(text):
            match = DEFINE.match(line)
            if match and not match.group(2):
                found.macros[match.group(1)] = TOKEN.findall(match.group(3))
        for body in ENUM_BODY.findall(text):
            for item in body.split(","):
                item = item.strip()
                if item:
                    found.enumerators.append(re.match(r"[A-Za-z_]\w*", item).group(0))
        for match in STRUCT_TYPEDEF.finditer(text):
            close = matching_brace(text, match.end() - 1)
            names = text[close + 1:text.index(";", close)]
            # The first plain name after the body is the structure's; pointer names follow.
            for alias in (a.strip() for a in names.split(",")):
                if re.fullmatch(r"[A-Za-z_]\w*", alias):
                    found.structures.append(alias)
                    break
        found.types.update(TYPEDEF_NAME.findall(text))
        found.types.update(re.findall(r"DECLARE_HANDLE\((\w+)\)", text))
    return found


def integer_macros(found: Declarations) -> list[str]:
    """The macros whose value is an integer expression, found by a fixed point."""
    known: set[str] = set()
    changed = True
    while changed:
        changed = False
        for name, tokens in found.macros.items():
            if name in known or not tokens:
                continue
            if all(t[0].isdigit() or t in OPERATORS or t in known or t in found.types
                   or t in C_TYPE_WORDS or t in found.enumerators for t in tokens) \
                    and any(t[0].isdigit() or t in known or t in found.enumerators
                            for t in tokens):
                known.add(name)
                changed = True
    return sorted(known)


def run(command: list[str], **kwargs) -> subprocess.CompletedProcess:
    return subprocess.run(command, capture_output=True, text=True, check=False, **kwargs)


def includes(include_dir: str | None = None) -> str:
    """The include lines of HEADERS, of those in include_dir when one is given."""
    return "".join(f"#include <{h}>\n" for h in HEADERS
                   if include_dir is None or os.path.exists(os.path.join(include_dir, h)))


def host_values(host_cxx: str, include_dir: str, constants: list[str], structures: list[str],
                work: str) -> dict[str, int]:
    """Builds and runs a host program printing our side: NAME value, or sizeof:NAME size."""
    lines = [includes(include_dir), "#include <cstdio>\n#include <type_traits>\n",
             "template <typename T> void show(const char* name, T value)\n{\n"
             "    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)\n"
             "        std::printf(\"%s %lld\\n\", name, static_cast<long long>(value));\n}\n",
             "int main()\n{\n"]
    lines += [f"    show(\"{n}\", {n});\n" for n in constants]
    lines += [f"    std::printf(\"sizeof:{s} %zu\\n\", sizeof({s}));\n" for s in structures]
    lines.append("}\n")
    source = os.path.join(work, "platform_values.cpp")
    with open(source, "w", encoding="utf-8") as f:
        f.writelines(lines)
    program = os.path.join(work, "platform_values")
    built = run([host_cxx, "-std=c++17", "-fshort-wchar", "-w", "-I", include_dir, source,
                 "-o", program])
    if built.returncode != 0:
        raise RuntimeError(f"the host program does not build:\n{built.stderr}")
    printed = run([program])
    values = {}
    for line in printed.stdout.splitlines():
        name, value = line.rsplit(" ", 1)
        values[name] = int(value)
    return values


def mingw_names(mingw: str, work: str) -> tuple[set[str], set[str]]:
    """The macro names mingw-w64 defines, and every identifier its headers mention."""
    source = os.path.join(work, "mingw_names.cpp")
    with open(source, "w", encoding="utf-8") as f:
        f.write(includes())
    flags = [*MINGW_FLAGS, "-I", CE_EXTRAS, source]
    defined = run([mingw, "-E", "-dM", *flags])
    expanded = run([mingw, "-E", "-P", *flags])
    if defined.returncode != 0 or expanded.returncode != 0:
        raise RuntimeError(f"mingw-w64's headers do not preprocess:\n{defined.stderr}")
    macros = {line.split()[1].split("(")[0] for line in defined.stdout.splitlines()
              if line.startswith("#define ")}
    return macros, set(re.findall(r"[A-Za-z_]\w*", expanded.stdout))


def compare_with_mingw(mingw: str, ours: dict[str, int], work: str) -> dict[str, str]:
    """Compiles one assertion per name; answers the names that fail, with what differs."""
    checks = []
    for key, value in sorted(ours.items()):
        if key.startswith("sizeof:"):
            name = key[len("sizeof:"):]
            checks.append((f"size of {name}", name, f"sizeof({name})", value))
        else:
            checks.append((key, key, f"static_cast<long long>({key})", value))
    lines = [includes(),
             "template <typename Name, long long Ours, long long Theirs> struct check {\n"
             "    static_assert(Ours == Theirs, \"differs from mingw-w64\");\n};\n"]
    first_line = sum(text.count("\n") for text in lines) + 1
    by_line, by_tag = {}, {}
    for number, (label, name, expression, value) in enumerate(checks, start=first_line):
        tag = name if not label.startswith("size of ") else f"sizeof_{name}"
        lines.append(f"struct check_{tag}; template struct check<check_{tag}, {value}LL, "
                     f"{expression}>;\n")
        by_line[number] = by_tag[tag] = (label, value)
    source = os.path.join(work, "mingw_check.cpp")
    with open(source, "w", encoding="utf-8") as f:
        f.writelines(lines)
    compiled = run([mingw, *MINGW_FLAGS, "-fsyntax-only", "-fmax-errors=0", "-I", CE_EXTRAS,
                    source])
    failing: dict[str, str] = {}
    # A failed assertion names its instantiation, which holds both values.
    for tag, theirs in re.findall(r"struct check<check_(\w+), -?\d+, (-?\d+)>", compiled.stderr):
        label, value = by_tag[tag]
        failing[label] = f"ours {value}, mingw-w64 {theirs}"
    # Any other error (mingw-w64's name is not an integer, say) is reported at its line.
    location = re.compile(re.escape(source) + r":(\d+):\d+: error: (.*)")
    for line in compiled.stderr.splitlines():
        match = location.match(line)
        if match and int(match.group(1)) in by_line:
            label, value = by_line[int(match.group(1))]
            failing.setdefault(label, f"ours {value}; {match.group(2)}")
    if compiled.returncode != 0 and not failing:
        raise RuntimeError(f"the assertions do not compile:\n{compiled.stderr}")
    return failing


def read_known(path: str) -> dict[str, str]:
    """NAME or `size of NAME`, then its reason, one a line; # starts a comment."""
    known = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            match = re.match(r"(size of \w+|\w+)\s+(.+)", line)
            if not match:
                raise RuntimeError(f"{path}: a line without a reason: {line}")
            known[match.group(1)] = match.group(2)
    return known


@dataclass
class Outcome:
    ours: dict[str, int]  # what was compared: NAME, or sizeof:NAME, and our value
    failing: dict[str, str]  # what differs from mingw-w64, and how
    unexplained: list[str]
    stale: list[str]


def check(mingw: str, host_cxx: str, include_dir: str, known_path: str) -> Outcome:
    found = read_declarations(include_dir)
    with tempfile.TemporaryDirectory() as work:
        macros, identifiers = mingw_names(mingw, work)
        constants = [n for n in integer_macros(found) + sorted(set(found.enumerators))
                     if n in macros or n in identifiers]
        structures = [s for s in sorted(set(found.structures)) if s in identifiers]
        ours = host_values(host_cxx, include_dir, constants, structures, work)
        failing = compare_with_mingw(mingw, ours, work)
    known = read_known(known_path)
    return Outcome(ours, failing, sorted(set(failing) - set(known)),
                   sorted(set(known) - set(failing)))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host-cxx", required=True)
    parser.add_argument("--platform-include", required=True)
    parser.add_argument("--known", required=True, help="the known differences")
    args = parser.parse_args()

    mingw = shutil.which(MINGW_CXX)
    if mingw is None:
        print(f"{MINGW_CXX} is not installed; scripts/setup.sh installs it "
              "(package g++-mingw-w64-x86-64).")
        return 1
    outcome = check(mingw, args.host_cxx, args.platform_include, args.known)
    for label in outcome.unexplained:
        print(f"differs from mingw-w64 and is not a known difference: {label} "
              f"({outcome.failing[label]})")
    for label in outcome.stale:
        print(f"listed as a known difference but does not differ: {label}")
    sizes = sum(1 for k in outcome.ours if k.startswith("sizeof:"))
    print(f"compared {len(outcome.ours) - sizes} constants and {sizes} structure sizes; "
          f"{len(outcome.failing)} differ")
    return 1 if outcome.unexplained or outcome.stale else 0


if __name__ == "__main__":
    sys.exit(main())
