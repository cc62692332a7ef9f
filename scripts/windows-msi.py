#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""Builds the Windows Installer package from a folder of the files it
installs (the program, README.md, LICENSE and licenses/), with Debian's wixl,
from packaging/windows/connected-components.wxs:

    windows-msi.py FOLDER VERSION OUTPUT.msi

scripts/build-windows.sh calls it for the package it leaves; the Wine tests
call it for packages of other versions, to upgrade from and to.

wixl writes the database's strings in no code page, which loses every
character outside ASCII (the names are Russian). So the source goes to wixl
with each such text replaced by an ASCII token, and the tables that carry a
token are then put back with their texts, the database's code page set to
Windows-1251 first (msidump and msibuild, of the same msitools). The summary
information, which wixl writes in the product's code page, keeps its texts.
"""
import os
import re
import subprocess
import sys
import tempfile
import uuid
import xml.etree.ElementTree as ElementTree

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(REPO, "packaging", "windows", "connected-components.wxs")
ICON = os.path.join(REPO, "ui", "pictures", "icon.ico")
WIX = "http://schemas.microsoft.com/wix/2006/wi"
CODE_PAGE = 1251


def run(argv, cwd=None, stdin=None):
    result = subprocess.run(argv, cwd=cwd, input=stdin, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("%s failed (%d):\n%s%s" % (argv[0], result.returncode, result.stdout,
                                            result.stderr))
    return result.stdout


def ascii_source(root):
    """Replaces every text outside ASCII, but the summary's (Package), with a
    token; returns {token: text}."""
    texts = {}
    for element in root.iter():
        if element.tag == "{%s}Package" % WIX:
            continue
        for name, value in element.attrib.items():
            if not value.isascii():
                token = "cc-text-%d" % len(texts)
                texts[token] = value
                element.set(name, token)
    return texts


def put_texts_back(package, texts, work):
    """Sets the database's code page and imports again every table that
    carries a token, with the texts in place of the tokens."""
    tables = os.path.join(work, "tables")
    os.mkdir(tables)
    run(["msidump", "--tables", "--directory", tables, package], cwd=tables)
    with open(os.path.join(tables, "_ForceCodepage.idt"), "w", newline="") as idt:
        idt.write("\r\n\r\n%d\t_ForceCodepage\r\n" % CODE_PAGE)
    imports = ["-i", "_ForceCodepage.idt"]
    pattern = re.compile("|".join(re.escape(token) for token in
                                  sorted(texts, key=len, reverse=True)))
    for name in sorted(os.listdir(tables)):
        path = os.path.join(tables, name)
        if not name.endswith(".idt") or name == "_ForceCodepage.idt":
            continue
        with open(path, encoding="utf-8", newline="") as idt:
            table = idt.read()
        replaced = pattern.sub(lambda match: texts[match.group(0)], table)
        if replaced != table:
            with open(path, "w", encoding="utf-8", newline="") as idt:
                idt.write(replaced)
            imports += ["-i", name]
    run(["msibuild", package] + imports, cwd=tables)
    for name in imports[1::2]:
        table = run(["msiinfo", "export", package, name[:-len(".idt")]])
        if pattern.search(table):
            sys.exit("a token is left in the table %s of %s" % (name, package))


def main(argv):
    if len(argv) != 4:
        print("usage: %s FOLDER VERSION OUTPUT.msi" % argv[0], file=sys.stderr)
        return 2
    folder, version, output = os.path.abspath(argv[1]), argv[2], os.path.abspath(argv[3])
    if not re.fullmatch(r"\d+\.\d+\.\d+", version):
        print("%s: the version must be three numbers, not %s" % (argv[0], version),
              file=sys.stderr)
        return 2

    ElementTree.register_namespace("", WIX)
    tree = ElementTree.parse(SOURCE)
    root = tree.getroot()
    product = root.find("{%s}Product" % WIX)
    # One product code a version, the same for every build of it: a rebuilt
    # package of an installed version is that product, never a second entry.
    product_code = str(uuid.uuid5(uuid.UUID(product.get("UpgradeCode")), version)).upper()
    texts = ascii_source(root)

    with tempfile.TemporaryDirectory() as work:
        tree.write(os.path.join(work, "package.wxs"), encoding="utf-8", xml_declaration=True)
        # The licence notes, file by file; wixl-heat names each by its path, so
        # the names and component codes stay the same from one build to the next.
        files = subprocess.run(["find", "licenses", "-type", "f"], cwd=folder, check=True,
                               capture_output=True, text=True).stdout.split()
        licences = run(["wixl-heat", "--directory-ref", "INSTALLDIR", "--component-group",
                        "Licences", "--var", "var.SourceDir", "--prefix", "", "--win64"],
                       stdin="".join(name + "\n" for name in sorted(files)))
        with open(os.path.join(work, "licences.wxs"), "w", encoding="utf-8") as fragment:
            fragment.write(licences)
        # wixl takes the files' paths relative to the folder it runs in.
        os.symlink(folder, os.path.join(work, "files"))
        os.symlink(ICON, os.path.join(work, "program.ico"))
        run(["wixl", "--arch", "x64", "-D", "Win64=yes", "-D", "Version=" + version,
             "-D", "ProductCode=" + product_code, "-D", "SourceDir=files",
             "-D", "Icon=program.ico", "-o", output, "package.wxs", "licences.wxs"], cwd=work)
        put_texts_back(output, texts, work)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
