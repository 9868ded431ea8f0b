/*
 * Declares the module interface behind the exported functions, and the macro that emits those
 * exports. Each export forwards to the form_interface function of the same name, which builds the
 * party path where one is needed and calls PartyProducer(). AddParty is a template, so the window
 * class given to the macro decides what kind of party a module creates. The macro defines
 * functions, so a module can expand it only once.
 */
#pragma once
#include "form_interface/TPartyProducer.h"

// The six exports of a game module. A module instantiates them with its window class:
//
//     ZARVO_GAME_MODULE_EXPORTS(TClientChess)
//
// and lists their names in its .def file (linked with -Wl,--kill-at).
namespace form_interface {

// name := the name, separator blank, then the three words appended (null counts as empty).
TPath MakePartyPath(const char* word1, const char* word2, const char* word3, const char* name);
// Sends the line to the party with the matching path, or to every party when the built path is
// empty; returns 1.
int ProcessCommand(const char* word1, const char* word2, const char* word3, const char* name, const char* line);
// Returns 0 after the producer's DeleteParty.
int DeleteParty(const char* word1, const char* word2, const char* word3, const char* name);
// Deletes every registered party; returns 1.
int DeleteAllParty();
// Passes the text to the producer's SetApplicationText; returns 1.
int InitApplicationHandle(const char* text);
// Returns whatever the producer's GetColParty reports.
int GetColParty();

// Instantiated once for each window class T; returns what the producer's AddParty<T> returns.
template <class T>
int AddParty(int owner, TGameSendProc send, const char* word1, const char* word2, const char* word3, const char* name)
{
    // The path is built here with the same rule as for the other calls, so later commands with the
    // same words and name reach this party.
    return PartyProducer().AddParty<T>(owner, send, MakePartyPath(word1, word2, word3, name));
}

// The procedure the client hands to _InitApplicationHandle; modules ignore it.
using TModuleCallback = void (*)();

}

// extern "C" keeps the names unmangled, so they match the .def list; _InitApplicationHandle
// accepts the window handle and callback but passes on only the text.
#define ZARVO_GAME_MODULE_EXPORTS(TWindow)                                                                       \
    extern "C" {                                                                                                 \
    __declspec(dllexport) int _AddParty(int owner, TGameSendProc send, const char* word1, const char* word2,     \
                                        const char* word3, const char* name)                                     \
    {                                                                                                            \
        return form_interface::AddParty<TWindow>(owner, send, word1, word2, word3, name);                        \
    }                                                                                                            \
    __declspec(dllexport) int _ProcessCommand(const char* word1, const char* word2, const char* word3,           \
                                              const char* name, const char* line)                                \
    {                                                                                                            \
        return form_interface::ProcessCommand(word1, word2, word3, name, line);                                  \
    }                                                                                                            \
    __declspec(dllexport) int _DeleteParty(const char* word1, const char* word2, const char* word3,              \
                                           const char* name)                                                     \
    {                                                                                                            \
        return form_interface::DeleteParty(word1, word2, word3, name);                                           \
    }                                                                                                            \
    __declspec(dllexport) int _DeleteAllParty()                                                                  \
    {                                                                                                            \
        return form_interface::DeleteAllParty();                                                                 \
    }                                                                                                            \
    __declspec(dllexport) int _InitApplicationHandle(const char* text, HWND, form_interface::TModuleCallback)    \
    {                                                                                                            \
        return form_interface::InitApplicationHandle(text);                                                      \
    }                                                                                                            \
    __declspec(dllexport) int _GetColParty()                                                                     \
    {                                                                                                            \
        return form_interface::GetColParty();                                                                    \
    }                                                                                                            \
    }
