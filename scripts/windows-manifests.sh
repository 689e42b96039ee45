#!/usr/bin/env bash
# Writes the manifests of the Windows package managers for one release from
# its built artifacts (called by scripts/package-windows.sh):
#   OUT/winget/VERSION/Dormivo.Dormivo.yaml, .installer.yaml, .locale.en-US.yaml
#       the setup program: nullsoft, per-user, silent with /S
#   OUT/scoop/dormivo.json
#       the portable zip
# Both name the artifacts under DOWNLOAD_URL with their SHA-256.
# Usage: windows-manifests.sh VERSION SETUP_EXE PORTABLE_ZIP OUT HOMEPAGE DOWNLOAD_URL SUMMARY PUBLISHER
set -euo pipefail
usage="usage: $0 VERSION SETUP_EXE PORTABLE_ZIP OUT HOMEPAGE DOWNLOAD_URL SUMMARY PUBLISHER"
version=${1:?$usage} setup=${2:?$usage} zip_file=${3:?$usage} out=${4:?$usage}
homepage=${5:?$usage} download_url=${6:?$usage} summary=${7:?$usage} PUBLISHER=${8:?$usage}

readonly ID=Dormivo.Dormivo MANIFEST_VERSION=1.6.0 PUBLISHER
sha256() { sha256sum "$1" | cut -d' ' -f1; }
setup_sha=$(sha256 "$setup")
zip_sha=$(sha256 "$zip_file")
download_url=${download_url%/}

winget=$out/winget/$version
rm -rf "$out"
mkdir -p "$winget" "$out/scoop"
header() { # header TYPE: the schema line the winget tools read
    printf '# yaml-language-server: $schema=https://aka.ms/winget-manifest.%s.%s.schema.json\n' "$1" "$MANIFEST_VERSION"
}
{
    header version
    cat <<YAML
PackageIdentifier: $ID
PackageVersion: $version
DefaultLocale: en-US
ManifestType: version
ManifestVersion: $MANIFEST_VERSION
YAML
} >"$winget/$ID.yaml"
{
    header installer
    cat <<YAML
PackageIdentifier: $ID
PackageVersion: $version
InstallerType: nullsoft
Scope: user
InstallModes:
  - interactive
  - silent
InstallerSwitches:
  Silent: /S
  SilentWithProgress: /S
UpgradeBehavior: install
ProductCode: Dormivo
Installers:
  - Architecture: x64
    InstallerUrl: $download_url/$(basename "$setup")
    InstallerSha256: ${setup_sha^^}
ManifestType: installer
ManifestVersion: $MANIFEST_VERSION
YAML
} >"$winget/$ID.installer.yaml"
{
    header defaultLocale
    cat <<YAML
PackageIdentifier: $ID
PackageVersion: $version
PackageLocale: en-US
Publisher: $PUBLISHER
PackageName: Dormivo
PackageUrl: $homepage
License: MIT
ShortDescription: $summary
ManifestType: defaultLocale
ManifestVersion: $MANIFEST_VERSION
YAML
} >"$winget/$ID.locale.en-US.yaml"

# Scoop: the zip's folder is the app; the settings live in %APPDATA%, outside
# it, so nothing needs to persist across updates.
cat >"$out/scoop/dormivo.json" <<JSON
{
    "version": "$version",
    "description": "$summary",
    "homepage": "$homepage",
    "license": "MIT",
    "architecture": {
        "64bit": {
            "url": "$download_url/$(basename "$zip_file")",
            "hash": "$zip_sha",
            "extract_dir": "$(basename "$zip_file" -portable.zip)"
        }
    },
    "bin": "dormivo.com",
    "shortcuts": [["dormivo.exe", "Dormivo"]]
}
JSON
