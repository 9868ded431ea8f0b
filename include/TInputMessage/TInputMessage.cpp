/*
 * Splits the line at the first blank: the word before it is Command, the rest is Args.
 */
#include "TInputMessage/TInputMessage.h"
#include "bcbAnsiString/StrUtils.h"

TInputMessage::TInputMessage(const TPath& path, const char* line) : Path(path), Args(line)
{
    Command = CutFirst(Args, " ");
}
