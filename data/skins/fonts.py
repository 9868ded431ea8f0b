"""The font files the skins are drawn with, and the Debian package each comes from.

Run alone, it checks that all are there: each missing file is named with its package."""
import os
import sys

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
PACKAGES = {
    "DejaVuSans.ttf": "fonts-dejavu-core",
    "DejaVuSans-Bold.ttf": "fonts-dejavu-core",
    "DejaVuSansMono-Bold.ttf": "fonts-dejavu-core",
    "DejaVuSansCondensed-Bold.ttf": "fonts-dejavu-extra",
}


def path(name):
    """The file of a font the skins may use; a font not listed above is refused."""
    if name not in PACKAGES:
        raise KeyError(f"{name} is not among the skins' fonts: add it and its package to fonts.py")
    return FONT_DIR + name


def missing():
    """(file, package) of each listed font that is not on this machine."""
    return [(path(name), package) for name, package in PACKAGES.items() if not os.path.isfile(path(name))]


def check():
    lost = missing()
    if lost:
        lines = [f"missing font file {file} (Debian package {package})" for file, package in lost]
        sys.exit("The skins cannot be drawn:\n  " + "\n  ".join(lines) + "\nRun scripts/setup.sh to install them.")


if __name__ == "__main__":
    check()
