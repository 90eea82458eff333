#!/usr/bin/env python3
"""The import check, run on a sound program and on broken ones; fails (exit 1) when the
check passes a broken program or faults a sound one.

    import_check_test.py CHECK SOUND ZERO_SLOTS OUTSIDE_SLOTS
"""
import importlib.util
import os
import shutil
import struct
import sys
import tempfile


def load(path):
    spec = importlib.util.spec_from_file_location("check_imports", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def patched(check, sound, folder, name, value):
    """A copy of the sound program whose first ordinary import slot holds value."""
    with open(sound, "rb") as f:
        data = bytearray(f.read())
    image = check.Image(bytes(data))
    first_thunk = struct.unpack("<I", image.read(image.directories[1][0] + 16, 4))[0]
    section = image.section(first_thunk)
    offset = section[3] + first_thunk - section[1]
    struct.pack_into("<I" if image.pointer_size == 4 else "<Q", data, offset, value)
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


def main(check_path, sound, zero, outside):
    check = load(check_path)
    failures = []

    def expect(path, delayed, wanted):
        faults = check.check(path, delayed)
        if not any(wanted in fault for fault in faults) if wanted else faults:
            failures.append("%s (%s): expected %s, got %s" % (
                os.path.basename(path), ",".join(delayed) or "-",
                repr(wanted) if wanted else "no fault", faults or "no fault"))

    expect(sound, ["winmm.dll"], None)
    expect(sound, ["kernel32.dll"], "kernel32.dll is imported at start")
    expect(zero, ["winmm.dll"], "timeBeginPeriod (loaded on first use): the slot is 0")
    expect(outside, ["winmm.dll"], "timeBeginPeriod (loaded on first use): the slot holds 0x7ffe0000")
    with tempfile.TemporaryDirectory() as folder:
        expect(patched(check, sound, folder, "ordinary_zero.exe", 0), [], "the slot is 0")
        expect(patched(check, sound, folder, "ordinary_outside.exe", 0x7ffe0000), [],
               "the slot holds 0x7ffe0000, outside the program")
        copy = os.path.join(folder, "not_a_program.exe")
        shutil.copyfile(check_path, copy)
        try:
            check.check(copy)
            failures.append("a file that is no program was read as one")
        except ValueError:
            pass
    for failure in failures:
        print("import check test: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
