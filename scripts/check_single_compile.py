#!/usr/bin/env python3
"""Checks that every source file is compiled once per build.

A source that two targets list is compiled twice: the cold build pays for it
and the two objects may drift apart (other flags, other definitions). Code
that several targets need belongs in one small library they link. The check
reads the build's compile_commands.json (CMAKE_EXPORT_COMPILE_COMMANDS) and
fails (exit 1, one line per source) when a file appears in more than one
entry.
Usage: check_single_compile.py BUILD_DIR
"""
import json
import os
import sys


def source_path(entry):
    """The absolute, normalised path of the entry's source file."""
    return os.path.normpath(os.path.join(entry["directory"], entry["file"]))


def object_path(entry):
    """The object the entry writes, for the message ("?" when not given)."""
    if "output" in entry:
        return entry["output"]
    words = entry.get("command", "").split()
    if "-o" in words[:-1]:
        return words[words.index("-o") + 1]
    return "?"


def check(entries):
    """Findings for a list of compile_commands.json entries."""
    objects = {}
    for entry in entries:
        objects.setdefault(source_path(entry), []).append(object_path(entry))
    return [f"{path}: compiled {len(outs)} times ({', '.join(sorted(outs))})"
            for path, outs in sorted(objects.items()) if len(outs) > 1]


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    database = os.path.join(argv[1], "compile_commands.json")
    try:
        with open(database, encoding="utf-8") as f:
            entries = json.load(f)
    except (OSError, ValueError) as error:
        print(f"cannot read {database}: {error}", file=sys.stderr)
        return 2
    findings = check(entries)
    for line in findings:
        print(line)
    if findings:
        print(f"{len(findings)} source(s) compiled more than once: link one library instead")
        return 1
    print(f"{len(entries)} compilations, each source once")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
