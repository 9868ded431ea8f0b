#include "Graphics/TCanvasTbl/EGraphics.h"

#include <cstring>

namespace {
// A null text gives an empty string; longer texts are cut to 255 characters plus the terminator.
void CopyText(char (&target)[EBaseGraphicsException::TextSize], const char* text)
{
    target[0] = '\0';
    if (text)
        std::strncat(target, text, EBaseGraphicsException::TextSize - 1);
}
}

EBaseGraphicsException::EBaseGraphicsException(int code, const char* method, const char* reason)
    : m_Code(code)
{
    CopyText(m_Method, method);
    CopyText(m_Reason, reason);
}
