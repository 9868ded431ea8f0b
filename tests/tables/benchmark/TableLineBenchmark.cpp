// Prints the time the tables browser takes to read one "UPD_TABLE" line of 64 KB and of 1 MB, the
// line made of seat, time, kind and rating fields as the server writes them.
#include "TTableData.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

std::string TableLine(size_t length)
{
    const char* const fields[] = {"L:R:bob:3", "D:D:carol:1", "T:5", "K:L:7", "M:1500"};
    std::string line = "UPD_TABLE PS 1 0";
    for (size_t i = 0; line.size() < length; ++i)
        line += std::string(" ") + fields[i % 5];
    line.resize(length);
    return line;
}

double ParseSeconds(const std::string& line)
{
    TTableData table;
    const auto start = std::chrono::steady_clock::now();
    table.ProcessLine(line.c_str());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}

int main()
{
    for (size_t kilobytes : {64u, 1024u}) {
        const std::string line = TableLine(kilobytes * 1024);
        std::printf("UPD_TABLE line of %5zu KB: %.4f s\n", kilobytes, ParseSeconds(line));
    }
    return 0;
}
