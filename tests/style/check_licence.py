# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""Every source file the project wrote names its licence in its first
lines, as REUSE has it:

    SPDX-FileCopyrightText: 2026 The connected-components developers
    SPDX-License-Identifier: MIT

in the file's own comment syntax, after a #! line, a shellcheck
directive's line or an HTML doctype. The source files are the ones git
tracks with the endings below; the Qt patches (Qt's code) and data are
not. Fails naming each file without the line; --fix writes the two lines
into them.

    python3 tests/style/check_licence.py [--fix] [ROOT]
"""

import os
import subprocess
import sys

LICENCE = "SPDX-License-Identifier: MIT"
COPYRIGHT = "SPDX-FileCopyrightText: 2026 The connected-components developers"
# The comment that carries the lines, by the file's ending or name.
COMMENTS = {
    ".cpp": "// %s", ".h": "// %s", ".c": "// %s", ".rc": "// %s", ".js": "// %s",
    ".py": "# %s", ".sh": "# %s", ".cmake": "# %s", "CMakeLists.txt": "# %s", "run": "# %s",
    ".css": "/* %s */", ".html": "<!-- %s -->",
}
HEAD_LINES = 5  # the lines looked at


def comment_for(path):
    name = os.path.basename(path)
    if name in COMMENTS:
        return COMMENTS[name]
    if path == ".ci/run":
        return COMMENTS["run"]
    return COMMENTS.get(os.path.splitext(name)[1])


def source_files(root):
    listed = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True,
                            capture_output=True).stdout.decode().split("\0")
    return [path for path in listed if path and comment_for(path) is not None]


def has_licence(path, text):
    line = comment_for(path) % LICENCE
    return any(head.strip() == line for head in text.splitlines()[:HEAD_LINES])


def with_licence(path, text):
    comment = comment_for(path)
    lines = text.splitlines(keepends=True)
    keep = 0  # lines that must stay first
    while keep < len(lines) and (lines[keep].startswith("#!") or
                                 lines[keep].startswith("# shellcheck") or
                                 lines[keep].lower().startswith("<!doctype")):
        keep += 1
    added = [comment % COPYRIGHT + "\n", comment % LICENCE + "\n"]
    if keep < len(lines) and lines[keep].strip():
        added.append("\n")  # apart from the file's own first lines
    return "".join(lines[:keep] + added + lines[keep:])


def main():
    arguments = sys.argv[1:]
    fix = "--fix" in arguments
    arguments = [argument for argument in arguments if argument != "--fix"]
    root = arguments[0] if arguments else "."
    missing = []
    for path in source_files(root):
        full = os.path.join(root, path)
        with open(full, encoding="utf-8") as source:
            text = source.read()
        if has_licence(path, text):
            continue
        if fix:
            with open(full, "w", encoding="utf-8") as source:
                source.write(with_licence(path, text))
        else:
            missing.append(path)
    for path in missing:
        print("%s: no '%s' in its first %d lines (--fix writes it)" % (path, LICENCE, HEAD_LINES))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
