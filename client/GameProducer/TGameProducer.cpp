/*
 * Routes server lines for game parties to game modules, one module per club word, loading a module
 * when its first party opens. HandleGameLine either delivers a line at once or appends it to held_
 * while the club's module is detached but not yet unloaded, or while earlier lines of that club
 * still wait. UnloadAll hands the detached modules to a deferred task, which frees them and then
 * calls UnloadDone to replay the held lines in arrival order. Modules answer through
 * SendLineToServer, which forwards each line to the sink set with SetGameLineSink.
 */
#include "GameProducer/TGameProducer.h"
#include "TextScan/TextScan.h"
#include "vcl/Forms.h"
#include "vcl/MessageBox.h"
#include <algorithm>
#include <utility>

namespace {
// Shared by every module's send function; empty until SetGameLineSink is called.
TGameLineSink g_lineSink;
}

void NullModuleCallback()
{
    // Modules ignore the callback; the entry point only needs a valid one.
}

void SendLineToServer(const char* line)
{
    if (g_lineSink)
        g_lineSink(AnsiString(line));
}

void SetGameLineSink(TGameLineSink sink)
{
    g_lineSink = std::move(sink);
}

TGameProducer::~TGameProducer()
{
    UnloadAll();
}

TGameProducerUnit* TGameProducer::FindUnit(const AnsiString& typeName) const
{
    for (const auto& unit : units_)
        if (unit->GetName() == typeName)
            return unit.get();
    return nullptr;
}

int TGameProducer::AddParty(int owner, GameModuleApi::TGameSendProc send, const AnsiString& club,
                            const AnsiString& room, const AnsiString& table, const AnsiString& login)
{
    // A module's name is the club word, so the club alone selects the module.
    TGameProducerUnit* unit = FindUnit(club);
    if (!unit) {
        auto loaded = std::make_unique<TGameProducerUnit>();
        loaded->SetName(club);
        // Dropping the unit runs its Unload, so a library that did load is freed before the box
        // shows; nothing is listed, and the next party of the club tries the load again.
        if (!loaded->Load()) {
            loaded.reset();
            ShowMessageBox(nullptr, "Can't load DLL", "Load DLL error: 0001", MB_OK);
            return 0;
        }
        if (!loaded->BindExports()) {
            loaded.reset();
            ShowMessageBox(nullptr, "Can't attach DLL methods", "Load DLL error: 0002", MB_OK);
            return 0;
        }
        // Listed before the module runs any code, so that an unload meanwhile takes it too.
        unit = loaded.get();
        units_.push_back(std::move(loaded));
        // The club word is also the type name the module is told.
        unit->InitApplicationHandle(club, application_, NullModuleCallback);
    }
    unit->AddParty(owner, send, club, room, table, login);
    return 1;
}

void TGameProducer::ProcessCommand(const AnsiString& club, const AnsiString& room, const AnsiString& table,
                                   const AnsiString& login, const AnsiString& text)
{
    if (TGameProducerUnit* unit = FindUnit(club))
        unit->ProcessCommand(club, room, table, login, text);
}

void TGameProducer::HandleGameLine(const AnsiString& club, const AnsiString& room, const AnsiString& table,
                                   const AnsiString& login, const AnsiString& text, bool soundOn,
                                   const AnsiString& decimalText)
{
    THeldLine line{club, room, table, login, text, soundOn, decimalText};
    if (MustHold(club))
        held_.push_back(line);
    else
        DeliverGameLine(line);
}

void TGameProducer::DeliverGameLine(const THeldLine& line)
{
    // Only the first space-separated word is compared, so "GAME_STARTED 5" opens a party, while
    // RESTORE_PARTY must be the whole line.
    const std::string_view word = CutTextWord(line.text.str(), " ").word;
    bool restore = line.text == "RESTORE_PARTY";
    if (restore || word == "GAME_STARTED" || word == "GAME_JOINED") {
        // Order for a restore: open the party, the restore line, the sound notice, the decimal
        // point, then stop. For a start or join: open, the notices, then the line itself below.
        AddParty(0, SendLineToServer, line.club, line.room, line.table, line.login);
        if (restore)
            ProcessCommand(line.club, line.room, line.table, line.login, line.text);
        if (!line.soundOn)
            ProcessCommand(line.club, line.room, line.table, line.login, "OPT_SOUND NO");
        ProcessCommand(line.club, line.room, line.table, line.login, "DECIMAL_POINT " + line.decimalText);
        if (restore)
            return;
    }
    ProcessCommand(line.club, line.room, line.table, line.login, line.text);
}

bool TGameProducer::IsUnloading(const AnsiString& club) const
{
    return std::find(unloading_.begin(), unloading_.end(), club) != unloading_.end();
}

bool TGameProducer::MustHold(const AnsiString& club) const
{
    // Behind the club's lines held already, too, which keeps their order.
    if (IsUnloading(club))
        return true;
    for (const THeldLine& line : held_)
        if (line.club == club)
            return true;
    return false;
}

void TGameProducer::Broadcast(const AnsiString& text)
{
    // By index: a module's box runs a message loop in which modules may load or unload.
    for (size_t i = 0; i < units_.size(); ++i)
        units_[i]->ProcessCommand("", "", "", "", text);
}

bool TGameProducer::HasParties() const
{
    for (const auto& unit : units_)
        if (unit->GetColParty() != 0)
            return true;
    return false;
}

void TGameProducer::UnloadAll()
{
    // Held lines are dropped before the empty check, so they go even when no module is loaded.
    held_.clear();
    if (units_.empty())
        return;
    // The task owns the units through a shared pointer. The swap empties units_ at once, so
    // FindUnit no longer sees them and a new party of the club loads a fresh module.
    auto units = std::make_shared<TUnits>();
    units->swap(units_);
    std::vector<AnsiString> clubs;
    for (const auto& unit : *units)
        clubs.push_back(unit->GetName());
    // Listed before the work is deferred, so every line of these clubs is held from now until the
    // task has run.
    unloading_.insert(unloading_.end(), clubs.begin(), clubs.end());
    // self_ has a no-op deleter and dies with the producer; if the producer is destroyed first,
    // lock fails and the task only unloads.
    std::weak_ptr<TGameProducer> self = self_;
    Application->DeferWork([units, clubs, self] {
        for (const auto& unit : *units)
            unit->Unload();
        if (std::shared_ptr<TGameProducer> producer = self.lock())
            producer->UnloadDone(clubs);
    });
}

void TGameProducer::UnloadDone(const std::vector<AnsiString>& clubs)
{
    // One occurrence per club is erased, so a club detached by two UnloadAll calls stays held
    // until both tasks have run.
    for (const AnsiString& club : clubs)
        unloading_.erase(std::find(unloading_.begin(), unloading_.end(), club));
    // One at a time from the front: a line may show a box in which more lines arrive, which
    // queue behind it, or in which everything is unloaded again, which drops the rest.
    for (size_t i = 0; i < held_.size();) {
        // Lines of a club still unloading stay in place; the index moves past them.
        if (IsUnloading(held_[i].club)) {
            ++i;
            continue;
        }
        // Copied and erased before delivery, since delivery may add or clear held lines and a
        // reference would not survive.
        THeldLine line = held_[i];
        held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
        DeliverGameLine(line);
    }
}
