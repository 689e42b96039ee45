#!/usr/bin/env python3
"""Checks the winget and Scoop manifests that the packaging wrote.

Usage: check_manifests.py MANIFESTS_DIR VERSION SETUP_EXE PORTABLE_ZIP

winget (multi-file manifest, schema 1.6): the version, installer and
default-locale files each hold the fields their schema requires, agree on
the identifier and version, and the installer is the setup program: type
nullsoft, per-user, /S for the silent modes, its SHA-256 and file name.
Scoop: the fields of an app manifest, the version, and the portable zip's
SHA-256, file name and top folder. Exit status 0 passed, 1 failed.
"""
import hashlib
import json
import os
import re
import sys
import zipfile

import yaml

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def required(document, name, fields):
    for field in fields:
        check(document.get(field) not in (None, "", []), f"{name}: no {field}")


def main():
    folder, version, setup, portable = sys.argv[1:5]
    ident = "Dormivo.Dormivo"
    winget = os.path.join(folder, "winget", version)
    docs = {}
    for kind, suffix in (("version", ""), ("installer", ".installer"),
                         ("defaultLocale", ".locale.en-US")):
        path = os.path.join(winget, f"{ident}{suffix}.yaml")
        if not os.path.isfile(path):
            failures.append(f"no winget manifest {path}")
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        doc = yaml.safe_load(text)
        docs[kind] = doc
        name = os.path.basename(path)
        check(text.startswith("# yaml-language-server: $schema=https://aka.ms/winget-manifest."
                              f"{kind}.1.6.0.schema.json"), f"{name}: no schema line for {kind}")
        required(doc, name, ["PackageIdentifier", "PackageVersion", "ManifestType",
                             "ManifestVersion"])
        check(doc.get("PackageIdentifier") == ident, f"{name}: identifier {doc.get('PackageIdentifier')}")
        check(str(doc.get("PackageVersion")) == version, f"{name}: version {doc.get('PackageVersion')}")
        check(doc.get("ManifestType") == kind, f"{name}: ManifestType {doc.get('ManifestType')}")
        check(doc.get("ManifestVersion") == "1.6.0", f"{name}: ManifestVersion {doc.get('ManifestVersion')}")

    if "version" in docs:
        check(docs["version"].get("DefaultLocale") == "en-US", "version manifest: DefaultLocale")
    if "defaultLocale" in docs:
        locale = docs["defaultLocale"]
        required(locale, "locale manifest", ["PackageLocale", "Publisher", "PackageName", "License",
                                             "ShortDescription"])
        check(locale.get("PackageLocale") == "en-US", "locale manifest: PackageLocale")
    if "installer" in docs:
        installer = docs["installer"]
        check(installer.get("InstallerType") == "nullsoft", "installer: InstallerType is not nullsoft")
        check(installer.get("Scope") == "user", "installer: Scope is not user")
        switches = installer.get("InstallerSwitches") or {}
        check(switches.get("Silent") == "/S" and switches.get("SilentWithProgress") == "/S",
              f"installer: silent switches {switches}")
        entries = installer.get("Installers") or []
        check(len(entries) == 1, f"installer: {len(entries)} installers")
        for entry in entries:
            required(entry, "installer entry", ["Architecture", "InstallerUrl", "InstallerSha256"])
            check(entry.get("Architecture") == "x64", "installer: Architecture is not x64")
            url = str(entry.get("InstallerUrl"))
            check(url.startswith("https://") and url.endswith("/" + os.path.basename(setup)),
                  f"installer: InstallerUrl {url} is not the setup program")
            check(re.fullmatch(r"[0-9A-F]{64}", str(entry.get("InstallerSha256"))) is not None
                  and entry["InstallerSha256"].lower() == sha256(setup),
                  f"installer: InstallerSha256 {entry.get('InstallerSha256')} is not the setup's")

    scoop_path = os.path.join(folder, "scoop", "dormivo.json")
    if not os.path.isfile(scoop_path):
        failures.append(f"no Scoop manifest {scoop_path}")
    else:
        with open(scoop_path, encoding="utf-8") as f:
            scoop = json.load(f)
        required(scoop, "dormivo.json", ["version", "description", "homepage", "license",
                                         "architecture", "bin"])
        check(scoop.get("version") == version, f"dormivo.json: version {scoop.get('version')}")
        app = (scoop.get("architecture") or {}).get("64bit") or {}
        url = str(app.get("url"))
        check(url.startswith("https://") and url.endswith("/" + os.path.basename(portable)),
              f"dormivo.json: url {url} is not the portable zip")
        check(app.get("hash") == sha256(portable), f"dormivo.json: hash {app.get('hash')} is not the zip's")
        with zipfile.ZipFile(portable) as z:
            top = {name.split("/")[0] for name in z.namelist()}
        check(top == {app.get("extract_dir")}, f"dormivo.json: extract_dir {app.get('extract_dir')}, zip has {top}")
        # The console companion: a shell waits for it and sees the exit status.
        check(scoop.get("bin") == "dormivo.com", "dormivo.json: bin is not dormivo.com")

    for message in failures:
        print("FAIL:", message)
    if failures:
        return 1
    print(f"OK: winget and Scoop manifests of {version} name the setup program and the portable zip "
          f"with their SHA-256")
    return 0


if __name__ == "__main__":
    sys.exit(main())
