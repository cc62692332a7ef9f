#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The Windows Installer package (connected-components-VERSION-win64.msi,
beside the .exe) under Wine, installed and removed as a computer room's
administrator does, silently.

    install_test.py TEST PROGRAM.exe

TEST is one of the names in TESTS below; the package is the one
scripts/build-windows.sh left beside PROGRAM.exe, and the zip beside it
holds the files it must install. Each test runs in a Wine prefix of its own
on its own desktop (tests/support/xdesk), and reads what the package wrote
as Windows would show it: the files under Program Files, the Start menu's
shortcut, and the registry as `reg export` writes it.

Wine's exit status is the low byte of the Windows exit code: msiexec's
ERROR_INSTALL_FAILURE (1603) reaches the test as 67. Wine's Windows
Installer puts a per-machine package's Start-menu shortcut in the user's
Programs folder (its ProgramMenuFolder, which it does not move to the
common one for ALLUSERS): the tests look where the installer says it put it.
"""

import glob
import hashlib
import os
import re
import shutil
import subprocess
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)

from windows_test import check_ok_draws  # noqa: E402
from xdesk.desktop import session  # noqa: E402
from xdesk.failure import check, require_tools  # noqa: E402
from xdesk.layout import CAPTION  # noqa: E402
from xdesk.runner import run_named  # noqa: E402
from xdesk.wine import WINE, WINESERVER, WinePrefix, WineProgram, windows_path  # noqa: E402

NAME = CAPTION.strip()
PUBLISHER = "The connected-components developers"
FOLDER = r"C:\Program Files\Connected Components"
PROGRAM = FOLDER + r"\connected-components.exe"
ICON = os.path.join(REPO, "ui", "pictures", "icon.ico")
UNINSTALL = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall"
PRODUCTS = r"HKEY_LOCAL_MACHINE\Software\Classes\Installer\Products"
INSTALL_FAILURE = 1603
# The version of the older package the upgrade starts from.
OLDER = "0.1.0"


# -- the package and what it should install -----------------------------------------


class Package:
    """A .msi file and the properties the installer reads from it."""

    def __init__(self, path):
        self.path = path
        out = subprocess.run(["msiinfo", "export", path, "Property"], check=True,
                             capture_output=True, text=True).stdout
        self.properties = dict(line.split("\t", 1) for line in out.splitlines()[3:])
        self.version = self.properties["ProductVersion"]
        self.code = self.properties["ProductCode"]


def built_package(exe):
    found = glob.glob(os.path.join(os.path.dirname(exe), "connected-components-*-win64.msi"))
    check(len(found) == 1, "not one package beside %s but %s: build it with "
          "scripts/build-windows.sh" % (exe, found))
    return Package(found[0])


def zip_files(exe, into):
    """Unpacks the zip beside the program; returns its folder of files."""
    (archive,) = glob.glob(os.path.join(os.path.dirname(exe), "connected-components-*-win64.zip"))
    with zipfile.ZipFile(archive) as z:
        z.extractall(into)
    (folder,) = os.listdir(into)
    return os.path.join(into, folder)


def tree(folder):
    """{path relative to folder: SHA-256 of its bytes} of every file below it."""
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return files


def older_package(desk, exe):
    """The same package built with a lower version, its README marked, so
    that an upgrade shows whose files it left."""
    folder = zip_files(exe, os.path.join(desk.dir, "older"))
    with open(os.path.join(folder, "README.md"), "a") as f:
        f.write("\nThe older package's README.\n")
    path = os.path.join(desk.dir, "connected-components-%s-win64.msi" % OLDER)
    subprocess.run([sys.executable, os.path.join(REPO, "scripts", "windows-msi.py"), folder,
                    OLDER, path], check=True)
    return Package(path)


# -- Windows Installer and the prefix ------------------------------------------------


def unix_path(wine, path):
    check(path[:3].upper() == "C:\\", "%s is not on drive C:" % path)
    return os.path.join(wine.path, "drive_c", *path[3:].rstrip("\\").split("\\"))


def msiexec(wine, action, package, log):
    """Runs msiexec silently (/qn), with a verbose log; returns the exit
    code's low byte and the log."""
    log = os.path.join(wine.desk.dir, log)
    result = subprocess.run([WINE, "msiexec", action, windows_path(package.path), "/qn",
                             "/l*v", windows_path(log)], env=wine.env, stdin=subprocess.DEVNULL,
                            capture_output=True, timeout=300)
    # The registry reaches the disk once the server is done with it.
    subprocess.run([WINESERVER, "--wait"], env=wine.env, timeout=120, check=False)
    try:
        with open(log, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        text = ""
    return result.returncode, text


def install(wine, package, log="install.log"):
    rc, text = msiexec(wine, "/i", package, log)
    # 0, not 3010: no restart asked for.
    check(rc == 0, "msiexec /i %s /qn ended with %d; its log ends:\n%s"
          % (os.path.basename(package.path), rc, text[-3000:]))
    return text


def installer_property(log, name):
    found = re.findall(r"^Property\(S\): %s = (.*)$" % re.escape(name), log, re.M)
    check(found, "the installer's log names no %s" % name)
    return found[-1].strip()


def registry(wine, key):
    """{subkey path: {value name: value}} of a key and everything below it,
    as `reg export` writes it; {} when there is no such key."""
    out = os.path.join(wine.desk.dir, "export.reg")
    if os.path.exists(out):
        os.remove(out)
    result = subprocess.run([WINE, "reg", "export", key, windows_path(out), "/y"],
                            env=wine.env, stdin=subprocess.DEVNULL, capture_output=True,
                            timeout=60)
    if result.returncode != 0 or not os.path.exists(out):
        return {}
    with open(out, "rb") as f:
        text = f.read().decode("utf-16")
    # A long value goes on over lines that end in a backslash.
    text = re.sub(r"\\\r?\n\s*", "", text)
    keys, current = {}, None
    for line in text.splitlines():
        if line.startswith("[") and line.endswith("]"):
            current = keys.setdefault(line[1:-1], {})
        elif current is not None and line.startswith('"'):
            match = re.match(r'"((?:[^"\\]|\\.)*)"=(.*)$', line)
            if match:
                value = match.group(2)
                if value.startswith('"') and value.endswith('"'):
                    value = re.sub(r"\\(.)", r"\1", value[1:-1])
                elif value.startswith("hex(2):"):  # REG_EXPAND_SZ, UTF-16
                    value = bytes.fromhex(value[7:].replace(",", "")).decode(
                        "utf-16-le").rstrip("\0")
                current[re.sub(r"\\(.)", r"\1", match.group(1))] = value
    return keys


def our_entries(wine):
    """The entries of the installed programs' list that carry the program's name."""
    return {key: values for key, values in registry(wine, UNINSTALL).items()
            if values.get("DisplayName") == NAME}


def packed(code):
    """A product code as Windows Installer's own keys spell it."""
    digits = code.strip("{}").replace("-", "")
    tail = digits[16:]
    return (digits[7::-1] + digits[11:7:-1] + digits[15:11:-1]
            + "".join(tail[i + 1] + tail[i] for i in range(0, len(tail), 2)))


def shortcut_target(path):
    """(target path, working folder) of a shell link (.lnk)."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:4] == b"\x4c\0\0\0", "%s is no shell link" % path)
    flags = int.from_bytes(data[0x14:0x18], "little")
    at = 0x4C
    if flags & 0x1:  # an item list of the target
        at += 2 + int.from_bytes(data[at:at + 2], "little")
    check(flags & 0x2, "the shortcut %s has no target path" % path)
    size = int.from_bytes(data[at:at + 4], "little")
    base = at + int.from_bytes(data[at + 16:at + 20], "little")
    target = data[base:data.index(b"\0", base)].decode("latin-1")
    at += size
    strings = {}
    for bit, name in ((0x4, "name"), (0x8, "relative path"), (0x10, "working folder"),
                      (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count = int.from_bytes(data[at:at + 2], "little")
            at += 2
            width = 2 if flags & 0x80 else 1
            strings[name] = data[at:at + width * count].decode(
                "utf-16-le" if width == 2 else "latin-1")
            at += width * count
    return target, strings.get("working folder", "").rstrip("\0").rstrip("\\")


def shortcut_path(wine, log):
    return os.path.join(unix_path(wine, installer_property(log, "ProgramMenuFolder")),
                        NAME + ".lnk")


def traces(wine, package):
    """The lines of the prefix's registry files that name the product."""
    found = []
    for name in ("system.reg", "user.reg", "userdef.reg"):
        path = os.path.join(wine.path, name)
        if os.path.exists(path):
            with open(path, encoding="utf-8", errors="replace") as f:
                found += [line.strip() for line in f
                          if package.code.strip("{}") in line or packed(package.code) in line]
    return found


# -- the checks ---------------------------------------------------------------------


def check_installed(wine, package, log, files):
    """The program's files, the shortcut and the entry of the list of
    installed programs, as one package of `package`'s version leaves them."""
    installed = tree(unix_path(wine, FOLDER))
    check(installed == files, "the installed files are not the zip's: missing %s, extra %s, "
          "changed %s" % (sorted(set(files) - set(installed)), sorted(set(installed) - set(files)),
                          sorted(p for p in files if p in installed and installed[p] != files[p])))
    print("%d files under %s, the zip's" % (len(installed), FOLDER))

    link = shortcut_path(wine, log)
    check(os.path.isfile(link), "no Start-menu shortcut %s" % link)
    target, folder = shortcut_target(link)
    check((target, folder) == (PROGRAM, FOLDER), "the shortcut starts %r in %r, not %r in %r"
          % (target, folder, PROGRAM, FOLDER))
    print("shortcut %r: %s" % (os.path.basename(link), target))

    entries = our_entries(wine)
    check(len(entries) == 1, "%d entries named %r among the installed programs: %s"
          % (len(entries), NAME, sorted(entries)))
    ((key, entry),) = entries.items()
    check(key == UNINSTALL + "\\" + package.code, "the entry is %s, not the product's" % key)
    wanted = {"DisplayName": NAME, "DisplayVersion": package.version, "Publisher": PUBLISHER,
              "InstallLocation": FOLDER + "\\"}
    seen = {name: entry.get(name) for name in wanted}
    check(seen == wanted, "the entry's values are %s, not %s" % (seen, wanted))
    check(package.code in entry.get("UninstallString", ""),
          "the entry's UninstallString %r does not remove the product"
          % entry.get("UninstallString"))
    # The list takes a Windows Installer product's icon from the product's own key.
    product = registry(wine, PRODUCTS + "\\" + packed(package.code)).get(
        PRODUCTS + "\\" + packed(package.code), {})
    icon = product.get("ProductIcon")
    check(icon, "the product has no icon (ProductIcon): %s" % product)
    with open(unix_path(wine, icon), "rb") as f, open(ICON, "rb") as g:
        check(f.read() == g.read(), "the product's icon %s is not the program's" % icon)
    print("one entry: %s" % ", ".join("%s %s" % item for item in seen.items()))
    print("its icon: %s" % icon)


def check_nothing_left(wine, package, log):
    check(not os.path.exists(unix_path(wine, FOLDER)), "%s is still there: %s"
          % (FOLDER, sorted(tree(unix_path(wine, FOLDER)))))
    link = shortcut_path(wine, log)
    check(not os.path.exists(link), "the shortcut %s is still there" % link)
    check(not our_entries(wine), "the list of installed programs still has %s"
          % sorted(our_entries(wine)))
    left = traces(wine, package)
    check(not left, "the registry still names the product: %s" % left[:10])
    cached = unix_path(wine, r"C:\windows\Installer" + "\\" + package.code)
    check(not os.path.exists(cached), "the installer's own copy %s is still there" % cached)
    print("no folder, no shortcut, no entry, no key naming the product")


def install_checked(desk, wine, exe, package):
    """The package installed silently into a fresh prefix and checked
    against the zip's files; the installer's log."""
    files = tree(zip_files(exe, os.path.join(desk.dir, "zip")))
    log = install(wine, package)
    check_installed(wine, package, log, files)
    return log


# -- the tests ----------------------------------------------------------------------


def test_install(exe):
    """A silent install in a fresh prefix: the files, the shortcut, the
    entry with its icon; the installed program, started from where the
    shortcut points, draws its first graph and a new one at every OK."""
    require_tools(["msiinfo"])
    package = built_package(exe)
    with session() as desk, WinePrefix(desk) as wine:
        log = install_checked(desk, wine, exe, package)
        target, _ = shortcut_target(shortcut_path(wine, log))
        check_ok_draws(WineProgram(desk, wine, target))


def test_upgrade(exe):
    """An older package, then this one: one entry, this one's version and
    files. This one's installed, the older one refuses."""
    require_tools(["msiinfo", "wixl"])
    package = built_package(exe)
    with session() as desk, WinePrefix(desk) as wine:
        files = tree(zip_files(exe, os.path.join(desk.dir, "zip")))
        older = older_package(desk, exe)
        check(older.code != package.code and older.properties["UpgradeCode"]
              == package.properties["UpgradeCode"],
              "the older package is not an older version of the same program")
        install(wine, older, "older.log")
        check([e["DisplayVersion"] for e in our_entries(wine).values()] == [OLDER],
              "after the older package: %s" % our_entries(wine))
        print("version %s installed" % OLDER)

        log = install(wine, package, "upgrade.log")
        check_installed(wine, package, log, files)
        check(not os.path.exists(unix_path(wine, r"C:\windows\Installer" + "\\" + older.code)),
              "the older product's files in the installer's folder stayed")
        print("version %s replaced %s" % (package.version, OLDER))

        rc, log = msiexec(wine, "/i", older, "downgrade.log")
        check(rc == INSTALL_FAILURE & 0xFF, "the older package over this one ended with %d, "
              "not Windows Installer's failure %d" % (rc, INSTALL_FAILURE))
        # It stopped at its launch condition, the one that says a newer version is there.
        check(installer_property(log, "WIX_DOWNGRADE_DETECTED") == package.code,
              "the older package did not find this one installed")
        actions = [action for action in
                   re.findall(r"^Action ended [^:]+:[^:]+:[^:]+: (\w+)\.", log, re.M)
                   if action != "INSTALL"]
        check(actions[-1:] == ["LaunchConditions"],
              "the older package did not stop at its launch condition: %s" % actions)
        check_installed(wine, package, log, files)
        print("the older package refused (%d, at its launch condition), version %s stays"
              % (INSTALL_FAILURE, package.version))


def test_remove(exe):
    """A silent removal leaves nothing of the program: files, folder,
    shortcut, entry, keys."""
    require_tools(["msiinfo"])
    package = built_package(exe)
    with session() as desk, WinePrefix(desk) as wine:
        log = install_checked(desk, wine, exe, package)
        check(traces(wine, package), "the registry does not name the installed product")
        rc, removal = msiexec(wine, "/x", package, "remove.log")
        check(rc == 0, "msiexec /x /qn ended with %d; its log ends:\n%s" % (rc, removal[-3000:]))
        check_nothing_left(wine, package, log)


def read_only(path):
    """Makes a folder read-only to the installer, root or not; returns how
    to undo it."""
    if os.geteuid() == 0:  # root writes anywhere the file system lets it
        subprocess.run(["chattr", "+i", path], check=True)
        return lambda: subprocess.run(["chattr", "-i", path], check=False)
    os.chmod(path, 0o555)
    return lambda: os.chmod(path, 0o755)


def test_failed_install(exe):
    """A package whose install cannot complete (the licence notes' folder
    read-only, after the program is copied): Windows Installer's failure,
    and nothing of the package left."""
    require_tools(["msiinfo", "chattr"])
    package = built_package(exe)
    with session() as desk, WinePrefix(desk) as wine:
        licences = os.path.join(unix_path(wine, FOLDER), "licenses")
        os.makedirs(licences)
        undo = read_only(licences)
        try:
            rc, log = msiexec(wine, "/i", package, "failed.log")
        finally:
            undo()
        check(rc == INSTALL_FAILURE & 0xFF, "the install into a read-only folder ended with "
              "%d, not Windows Installer's failure %d; its log ends:\n%s"
              % (rc, INSTALL_FAILURE, log[-3000:]))
        check(re.search(r"^File: connected-components\.exe, +Directory: INSTALLDIR", log, re.M),
              "the install failed before it copied the program")
        left = sorted(os.path.relpath(os.path.join(root, name), unix_path(wine, FOLDER))
                      for root, dirs, names in os.walk(unix_path(wine, FOLDER))
                      for name in dirs + names)
        check(left == ["licenses"], "the failed install left %s beside the read-only folder"
              % left)
        shutil.rmtree(licences)
        os.rmdir(unix_path(wine, FOLDER))
        check_nothing_left(wine, package, log)
        print("ended with %d after copying the program; rolled back" % INSTALL_FAILURE)


TESTS = {
    "install": test_install,
    "upgrade": test_upgrade,
    "remove": test_remove,
    "failed_install": test_failed_install,
}


def main(argv):
    return run_named(TESTS, argv, "PROGRAM.exe",
                     how_to_build="build it with scripts/build-windows.sh")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
