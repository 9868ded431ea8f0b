#include "GameProducer/TGameProducer.h"
#include "vcl/MessageBox.h"
#include <utility>

namespace {
TGameLineSink g_lineSink;
}

void NullModuleCallback()
{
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
    for (TGameProducerUnit* unit : units_)
        if (unit->GetName() == typeName)
            return unit;
    return nullptr;
}

int TGameProducer::AddParty(int owner, GameModuleApi::TGameSendProc send, const AnsiString& club,
                            const AnsiString& room, const AnsiString& table, const AnsiString& login)
{
    TGameProducerUnit* unit = FindUnit(club);
    if (!unit) {
        unit = new TGameProducerUnit;
        unit->SetName(club);
        if (!unit->Load()) {
            delete unit;
            ShowMessageBox(nullptr, "Can't load DLL", "Load DLL error: 0001", MB_OK);
            return 0;
        }
        if (!unit->BindExports()) {
            delete unit;
            ShowMessageBox(nullptr, "Can't attach DLL methods", "Load DLL error: 0002", MB_OK);
            return 0;
        }
        unit->InitApplicationHandle(club, application_, NullModuleCallback);
        units_.push_back(unit);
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
    const std::string& line = text.str();
    AnsiString word = line.substr(0, line.find(' '));
    bool restore = text == "RESTORE_PARTY";
    if (restore || word == "GAME_STARTED" || word == "GAME_JOINED") {
        AddParty(0, SendLineToServer, club, room, table, login);
        if (restore)
            ProcessCommand(club, room, table, login, text);
        if (!soundOn)
            ProcessCommand(club, room, table, login, "OPT_SOUND NO");
        ProcessCommand(club, room, table, login, "DECIMAL_POINT " + decimalText);
        if (restore)
            return;
    }
    ProcessCommand(club, room, table, login, text);
}

void TGameProducer::Broadcast(const AnsiString& text)
{
    // By index: a module's box runs a message loop in which further modules may load.
    for (size_t i = 0; i < units_.size(); ++i)
        units_[i]->ProcessCommand("", "", "", "", text);
}

bool TGameProducer::HasParties() const
{
    for (TGameProducerUnit* unit : units_)
        if (unit->GetColParty() != 0)
            return true;
    return false;
}

void TGameProducer::UnloadAll()
{
    std::vector<TGameProducerUnit*> units;
    units.swap(units_);
    for (TGameProducerUnit* unit : units)
        delete unit;
}
