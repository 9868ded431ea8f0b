/*
 * Implements the exported module entry points as calls on the one PartyProducer. Each call that
 * names a party first builds a TPath from the name and three words, and the producer looks the
 * party up by that path. Only ProcessCommand catches exceptions, which it reports in a message
 * box.
 */
#include "form_interface/GameModuleExports.h"

namespace form_interface {

TPath MakePartyPath(const char* word1, const char* word2, const char* word3, const char* name)
{
    TPath path;
    path.SetName(name);
    path.SetSeparator(' ');
    path.Append(word1);
    path.Append(word2);
    path.Append(word3);
    return path;
}

int ProcessCommand(const char* word1, const char* word2, const char* word3, const char* name, const char* line)
{
    // Returns 1 even when no party matches the path or the producer throws.
    try {
        PartyProducer().ProcessCommand(MakePartyPath(word1, word2, word3, name), line);
    } catch (...) {
        ShowMessageBox(nullptr, "form_interface:ProcessCommand()", "Unknown exception", MB_OK);
    }
    return 1;
}

int DeleteParty(const char* word1, const char* word2, const char* word3, const char* name)
{
    PartyProducer().DeleteParty(MakePartyPath(word1, word2, word3, name));
    // Returns 0 whatever the producer did.
    return 0;
}

int DeleteAllParty()
{
    PartyProducer().DeleteAllParty();
    return 1;
}

int InitApplicationHandle(const char* text)
{
    PartyProducer().SetApplicationText(text);
    return 1;
}

int GetColParty()
{
    return PartyProducer().GetColParty();
}

}
