#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""Runs clang-tidy over the files of a compile database, as run-clang-tidy
does, and keeps each file's pass: a file is checked again only when what
clang-tidy would read of it changes. It reads every file without the build's
precompiled header.

The key of a file is its text after the preprocessor (clang's own, of the same
version as clang-tidy, with the same arguments: every header it includes, as
clang-tidy sees them), the text of every file that output comes from as it is
on disk (comments too, which the preprocessor drops and clang-tidy reads:
NOLINT, argument names), its compile arguments, the clang-tidy configuration
in force for it (--dump-config) and clang-tidy's version. Only passes are kept,
never a failure, under ${XDG_CACHE_HOME:-~/.cache}/connected-components/
clang-tidy; the clone's own path is left out of the key, so that another clone
of the same code finds the same passes.

With --skip-same-as OTHER_BUILD, a file that OTHER_BUILD compiles too is left
out when the preprocessor keeps the same lines of the project's own files
(the file's and the project's headers', #define lines included) in both
builds: clang-tidy's run over OTHER_BUILD checks that code already. Only
which lines are kept counts, not what the system's macros in them expand to
(SHRT_MAX is written "(32767)" in one C library and "32767" in another);
a difference in the types themselves, such as long's width, is the cross
compiler's to find, whose warnings are errors too.

  clang-tidy-cached.py -p BUILD [--extra-arg=ARG]... [--skip-same-as BUILD2]
                       [-j JOBS] REGEX
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

FAILURE = re.compile(rb'(warning|error):')
MARKER = re.compile(rb'^# (\d+) "((?:[^"\\]|\\.)*)"')


def cache_dir():
    base = os.environ.get('XDG_CACHE_HOME') or os.path.expanduser('~/.cache')
    return os.path.join(base, 'connected-components', 'clang-tidy')


def find_clang_tidy():
    for name in ('clang-tidy', 'clang-tidy-14'):
        path = shutil.which(name)
        if path:
            return path
    sys.exit('clang-tidy not found: install the Debian package clang-tidy')


def find_clang(clang_tidy):
    """The clang++ beside clang-tidy (clang-tidy-14 brings clang-14)."""
    real = os.path.realpath(clang_tidy)
    beside = os.path.join(os.path.dirname(real), 'clang++')
    if os.access(beside, os.X_OK):
        return beside
    suffix = re.sub(r'^clang-tidy', '', os.path.basename(real))
    return shutil.which('clang++' + suffix)


def entry_arguments(entry):
    if 'arguments' in entry:
        return list(entry['arguments'])
    return shlex.split(entry['command'])


def is_precompiled_header(path):
    return os.path.basename(path).startswith('cmake_pch')


def without_precompiled_header(words):
    """The command without the build's precompiled header (CMake's
    cmake_pch.hxx, in GCC's form or clang's): clang-tidy reads each file as
    it is written, and cannot read GCC's precompiled headers."""
    out = []
    i = 0
    while i < len(words):
        if words[i] == '-Winvalid-pch':
            i += 1
        elif (words[i] == '-include' and i + 1 < len(words) and
              is_precompiled_header(words[i + 1])):
            i += 2
        elif (words[i] == '-Xclang' and i + 3 < len(words) and
              words[i + 1] in ('-include', '-include-pch') and
              words[i + 2] == '-Xclang' and
              is_precompiled_header(words[i + 3])):
            i += 4
        else:
            out.append(words[i])
            i += 1
    return out


def preprocess_arguments(entry, clang, extra_args):
    """The entry's command as clang's preprocessor alone, to standard output."""
    words = entry_arguments(entry)
    out = [clang]
    skip = False
    for word in words[1:]:
        if skip:
            skip = False
        elif word in ('-o', '-MF', '-MT', '-MQ'):
            skip = True
        elif word in ('-c', '-S', '-MD', '-MMD') or word.startswith('-o'):
            continue
        else:
            out.append(word)
    return out + extra_args + ['-E', '-dD', '-Wno-unknown-warning-option']


def normalise(data, paths):
    for path, name in paths:
        data = data.replace(path.encode(), name.encode())
    return data


class Runner:
    def __init__(self, options, database):
        self.options = options
        self.database = database  # the folder of the database clang-tidy reads
        self.clang_tidy = options.clang_tidy or find_clang_tidy()
        self.clang = find_clang(self.clang_tidy)
        self.root = os.path.realpath(options.root)
        self.cache = options.cache_dir or cache_dir()
        self.version = subprocess.run(
            [self.clang_tidy, '--version'], capture_output=True,
            check=True).stdout
        self.configs = {}
        self.digests = {}

    def paths(self, build):
        """The clone's folders, as the key names them."""
        return [(os.path.realpath(build), '<build>'), (self.root, '<root>')]

    def config(self, source):
        folder = os.path.dirname(source)
        if folder not in self.configs:
            result = subprocess.run(
                [self.clang_tidy, '--dump-config', source, '--'],
                capture_output=True, check=True)
            self.configs[folder] = result.stdout
        return self.configs[folder]

    def preprocessed(self, entry, extra_args):
        """The preprocessor's output for the entry, or None if clang cannot
        preprocess it (then the file is checked every time)."""
        if not self.clang:
            return None
        result = subprocess.run(
            preprocess_arguments(entry, self.clang, extra_args),
            cwd=entry['directory'], capture_output=True)
        if result.returncode != 0:
            return None
        return result.stdout

    def file_digest(self, path):
        if path not in self.digests:
            try:
                with open(path, 'rb') as source:
                    self.digests[path] = hashlib.sha256(
                        source.read()).hexdigest()
            except OSError:  # <built-in>, <command line>
                self.digests[path] = ''
        return self.digests[path]

    def key(self, entry, text):
        paths = self.paths(self.options.build)
        sources = sorted({match.group(2) for match in
                          map(MARKER.match, text.splitlines()) if match})
        files = b''.join(
            name + b' ' + self.file_digest(name.decode()).encode() + b'\n'
            for name in sources)
        digest = hashlib.sha256()
        for part in (self.version, self.config(entry['file']),
                     ' '.join(entry_arguments(entry)[1:]).encode(),
                     ' '.join(self.options.extra_arg).encode(),
                     entry['file'].encode(), text, files):
            part = normalise(part, paths)
            digest.update(len(part).to_bytes(8, 'little'))
            digest.update(part)
        return digest.hexdigest()

    def own_lines(self, text, build):
        """Which lines of the project's own files the preprocessor kept: the
        (file, line) of each line of its output that holds something, with
        the folders named alike in every build."""
        kept = set()
        path, number = None, 0
        prefix = self.root + os.sep
        for line in text.splitlines():
            match = MARKER.match(line)
            if match:
                number = int(match.group(1))
                path = match.group(2).decode()  # or <built-in>, <command line>
                path = os.path.realpath(path) if os.path.isabs(path) else ''
                if not path.startswith(prefix):
                    path = None
                continue
            if path and line.strip():
                kept.add((normalise(path.encode(), self.paths(build)), number))
            number += 1
        return kept

    def same_as_other(self, entry, text, others):
        other = others.get(os.path.realpath(entry['file']))
        if other is None or text is None:
            return False
        other_text = self.preprocessed(other, [])
        if other_text is None:
            return False
        return (self.own_lines(text, self.options.build) ==
                self.own_lines(other_text, self.options.skip_same_as))

    def check(self, entry, others):
        """'cached', 'same', 'passed' or the failing output of one file."""
        text = self.preprocessed(entry, self.options.extra_arg)
        if others is not None and self.same_as_other(entry, text, others):
            return 'same', b''
        key = self.key(entry, text) if text is not None else None
        mark = os.path.join(self.cache, key[:2], key) if key else None
        if mark and os.path.exists(mark):
            return 'cached', b''
        command = [self.clang_tidy, '-p', self.database, '-quiet']
        command += ['--extra-arg=' + arg for arg in self.options.extra_arg]
        command += self.options.tidy_arg + [entry['file']]
        result = subprocess.run(command, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT)
        output = result.stdout
        if result.returncode != 0 or FAILURE.search(output):
            return 'failed', b' '.join(map(str.encode, command)) + b'\n' + output
        if mark:
            os.makedirs(os.path.dirname(mark), exist_ok=True)
            handle, temporary = tempfile.mkstemp(dir=os.path.dirname(mark))
            os.close(handle)
            os.replace(temporary, mark)
        return 'passed', output


def load(build):
    """The build's compile database, each command as a list of arguments
    without the precompiled header."""
    with open(os.path.join(build, 'compile_commands.json')) as database:
        entries = json.load(database)
    for entry in entries:
        entry['arguments'] = without_precompiled_header(entry_arguments(entry))
        entry.pop('command', None)
    return entries


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('-p', dest='build', required=True,
                        help='the build folder, with compile_commands.json')
    parser.add_argument('--extra-arg', action='append', default=[],
                        help="an argument added to each file's command")
    parser.add_argument('--tidy-arg', action='append', default=[],
                        help='an argument for clang-tidy itself')
    parser.add_argument('--skip-same-as', metavar='OTHER_BUILD',
                        help="leave out the files OTHER_BUILD's run checks")
    parser.add_argument('--root', default=os.getcwd(),
                        help='the source folder (default: this one)')
    parser.add_argument('--clang-tidy', help='the clang-tidy to run')
    parser.add_argument('--cache-dir', help='where the passes are kept')
    parser.add_argument('-j', dest='jobs', type=int,
                        default=len(os.sched_getaffinity(0)))
    parser.add_argument('regex', help='the files to check (re.search)')
    options = parser.parse_args()

    pattern = re.compile(options.regex)
    database = load(options.build)
    entries = [entry for entry in database if pattern.search(entry['file'])]
    if not entries:
        sys.exit(f'{options.build}: no file matches {options.regex}')
    others = None
    if options.skip_same_as:
        others = {os.path.realpath(entry['file']): entry
                  for entry in load(options.skip_same_as)}

    counts = {'cached': 0, 'same': 0, 'passed': 0, 'failed': 0}
    with tempfile.TemporaryDirectory() as folder, \
            concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        with open(os.path.join(folder, 'compile_commands.json'), 'w') as out:
            json.dump(database, out)
        runner = Runner(options, folder)
        futures = {pool.submit(runner.check, entry, others): entry['file']
                   for entry in entries}
        for future in concurrent.futures.as_completed(futures):
            outcome, output = future.result()
            counts[outcome] += 1
            if outcome == 'failed':
                sys.stdout.buffer.write(output)
                sys.stdout.flush()
            elif outcome == 'same':
                print(f'{futures[future]}: the same code as in '
                      f'{options.skip_same_as}, checked there')
    print(f"clang-tidy: {len(entries)} files: {counts['passed']} checked, "
          f"{counts['cached']} unchanged since they passed, "
          f"{counts['same']} checked with the other build, "
          f"{counts['failed']} failed")
    return 1 if counts['failed'] else 0


if __name__ == '__main__':
    sys.exit(main())
