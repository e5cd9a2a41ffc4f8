#!/usr/bin/env python3
"""Writes the vtable thunks of the optimised program.

The program's vtables name some sixty thousand times a few hundred virtual functions that Qt and
the C++ runtime define (QWidget::event, QObject::childEvent, ...): each slot is a symbol relocation
the loader resolves at every start. Given a first link of the program, this lists the functions of
shared libraries that its vtables name and writes, for each, a hidden local thunk that jumps to it
through the GOT, and the linker options (--wrap) that make the program's references use the thunk.
The slots then hold addresses inside the program, fixed at the link (the program is not position-
independent), and the loader looks each function up once, for its GOT entry.

Only functions named inside vtables are wrapped: a virtual function's address is never compared
(a pointer to a virtual member holds its slot, not its address), whereas a table of pointers to
signals must keep Qt's own addresses.

It also lists the program's data that keeps a symbol relocation once the vtables are thunked (the
type information, which names the C++ runtime's type-information vtables and Qt's classes, and
the meta-objects, which name their Qt superclass's): the link places it side by side, so that the
loader writes a few pages of relocated data at every start rather than one in each of the
program's vtables' pages, which the start then reads from the file only where it uses them.

usage: vtable_thunks.py NM READELF PROGRAM OUT_CPP OUT_RSP [OUT_DATA_ORDER]
"""
import bisect
import subprocess
import sys


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout.splitlines()


def main():
    nm, readelf, program, out_cpp, out_rsp = sys.argv[1:6]
    out_data_order = sys.argv[6] if len(sys.argv) > 6 else None
    vtables = []
    data = []
    for line in run(nm, "-S", "--defined-only", program):
        fields = line.split()
        if len(fields) != 4:
            continue
        if fields[3].startswith("_ZTV"):
            vtables.append((int(fields[0], 16), int(fields[1], 16)))
        elif fields[2] in "dDrRvV":
            data.append((int(fields[0], 16), int(fields[1], 16), fields[3]))
    vtables.sort()
    starts = [start for start, _ in vtables]

    functions = set()
    for line in run(readelf, "-W", "--dyn-syms", program):
        fields = line.split()
        if len(fields) >= 8 and fields[0].rstrip(":").isdigit() and fields[3] == "FUNC" and fields[6] == "UND":
            functions.add(fields[7].split("@")[0])

    wrapped = set()
    symbolic = []
    for line in run(readelf, "-W", "-r", program):
        fields = line.split()
        if len(fields) < 5 or fields[2] != "R_X86_64_64":
            continue
        name = fields[4].split("@")[0]
        offset = int(fields[0], 16)
        i = bisect.bisect_right(starts, offset) - 1
        if name in functions and i >= 0 and offset < vtables[i][0] + vtables[i][1]:
            wrapped.add(name)
        else:
            symbolic.append(offset)

    if out_data_order:
        data.sort()
        data_starts = [start for start, _, _ in data]
        relocated = set()
        for offset in symbolic:
            i = bisect.bisect_right(data_starts, offset) - 1
            if i >= 0 and offset < data[i][0] + data[i][1]:
                relocated.add(data[i][2])
        with open(out_data_order, "w") as out:
            for name in sorted(relocated):
                out.write(name + "\n")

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
