// Fuzz target: server lines, one a line of the input, taken into the profile table the way the
// profile page takes them, with the rows listed at each end of a profile.
#include "TProfileRows.h"
#include "stdStringUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    stdString input(std::string(reinterpret_cast<const char*>(data), size));
    TProfileRows rows;
    while (!input.IsEmpty()) {
        stdString rest = stdstr::CutFirst(input, "\n");
        const stdString word = stdstr::CutFirst(rest, " ");
        if (word == "__ABOUT_PLAYER") {
            rows.Reset();
        } else if (word == "USER_INFO") {
            rows.Reset();
            rows.OnUserInfo(rest);
        } else if (word == "END_USER_INFO") {
            rows.OnEndUserInfo();
            rows.ListRows(rows.Value(ufNick) == "alice");
        } else if (word == "UPD_USER_INFO_FLD") {
            rows.OnFieldUpdate(rest);
        } else {
            rows.OnField(word, rest);
        }
        const auto& visible = rows.Visible();
        if (visible.size() > 14)
            __builtin_trap();
        for (size_t i = 0; i < visible.size(); ++i)
            for (size_t j = i + 1; j < visible.size(); ++j)
                if (visible[i] >= ufRowCount || visible[i] == visible[j])
                    __builtin_trap();
    }
    return 0;
}
