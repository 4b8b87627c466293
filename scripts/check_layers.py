#!/usr/bin/env python3
"""Checks the #include lines of the tree against its layers (scripts/layers.txt).

Each include is resolved as the compiler does it for that part of the tree: a "..." name in
the including file's folder first, then in the part's include paths in order; a <...> name
in the include paths only. An include found in the tree names the layer of the file it
finds; one found nowhere in the tree is a library header. The check fails on a cycle between
layers, on an include of a layer that the including layer does not name, on an include that
finds a file outside every layer, on a "..." include that finds nothing, on a header from
outside the tree that a `std` part may not use, and on a source file in a part's home folder
that is in no layer.

Usage: check_layers.py [--root DIR] [--layers FILE]
"""

from __future__ import annotations

import argparse
import os
import re
import sys
from dataclasses import dataclass, field

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".rc")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^<>"]+)[>"]')

# The headers of the C++ standard library, the C library among them.
STANDARD_HEADERS = frozenset(
    """
    algorithm any array atomic barrier bit bitset cassert ccomplex cctype cerrno cfenv cfloat
    charconv chrono cinttypes ciso646 climits clocale cmath codecvt compare complex concepts
    condition_variable coroutine csetjmp csignal cstdalign cstdarg cstdbool cstddef cstdint
    cstdio cstdlib cstring ctgmath ctime cuchar cwchar cwctype deque exception execution
    expected filesystem format forward_list fstream functional future initializer_list iomanip
    ios iosfwd iostream istream iterator latch limits list locale map memory memory_resource
    mutex new numbers numeric optional ostream queue random ranges ratio regex scoped_allocator
    semaphore set shared_mutex source_location span sstream stack stdexcept stop_token
    streambuf string string_view syncstream system_error thread tuple type_traits typeindex
    typeinfo unordered_map unordered_set utility valarray variant vector version
    assert.h complex.h ctype.h errno.h fenv.h float.h inttypes.h iso646.h limits.h locale.h
    math.h setjmp.h signal.h stdalign.h stdarg.h stdatomic.h stdbool.h stddef.h stdint.h
    stdio.h stdlib.h stdnoreturn.h string.h tgmath.h threads.h time.h uchar.h wchar.h wctype.h
    """.split()
)


class LayersError(Exception):
    pass


@dataclass
class Part:
    name: str
    home: str | None  # every source file under it must be in a layer of the part
    outside: str  # "libraries" or "std"
    paths: list[str]


@dataclass
class Layer:
    name: str
    part: Part
    folders: list[str]
    may_include: set[str] = field(default_factory=set)


def normalized(folder):
    folder = os.path.normpath(folder)
    return "" if folder == "." else folder


def parse_layers(path):
    """The parts and the layers (bottom-up) of a layers file."""
    parts = {}
    layers = []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            where = f"{path}:{number}"
            if words[0] == "part" and len(words) >= 4:
                name, home, outside = words[1], words[2], words[3]
                if outside not in ("libraries", "std"):
                    raise LayersError(f"{where}: a part takes `libraries` or `std`, not {outside}")
                if name in parts:
                    raise LayersError(f"{where}: part {name} is given twice")
                home = None if home == "-" else normalized(home)
                parts[name] = Part(name, home, outside, [normalized(p) for p in words[4:]])
            elif words[0] == "layer" and len(words) >= 4:
                layers.append(parse_layer(words[1:], parts, layers, where))
            else:
                raise LayersError(f"{where}: expected `part NAME HOME OUTSIDE PATH...` or "
                                  f"`layer NAME PART FOLDER... [-- MAY-INCLUDE...]`")
    if not layers:
        raise LayersError(f"{path}: no layers")
    return parts, layers


def parse_layer(words, parts, earlier, where):
    name, part_name, rest = words[0], words[1], words[2:]
    if part_name not in parts:
        raise LayersError(f"{where}: layer {name} is of part {part_name}, which is not given")
    folders, named = rest, []
    if "--" in rest:
        folders, named = rest[: rest.index("--")], rest[rest.index("--") + 1 :]
    known = {layer.name for layer in earlier}
    if name in known:
        raise LayersError(f"{where}: layer {name} is given twice")
    for other in named:
        if other not in known:
            raise LayersError(f"{where}: layer {name} names {other}, which is not a layer "
                              f"below it")
    if not folders:
        raise LayersError(f"{where}: layer {name} has no folders")
    return Layer(name, parts[part_name], [normalized(f) for f in folders], set(named))


def layer_of(path, layers):
    """The layer of the file at `path` (relative to the root): the longest folder holding it."""
    best, best_length = None, -1
    for layer in layers:
        for folder in layer.folders:
            inside = folder == "" or path == folder or path.startswith(folder + "/")
            if inside and len(folder) > best_length:
                best, best_length = layer, len(folder)
    return best


def includes_of(path):
    """(line, "<" or '"', name) of each #include outside comments."""
    found = []
    in_comment = False
    with open(path, encoding="utf-8", errors="replace") as lines:
        for number, line in enumerate(lines, 1):
            if in_comment:
                end = line.find("*/")
                if end < 0:
                    continue
                line = line[end + 2 :]
                in_comment = False
            match = INCLUDE.match(line)
            if match:
                found.append((number, match.group(1), match.group(2).strip()))
            start = line.rfind("/*")
            if start >= 0 and line.find("*/", start) < 0:
                in_comment = True
    return found


def resolve(root, including, kind, name, part):
    """The file an include finds, relative to the root; None when it finds none in the tree
    (a library header); "" when it finds one outside the tree."""
    folders = [os.path.dirname(including)] if kind == '"' else []
    folders += part.paths
    for folder in folders:
        candidate = os.path.normpath(os.path.join(root, folder, name))
        if os.path.isfile(candidate):
            relative = os.path.relpath(candidate, root)
            return "" if relative.startswith("..") else relative.replace(os.sep, "/")
    return None


def source_files(root, folder):
    for directory, subfolders, files in os.walk(os.path.join(root, folder)):
        subfolders.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.relpath(os.path.join(directory, name), root)
                yield path.replace(os.sep, "/")


def check(root, parts, layers):
    """The problems of the tree, and the includes between layers: {(from, to): [where]}."""
    problems = []
    edges = {}
    files = {}
    for layer in layers:
        for folder in layer.folders:
            for path in source_files(root, folder):
                if layer_of(path, layers) is layer:
                    files[path] = layer
    for part in parts.values():
        if part.home is None:
            continue
        for path in source_files(root, part.home):
            if path not in files:
                problems.append(f"{path}: in no layer of {part.name} ({part.home}/)")
    for path, layer in sorted(files.items()):
        for line, kind, name in includes_of(os.path.join(root, path)):
            where = f"{path}:{line}"
            shown = f"{kind}{name}{'>' if kind == '<' else kind}"
            target = resolve(root, path, kind, name, layer.part)
            if target is None:
                if kind == '"':
                    problems.append(f"{where}: {shown} finds no file")
                elif layer.part.outside == "std" and name not in STANDARD_HEADERS:
                    problems.append(f"{where}: {shown} is neither in the tree nor in the "
                                    f"standard library")
                continue
            other = layer_of(target, layers) if target else None
            if other is None:
                problems.append(f"{where}: {shown} finds {target or 'a file outside the tree'}, "
                                f"which is in no layer")
                continue
            if other is layer:
                continue
            edges.setdefault((layer.name, other.name), []).append(f"{where}: {shown}")
            if other.name not in layer.may_include:
                problems.append(f"{where}: {shown} is in layer {other.name}, which layer "
                                f"{layer.name} may not include")
    return problems, edges


def cycles(edges):
    """The groups of layers that include one another (strongly connected, two or more)."""
    graph = {}
    for source, target in edges:
        graph.setdefault(source, set()).add(target)
        graph.setdefault(target, set())
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for successor in sorted(graph[node]):
            if successor not in index:
                visit(successor)
                low[node] = min(low[node], low[successor])
            elif successor in on_stack:
                low[node] = min(low[node], index[successor])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


def main(arguments):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here), help="the tree to check")
    parser.add_argument("--layers", help="the layers file (default: ROOT/scripts/layers.txt)")
    options = parser.parse_args(arguments)
    root = os.path.abspath(options.root)
    try:
        parts, layers = parse_layers(options.layers or os.path.join(root, "scripts", "layers.txt"))
    except (LayersError, OSError) as error:
        print(f"check_layers: {error}", file=sys.stderr)
        return 2
    problems, edges = check(root, parts, layers)
    for group in cycles(edges):
        members = set(group)
        lines = [where for (source, target), found in sorted(edges.items())
                 if source in members and target in members for where in found[:1]]
        problems.insert(0, "cycle between layers " + ", ".join(group) + ":\n    " +
                        "\n    ".join(lines))
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"check_layers: {len(problems)} problem(s)", file=sys.stderr)
        return 1
    print(f"check_layers: {len(layers)} layers, {len(edges)} includes between them, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
