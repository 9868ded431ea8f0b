// Writes the test chess skin into a program folder: WriteChessSkin <folder>.
#include "support/ChessSkin.h"
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: WriteChessSkin <program folder>\n");
        return 2;
    }
    std::printf("%s\n", chessskin::WriteChessSkin(argv[1]).c_str());
    return 0;
}
