/*
 * Copies reason and place into the fixed buffers, cut to 254 characters; a null copies as empty.
 */
#include "EBaseExcept/EBaseExcept.h"
#include <cstring>

namespace {
template <size_t N> void CopyCut(char (&to)[N], const char* from)
{
    std::strncpy(to, from ? from : "", N - 1);
    to[N - 1] = '\0';
}
}

EBaseExcept::EBaseExcept(const char* reason, const char* place)
{
    CopyCut(reason_, reason);
    CopyCut(place_, place);
}
