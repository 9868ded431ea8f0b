/*
 * Keeps the list of party wrappers and routes module calls to them. The function-local static
 * producer is the single instance, and most list operations hold lock_. Register hooks each form's
 * OnGameDestroy to this producer before listing its wrapper. RemoveParty drops the entry for a
 * form, and DeleteAllParty deletes every wrapper.
 */
#include "form_interface/TPartyProducer.h"
#include <algorithm>

TPartyProducer& PartyProducer()
{
    // Created on first use; C++ makes the initialisation of a function-local static happen once,
    // even across threads.
    static TPartyProducer producer;
    return producer;
}

int TPartyProducer::ProcessCommand(const TPath& path, const char* line)
{
    TSectionLock lock(lock_);
    // An empty path broadcasts the line to every listed party.
    if (path.IsEmpty()) {
        for (_ThreadWndClsBase* party : parties_)
            party->GetForm()->PostInput(TInputMessage(path, line));
        return 1;
    }
    _ThreadWndClsBase* party = FindParty(path);
    if (!party)
        return 0;
    // An exception from posting to one party is swallowed, and the call still returns 1.
    try {
        party->GetForm()->PostInput(TInputMessage(path, line));
    } catch (...) {
    }
    return 1;
}

_ThreadWndClsBase* TPartyProducer::FindParty(const TPath& path)
{
    TSectionLock lock(lock_);
    // A linear search in which the first form whose path equals path wins.
    auto it = std::find_if(parties_.begin(), parties_.end(),
                           [&path](_ThreadWndClsBase* party) { return party->GetForm()->GetPath().Equals(path); });
    return it == parties_.end() ? nullptr : *it;
}

int TPartyProducer::RemoveParty(TCustomGame* form)
{
    TSectionLock lock(lock_);
    auto it = std::find_if(parties_.begin(), parties_.end(),
                           [form](_ThreadWndClsBase* party) { return party->GetForm() == form; });
    if (it == parties_.end())
        return 0;
    _ThreadWndClsBase* party = *it;
    parties_.erase(it);
    // A window closed by the game itself: its wrapper goes with the entry, without the form.
    if (!party->Destroying()) {
        party->ForgetForm();
        delete party;
    }
    return 1;
}

int TPartyProducer::DeleteAllParty()
{
    // Each wrapper leaves the list before it is deleted, so a lookup made during its destruction
    // no longer finds it.
    while (!parties_.empty()) {
        _ThreadWndClsBase* party = parties_.front();
        parties_.erase(parties_.begin());
        delete party;
    }
    return 1;
}

int TPartyProducer::Register(_ThreadWndClsBase* party)
{
    TCustomGame* form = party->GetForm();
    // A wrapper without a form is deleted here and 0 is returned; either way the producer owns the
    // wrapper after the call.
    if (!form) {
        delete party;
        return 0;
    }
    // The destroy callback is set before the wrapper is listed, so every listed form reports its
    // own destruction back to this producer.
    form->OnGameDestroy = TGameDestroyEvent(this, &TPartyProducer::PartyDestroyed);
    parties_.push_back(party);
    return 1;
}

void TPartyProducer::ReportAddFailure(const char* text, const char* caption)
{
    // A task-modal error box shown through Application, which blocks until it is closed.
    Application->MessageBox(text, caption, MB_OK | MB_TASKMODAL | MB_ICONERROR);
}
