#!/usr/bin/env python3
"""Sums up the samples a benchmark's SamplingProfiler wrote.

    profile-report.py SAMPLES PROGRAM.exe [N [DEPTH]]

Prints the N (30) heaviest entries of: the module and function each sample was in (functions of
Wine's DLLs by their nearest export), the innermost function of the program on each stack (what
the program was doing, callees in other modules included), and each function of the program on
the stack (inclusive)."""
import bisect
import collections
import os
import re
import subprocess
import sys

PREFIX = "x86_64-w64-mingw32-"
WINE_DLLS = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows"


def image_base(path):
    out = subprocess.run([PREFIX + "objdump", "-p", path], capture_output=True, text=True).stdout
    m = re.search(r"ImageBase\s+([0-9a-fA-F]+)", out)
    return int(m.group(1), 16) if m else 0


def program_symbols(path):
    base = image_base(path)
    out = subprocess.run([PREFIX + "nm", "-C", "--defined-only", path], capture_output=True, text=True).stdout
    table = []
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] in "tT":
            table.append((int(parts[0], 16) - base, parts[2]))
    return sorted(table)


def export_symbols(path):
    out = subprocess.run([PREFIX + "objdump", "-p", path], capture_output=True, text=True).stdout
    rvas = {int(m.group(1)): int(m.group(2), 16)
            for m in re.finditer(r"\[\s*(\d+)\] \+base\[\s*\d+\] ([0-9a-f]+) Export RVA", out)}
    names = {}
    if "[Ordinal/Name Pointer] Table" in out:
        for m in re.finditer(r"\[\s*(\d+)\] (\S+)", out.split("[Ordinal/Name Pointer] Table")[1]):
            names[int(m.group(1))] = m.group(2)
    return sorted((rva, names.get(i, "#%d" % i)) for i, rva in rvas.items())


class Symbols:
    def __init__(self, program):
        self.program = os.path.basename(program).lower()
        self.tables = {self.program: program_symbols(program)}

    def name(self, module, rva):
        key = module.lower()
        if key not in self.tables:
            path = os.path.join(WINE_DLLS, key)
            self.tables[key] = export_symbols(path) if os.path.exists(path) else []
        table = self.tables[key]
        i = bisect.bisect_right(table, (rva, "\uffff")) - 1
        return table[i][1] if i >= 0 else "?"


def main():
    samples, program = sys.argv[1], sys.argv[2]
    top = int(sys.argv[3]) if len(sys.argv) > 3 else 30
    depth = int(sys.argv[4]) if len(sys.argv) > 4 else 6
    symbols = Symbols(program)
    leaf = collections.Counter()
    innermost = collections.Counter()
    inclusive = collections.Counter()
    stacks = collections.Counter()
    total = 0
    for line in open(samples):
        frames = [f.rsplit("+", 1) for f in line.split()]
        if not frames:
            continue
        total += 1
        names = [(m, symbols.name(m, int(r, 16)) if m != "?" else "?") for m, r in frames]
        leaf["%s!%s" % names[0]] += 1
        own = [n for m, n in names if m.lower() == symbols.program]
        innermost[own[0] if own else "(outside the program: %s)" % names[-1][0]] += 1
        for n in set(own):
            inclusive[n] += 1
        stacks[" < ".join(n.split("(")[0] for n in own[:depth])] += 1
    for title, counter in (("where the samples were", leaf),
                           ("innermost function of the program", innermost),
                           ("inclusive, functions of the program", inclusive),
                           ("innermost %d functions of the program" % depth, stacks)):
        print("== %s (%d samples)" % (title, total))
        for name, count in counter.most_common(top):
            print("%6d %5.1f%%  %s" % (count, 100.0 * count / max(total, 1), name[:400]))


main()
