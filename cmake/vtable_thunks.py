#!/usr/bin/env python3
"""Writes the vtable thunks of the optimised program.

The program's vtables name some sixty thousand times a few hundred virtual functions that Qt and
the C++ runtime define (QWidget::event, QObject::childEvent, ...): each slot is a symbol relocation
the loader resolves at every start. Given a first link of the program, this lists the functions of
shared libraries that its vtables name and writes, for each, a hidden local thunk that jumps to it
through the GOT, and the linker options (--wrap) that make the program's references use the thunk.
The slots then hold addresses inside the program, relocated by a bitmap entry (DT_RELR), and the
loader looks each function up once, for its GOT entry.

Only functions named inside vtables are wrapped: a virtual function's address is never compared
(a pointer to a virtual member holds its slot, not its address), whereas a table of pointers to
signals must keep Qt's own addresses.

usage: vtable_thunks.py NM READELF PROGRAM OUT_CPP OUT_RSP
"""
import bisect
import subprocess
import sys


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout.splitlines()


def main():
    nm, readelf, program, out_cpp, out_rsp = sys.argv[1:6]
    vtables = []
    for line in run(nm, "-S", "--defined-only", program):
        fields = line.split()
        if len(fields) == 4 and fields[3].startswith("_ZTV"):
            vtables.append((int(fields[0], 16), int(fields[1], 16)))
    vtables.sort()
    starts = [start for start, _ in vtables]

    functions = set()
    for line in run(readelf, "-W", "--dyn-syms", program):
        fields = line.split()
        if len(fields) >= 8 and fields[0].rstrip(":").isdigit() and fields[3] == "FUNC" and fields[6] == "UND":
            functions.add(fields[7].split("@")[0])

    wrapped = set()
    for line in run(readelf, "-W", "-r", program):
        fields = line.split()
        if len(fields) < 5 or fields[2] != "R_X86_64_64":
            continue
        name = fields[4].split("@")[0]
        if name not in functions:
            continue
        offset = int(fields[0], 16)
        i = bisect.bisect_right(starts, offset) - 1
        if i >= 0 and offset < vtables[i][0] + vtables[i][1]:
            wrapped.add(name)

    names = sorted(wrapped)
    with open(out_cpp, "w") as out:
        out.write("// Written by cmake/vtable_thunks.py: one thunk per library function the vtables name.\n")
        out.write('asm(".text\\n"\n')
        for name in names:
            out.write(f'    ".globl __wrap_{name}\\n.hidden __wrap_{name}\\n.type __wrap_{name},@function\\n"\n')
            out.write(f'    "__wrap_{name}:\\njmp *__real_{name}@GOTPCREL(%rip)\\n"\n')
        out.write(");\n")
    with open(out_rsp, "w") as out:
        for name in names:
            out.write(f"-Wl,--wrap={name}\n")


if __name__ == "__main__":
    main()
