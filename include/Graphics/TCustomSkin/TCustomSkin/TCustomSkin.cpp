/*
 * Builds the place text that the skin cache puts into its exceptions; the file part is fixed.
 */
#include "Graphics/TCustomSkin/TCustomSkin/TCustomSkin.h"

namespace CustomSkin {

std::string Place(const char* operation, int line)
{
    return std::string("method: ") + operation + " ;line: " + std::to_string(line) +
           " ;file: ..\\..\\..\\include\\Graphics\\TCustomSkin\\TCustomSkin\\TCustomSkin.h";
}

}
