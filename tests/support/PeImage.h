#pragma once
#include <string>
#include <vector>

namespace testenv {

// Names in the export table of a PE file (a DLL of the program folder).
std::vector<std::string> ReadExports(const std::string& path);
// Names of the DLLs that a PE file imports from.
std::vector<std::string> ReadImports(const std::string& path);

}
