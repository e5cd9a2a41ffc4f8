#!/usr/bin/env python3
"""Writes the vtable thunks of the optimised program.

The program's vtables name some sixty thousand times a few hundred virtual functions that Qt and
the C++ runtime define (QWidget::event, QObject::childEvent, ...): each slot is a symbol relocation
the loader resolves at every start. Given a first link of the program, this lists the functions of
shared libraries that its vtables name and writes, for each, a hidden local thunk that jumps to it
through the GOT, and the linker options (--wrap) that make the program's references use the thunk.
The slots then hold addresses inside the program, fixed at the link: in the position-independent
program, relative relocations, which the loader applies without a look-up, and it looks each
function up once, for its GOT entry.

Only functions named inside vtables are wrapped: a virtual function's address is never compared
(a pointer to a virtual member holds its slot, not its address), whereas a table of pointers to
signals must keep Qt's own addresses.

Given the C++ runtime the program runs with, it also copies into the program the runtime's vtables
of the type-information classes (__cxxabiv1::__class_type_info and its kind), which every class's
type information names: some ten thousand symbol look-ups at every start become relative
relocations to the copies. The copies name the runtime's own
functions, so type information behaves as before; the runtime and Qt, whose own type information
names the same vtables, use the program's copies, as with any symbol a program defines.

usage: vtable_thunks.py NM READELF PROGRAM OUT_CPP OUT_RSP [CXX_RUNTIME]
"""
import bisect
import subprocess
import sys


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout.splitlines()


def runtime_vtables(readelf, runtime, wanted):
    """The slots of the runtime's vtables named in `wanted`: for each, a list of (symbol, addend)
    or None for a slot that holds zero. A vtable that is not only zeros and symbols is left out."""
    symbols = {}
    for line in run(readelf, "-W", "--dyn-syms", runtime):
        fields = line.split()
        if len(fields) >= 8 and fields[0].rstrip(":").isdigit() and fields[6] != "UND":
            symbols[fields[7].split("@")[0]] = (int(fields[1], 16), int(fields[2]), fields[3])
    sections = []
    for line in run(readelf, "-W", "-S", runtime):
        fields = line.replace("[ ", "[").split()
        if len(fields) >= 6 and fields[0].startswith("[") and fields[0] != "[Nr]":
            try:
                sections.append((int(fields[3], 16), int(fields[4], 16), int(fields[5], 16), fields[2]))
            except ValueError:
                continue
    relocations = {}
    for line in run(readelf, "-W", "-r", runtime):
        fields = line.split()
        if len(fields) >= 3 and fields[2].startswith("R_X86_64_"):
            relocations[int(fields[0], 16)] = fields[2:]
    with open(runtime, "rb") as image:
        contents = image.read()

    copies = {}
    for name in sorted(wanted):
        if name not in symbols or symbols[name][2] != "OBJECT":
            continue
        start, size, _ = symbols[name]
        section = next((s for s in sections if s[0] <= start < s[0] + s[2] and s[3] == "PROGBITS"), None)
        if section is None or size % 8:
            continue
        slots = []
        for offset in range(start, start + size, 8):
            relocation = relocations.get(offset)
            if relocation is None:
                at = section[1] + offset - section[0]
                if any(contents[at : at + 8]):
                    break
                slots.append(None)
            elif relocation[0] == "R_X86_64_64" and len(relocation) >= 5 and relocation[3] == "+":
                slots.append((relocation[2].split("@")[0], int(relocation[4], 16)))
            else:
                break
        else:
            copies[name] = slots
    return copies


def main():
    nm, readelf, program, out_cpp, out_rsp = sys.argv[1:6]
    runtime = sys.argv[6] if len(sys.argv) > 6 else None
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

    program_relocations = []
    for line in run(readelf, "-W", "-r", program):
        fields = line.split()
        if len(fields) >= 5 and fields[2] == "R_X86_64_64":
            program_relocations.append((int(fields[0], 16), fields[4].split("@")[0]))

    copies = {}
    if runtime:
        named = {name for _, name in program_relocations if name.startswith("_ZTVN10__cxxabiv1")}
        copies = runtime_vtables(readelf, runtime, named)

    wrapped = set()
    for offset, name in program_relocations:
        if name in copies:
            continue
        i = bisect.bisect_right(starts, offset) - 1
        if name in functions and i >= 0 and offset < vtables[i][0] + vtables[i][1]:
            wrapped.add(name)

    names = sorted(wrapped)
    with open(out_cpp, "w") as out:
        out.write("// Written by cmake/vtable_thunks.py: one thunk per library function the vtables name.\n")
        out.write('asm(".text\\n"\n')
        for name in names:
            out.write(f'    ".globl __wrap_{name}\\n.hidden __wrap_{name}\\n.type __wrap_{name},@function\\n"\n')
            out.write(f'    "__wrap_{name}:\\njmp *__real_{name}@GOTPCREL(%rip)\\n"\n')
        out.write(");\n")
        if copies:
            out.write("// The C++ runtime's vtables of its type-information classes, copied slot by slot.\n")
            out.write("asm(\n")
            for name, slots in copies.items():
                out.write(f'    ".section .data.rel.ro.{name},\\"aw\\",@progbits\\n.balign 8\\n"\n')
                out.write(f'    ".globl {name}\\n.type {name},@object\\n.size {name},{8 * len(slots)}\\n{name}:\\n"\n')
                for slot in slots:
                    if slot is None:
                        out.write('    ".quad 0\\n"\n')
                    else:
                        out.write(f'    ".quad {slot[0]}+{slot[1]}\\n"\n')
            out.write('    ".text\\n");\n')
    with open(out_rsp, "w") as out:
        for name in names:
            out.write(f"-Wl,--wrap={name}\n")


if __name__ == "__main__":
    main()
