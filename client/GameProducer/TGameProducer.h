#pragma once
#include "GameProducer/TGameProducerUnit.h"
#include <functional>
#include <vector>

// The client's loaded game modules, in load order. A module is loaded when the first
// party of its game type arrives and stays loaded until UnloadAll.
class TGameProducer {
public:
    TGameProducer() = default;
    ~TGameProducer();
    TGameProducer(const TGameProducer&) = delete;
    TGameProducer& operator=(const TGameProducer&) = delete;

    // The application window handed to each module once it is bound.
    void SetApplicationHandle(HWND application) { application_ = application; }

    // The first unit with exactly this name, or null.
    TGameProducerUnit* FindUnit(const AnsiString& typeName) const;
    // Loads and binds the club's module when none is loaded (reporting a failure in a box),
    // then hands it the party. 1 when the party went to a module, 0 otherwise.
    int AddParty(int owner, GameModuleApi::TGameSendProc send, const AnsiString& club, const AnsiString& room,
                 const AnsiString& table, const AnsiString& login);
    // The line for a party goes to the module named by the club word; dropped without one.
    void ProcessCommand(const AnsiString& club, const AnsiString& room, const AnsiString& table,
                        const AnsiString& login, const AnsiString& text);
    // One server line for a party: "RESTORE_PARTY", "GAME_STARTED" and "GAME_JOINED" open
    // the party first and tell it the sound state (when off) and the decimal point; the
    // restore command goes before those notices, an opening line after them.
    void HandleGameLine(const AnsiString& club, const AnsiString& room, const AnsiString& table,
                        const AnsiString& login, const AnsiString& text, bool soundOn, const AnsiString& decimalText);
    // A notice for every party of every loaded module: the empty address.
    void Broadcast(const AnsiString& text);
    // True as soon as one module reports open parties.
    bool HasParties() const;
    void UnloadAll();
    int Count() const { return static_cast<int>(units_.size()); }

private:
    std::vector<TGameProducerUnit*> units_;
    HWND application_ = nullptr;
};

// The callback handed to every module's _InitApplicationHandle: does nothing.
void NullModuleCallback();

// The send function handed to every module: writes the line to the server through the
// connection set with SetGameLineSink; dropped while none is set.
void SendLineToServer(const char* line);
using TGameLineSink = std::function<void(const AnsiString& line)>;
void SetGameLineSink(TGameLineSink sink);
