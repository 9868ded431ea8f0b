/*
 * Copies a page name into the host's buffer, with null taken as empty.
 */
#include "PageName.h"

#include <cstdio>

void WritePageName(char* buffer, int size, const char* name)
{
    if (buffer && size > 0)
        std::snprintf(buffer, static_cast<size_t>(size), "%s", name ? name : "");
}
