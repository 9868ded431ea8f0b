#pragma once
#include "GameProducer/TGameProducerUnit.h"
#include <functional>
#include <memory>
#include <vector>

// The client's loaded game modules, in load order. A module is loaded when the first
// party of its game type arrives and stays loaded until UnloadAll.
//
// UnloadAll may be called under a box shown by a module (a kick handled in its modal loop):
// it detaches the modules at once and leaves deleting their parties and freeing their
// libraries to the application's deferred work. Game lines of a club whose module waits for
// that are held and handled, in order, once it has gone, so that a new party of the club
// finds a freshly loaded module.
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
    // restore command goes before those notices, an opening line after them. Held while the
    // club's module waits for its unload.
    void HandleGameLine(const AnsiString& club, const AnsiString& room, const AnsiString& table,
                        const AnsiString& login, const AnsiString& text, bool soundOn, const AnsiString& decimalText);
    // A notice for every party of every loaded module: the empty address.
    void Broadcast(const AnsiString& text);
    // True as soon as one module reports open parties.
    bool HasParties() const;
    // Detaches every module at once; their parties are deleted and their libraries freed in
    // load order when no call into them can be running any more. Held lines are dropped.
    void UnloadAll();
    int Count() const { return static_cast<int>(units_.size()); }

private:
    struct THeldLine {
        AnsiString club, room, table, login, text;
        bool soundOn;
        AnsiString decimalText;
    };
    using TUnits = std::vector<std::unique_ptr<TGameProducerUnit>>;

    void DeliverGameLine(const THeldLine& line);
    bool IsUnloading(const AnsiString& club) const;
    bool MustHold(const AnsiString& club) const;
    void UnloadDone(const std::vector<AnsiString>& clubs);

    TUnits units_;
    HWND application_ = nullptr;
    // One entry per detached module whose unload has not run yet.
    std::vector<AnsiString> unloading_;
    std::vector<THeldLine> held_;
    // Tells deferred unloads whether this producer still exists; owns nothing.
    std::shared_ptr<TGameProducer> self_{this, [](TGameProducer*) {}};
};

// The callback handed to every module's _InitApplicationHandle: does nothing.
void NullModuleCallback();

// The send function handed to every module: writes the line to the server through the
// connection set with SetGameLineSink; dropped while none is set.
void SendLineToServer(const char* line);
using TGameLineSink = std::function<void(const AnsiString& line)>;
void SetGameLineSink(TGameLineSink sink);
