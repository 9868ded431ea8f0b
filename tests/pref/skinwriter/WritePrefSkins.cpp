// Writes the generated Preferans skins into a program folder: WritePrefSkins <folder>.
#include "support/PrefSkinFiles.h"
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: WritePrefSkins <program folder>\n");
        return 2;
    }
    std::string root = argv[1];
    // Slashes become backslashes and a trailing one is added, so "C:/x" becomes "C:\x\" and the
    // later "PREF\\" joins cleanly.
    std::replace(root.begin(), root.end(), '/', '\\');
    if (root.empty() || root.back() != '\\')
        root += '\\';
    // A failed write prints its message and exits with 1.
    try {
        prefskin::WriteSkins(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%sPREF\\skin.ins\n", root.c_str());
    return 0;
}
