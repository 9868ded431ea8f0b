#pragma once
#include "EBaseExcept/EBaseExcept.h"
#include "TSectionLock/TSectionLock.h"
#include "form_interface/_ThreadWndCls.h"
#include "vcl/SyncObjs.h"
#include <new>
#include <vector>

// A game module's registry of open parties, one window each, in creation order.
// The registry owns the wrappers; a party window destroyed for any reason leaves it.
class TPartyProducer {
public:
    TPartyProducer() = default;
    TPartyProducer(const TPartyProducer&) = delete;
    TPartyProducer& operator=(const TPartyProducer&) = delete;

    // 1 created, -1 a party with an equal address exists, 0 failure (reported in a box).
    template <class T> int AddParty(int owner, TGameSendProc send, const TPath& path);
    // 1 delivered or broadcast (empty address), 0 no party has the address.
    int ProcessCommand(const TPath& path, const char* line);
    _ThreadWndClsBase* FindParty(const TPath& path);
    // The destroy notification of every party form: 1 when its entry was removed.
    int RemoveParty(TCustomGame* form);
    int DeleteParty(const TPath&) { return -1; }
    int DeleteAllParty();
    int GetColParty() const { return static_cast<int>(parties_.size()); }
    void SetApplicationText(const char* text) { applicationText_ = text ? text : ""; }

private:
    int Register(_ThreadWndClsBase* wrapper);
    void ReportAddFailure(const char* text, const char* caption);
    void PartyDestroyed(TCustomGame* form) { RemoveParty(form); }

    TCriticalSection lock_;
    std::vector<_ThreadWndClsBase*> parties_;
    AnsiString applicationText_;
};

// The registry of this module.
TPartyProducer& PartyProducer();

template <class T> int TPartyProducer::AddParty(int owner, TGameSendProc send, const TPath& path)
{
    TSectionLock lock(lock_);
    if (FindParty(path))
        return -1;
    _ThreadWndClsBase* wrapper = nullptr;
    try {
        wrapper = new _ThreadWndCls<T>(owner, path, send);
        return Register(wrapper);
    } catch (const EBaseExcept& e) {
        delete wrapper;
        ReportAddFailure(e.Reason(), "Error");
    } catch (const std::bad_alloc&) {
        delete wrapper;
        ReportAddFailure("Не хватает памяти для создания объекта", "TPartyProducer::AddParty: Исключение");
    } catch (...) {
        delete wrapper;
        ReportAddFailure("Не обработанное исключение cath(...)", "TPartyProducer::AddParty: Исключение");
    }
    return 0;
}
