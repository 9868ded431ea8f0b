"""Writes the skins of the program folder: make_skins.py <program folder>."""
import os
import sys

import bg_skin
import chess_skin
import fonts
import pref_skin
from formats import pref_catalogue, write_file

STANDARD = "Стандартный"
STANDARD_FILE = "SKINS\\STANDARD\\cards.dat"


def main(folder):
    fonts.check()
    write_file(os.path.join(folder, "CHESS", "chess.gfu"), chess_skin.build())
    write_file(os.path.join(folder, "BG", "default.gfu"), bg_skin.build())
    write_file(os.path.join(folder, "PREF", *STANDARD_FILE.split("\\")), pref_skin.build())
    write_file(os.path.join(folder, "PREF", "skin.ins"), pref_catalogue([(STANDARD, STANDARD_FILE)]))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_skins.py <program folder>")
    main(sys.argv[1])
