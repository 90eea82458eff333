#!/usr/bin/env python3
"""Checks the import tables of a Windows program as its file stands, before any loader
touches it.

Ordinary imports: every slot a call jumps through names its function (the RVA of a hint
and name inside the program, or an ordinal), slot for slot with the table of names.

Imports loaded on first use (the tables of cmake/delay_load.cmake, or any other in the
same layout): every slot holds the address of code inside the program, which loads the
library and binds the function on the first call. A slot of 0, or one that points
outside the program, is a call that jumps into nothing.

    check_imports.py PROGRAM [--delayed a.dll,b.dll]

--delayed names libraries that must be loaded on first use only: each must be found so,
and none may be an ordinary import (which the loader would load at start).
Exit code 0 when every slot is sound, 1 with one line per fault otherwise.
"""
import argparse
import struct
import sys

IMAGE_SCN_CNT_CODE = 0x20
IMAGE_SCN_MEM_EXECUTE = 0x20000000
IMAGE_SCN_MEM_WRITE = 0x80000000


class Image:
    """A PE file read as its loader would map it, by RVA."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not a Windows program (no MZ header)")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a Windows program (no PE header)")
        sections, optional_size = struct.unpack_from("<2xH12xH", data, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        if magic == 0x10B:
            self.pointer_size = 4
            self.image_base = struct.unpack_from("<I", data, optional + 28)[0]
            directories = optional + 96
        elif magic == 0x20B:
            self.pointer_size = 8
            self.image_base = struct.unpack_from("<Q", data, optional + 24)[0]
            directories = optional + 112
        else:
            raise ValueError("unknown optional header 0x%x" % magic)
        self.size_of_image = struct.unpack_from("<I", data, optional + 56)[0]
        count = struct.unpack_from("<I", data, directories - 4)[0]
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i)
                            for i in range(count)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            name, vsize, rva, raw_size, raw_at = struct.unpack_from("<8sIIII", data, table + 40 * i)
            flags = struct.unpack_from("<I", data, table + 40 * i + 36)[0]
            self.sections.append((name.rstrip(b"\0").decode("latin-1"), rva,
                                  max(vsize, raw_size), raw_at, raw_size, flags))

    def section(self, rva):
        for s in self.sections:
            if s[1] <= rva < s[1] + s[2]:
                return s
        return None

    def read(self, rva, size):
        """Bytes at an RVA; what lies beyond a section's stored data reads as zeros."""
        s = self.section(rva)
        if s is None:
            raise ValueError("RVA 0x%x lies in no section" % rva)
        offset = rva - s[1]
        stored = self.data[s[3] + offset:s[3] + min(offset + size, s[4])] if offset < s[4] else b""
        return stored + b"\0" * (size - len(stored))

    def u32(self, rva):
        return struct.unpack("<I", self.read(rva, 4))[0]

    def pointer(self, rva):
        return struct.unpack("<I" if self.pointer_size == 4 else "<Q",
                             self.read(rva, self.pointer_size))[0]

    def string(self, rva):
        out = bytearray()
        while len(out) < 512:
            b = self.read(rva + len(out), 1)
            if b == b"\0":
                return out.decode("latin-1")
            out += b
        raise ValueError("no end to the string at RVA 0x%x" % rva)

    def inside(self, rva):
        return 0 < rva < self.size_of_image and self.section(rva) is not None

    def executable(self, rva):
        s = self.section(rva)
        return s is not None and bool(s[5] & (IMAGE_SCN_CNT_CODE | IMAGE_SCN_MEM_EXECUTE))

    def writable(self, rva):
        s = self.section(rva)
        return s is not None and bool(s[5] & IMAGE_SCN_MEM_WRITE)


def ordinal_flag(image):
    return 1 << (8 * image.pointer_size - 1)


def name_of(image, entry):
    if entry & ordinal_flag(image):
        return "#%d" % (entry & 0xFFFF)
    return image.string(entry + 2)


def ordinary_imports(image, faults):
    """Library names of the ordinary import table, checking every slot."""
    libraries = []
    if len(image.directories) < 2 or image.directories[1][0] == 0:
        return libraries
    at = image.directories[1][0]
    while True:
        names, _, _, dll, slots = struct.unpack("<IIIII", image.read(at, 20))
        if dll == 0 and slots == 0:
            return libraries
        library = image.string(dll)
        libraries.append(library)
        names = names or slots
        i = 0
        while True:
            entry = image.pointer(names + i * image.pointer_size)
            slot = image.pointer(slots + i * image.pointer_size)
            if entry == 0:
                if slot != 0:
                    faults.append("%s: slot %d holds 0x%x after the last name" % (library, i, slot))
                break
            where = "%s!%s" % (library, name_of(image, entry) if image.inside(entry) or entry & ordinal_flag(image) else "?")
            if slot == 0:
                faults.append("%s: the slot is 0" % where)
            elif not slot & ordinal_flag(image) and not image.inside(slot):
                faults.append("%s: the slot holds 0x%x, outside the program" % (where, slot))
            i += 1
        at += 20


def delay_descriptors(image):
    """RVAs of the descriptors of imports loaded on first use: the directory's, if the
    linker filled it, and every descriptor found in the sections by its shape (the GNU
    linker does not fill the directory)."""
    found = []
    if len(image.directories) > 13 and image.directories[13][0]:
        at = image.directories[13][0]
        while any(struct.unpack("<8I", image.read(at, 32))):
            found.append(at)
            at += 32
    for name, rva, size, raw_at, raw_size, flags in image.sections:
        if name == ".rsrc" or raw_size < 32:
            continue  # resources (pictures and texts) and uninitialized data hold no tables
        offset = raw_at
        while True:
            offset = image.data.find(b"\1\0\0\0", offset, raw_at + raw_size - 32 + 1)
            if offset < 0:
                break
            if (offset - raw_at) % 4:
                offset += 1
                continue
            at = rva + offset - raw_at
            offset += 4
            if at in found:
                continue
            attributes, dll, module, slots, names, bound, unload, stamp = struct.unpack_from(
                "<8I", image.data, offset - 4)
            if attributes != 1 or bound or unload or stamp:
                continue
            if not (image.inside(dll) and image.writable(module) and image.writable(slots)
                    and image.inside(names)):
                continue
            try:
                library = image.string(dll)
            except ValueError:
                continue
            if library.lower().endswith(".dll") and library.isprintable():
                found.append(at)
    return found


def delayed_imports(image, faults):
    libraries = []
    for at in delay_descriptors(image):
        _, dll, _, slots, names = struct.unpack("<5I", image.read(at, 20))
        library = image.string(dll)
        libraries.append(library)
        i = 0
        while True:
            entry = image.pointer(names + i * image.pointer_size)
            slot = image.pointer(slots + i * image.pointer_size)
            if entry == 0:
                break
            where = "%s!%s (loaded on first use)" % (library, name_of(image, entry))
            target = slot - image.image_base
            if slot == 0:
                faults.append("%s: the slot is 0" % where)
            elif not (0 <= target < image.size_of_image and image.executable(target)):
                faults.append("%s: the slot holds 0x%x, outside the program's code" % (where, slot))
            i += 1
        if i == 0:
            faults.append("%s (loaded on first use): no function" % library)
    return libraries


def check(path, delayed=()):
    """The faults of the program at path, one line each; none when it is sound."""
    with open(path, "rb") as f:
        image = Image(f.read())
    faults = []
    ordinary = [n.lower() for n in ordinary_imports(image, faults)]
    on_first_use = [n.lower() for n in delayed_imports(image, faults)]
    for library in delayed:
        if library.lower() in ordinary:
            faults.append("%s is imported at start, not on first use" % library)
        if library.lower() not in on_first_use:
            faults.append("%s is not among the libraries loaded on first use" % library)
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("--delayed", default="", help="libraries loaded on first use only")
    args = parser.parse_args()
    delayed = [d for d in args.delayed.split(",") if d]
    try:
        faults = check(args.program, delayed)
    except (OSError, ValueError, struct.error) as error:
        faults = ["cannot read the program: %s" % error]
    for fault in faults:
        print("%s: %s" % (args.program, fault), file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
