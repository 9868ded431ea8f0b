#pragma once

// Writes a page's name into the host's buffer: bounded by size, always zero-terminated.
void WritePageName(char* buffer, int size, const char* name);
