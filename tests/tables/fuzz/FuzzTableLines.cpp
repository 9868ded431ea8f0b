// Fuzz target: server lines for the tables browser as the page reads them: the word and the
// room or table they name, the titles made of the names, and a table's "UPD_TABLE" state with the
// texts of its card. One input holds several lines, so fields kept from line to line are met.
#include "PageLine.h"
#include "TTableData.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    TTableData table;
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        const std::string line = input.substr(start, end - start);
        start = end + 1;

        const TPageLine read = ReadPageLine(line.c_str());
        Check(BgTitle(read.name, "Зал ").Length() <= read.name.Length() + 40);
        if (read.word == "UPD_ROOM" || read.IsDeletion())
            continue;
        table.ProcessLine(read.ItemLine().CStr());
        Check(table.state <= TTableData::Game && table.kind <= 2);
        for (const TPlayer& seat : table.seats)
            Check(seat.status == 0 || seat.status == 1 || seat.status == 2 || seat.status == 4);
        Check(table.kindText.Length() <= 48);
        for (const TInfoRow& row : table.InfoRows())
            Check(row.value.Length() <= 59);
    }
    return 0;
}
