#pragma once
#include "TSettingsWriter/TSettingsWriter.h"
#include "UserList/TLiveSlots.h"
#include "UserList/TUserData.h"
#include "vcl/Classes.h"
#include "vcl/IniFiles.h"
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

// Find found no record with the nick.
struct ENotInList {};

namespace UserList {
inline const bcbAnsiString& KeyOf(const TUserData& record) { return record.Nick; }
inline const bcbAnsiString& KeyOf(const bcbAnsiString& nick) { return nick; }
}

// Players (TUserData) or nicks (bcbAnsiString) in insertion order, keyed by the nick and
// compared exactly; with equal keys the first entry is the one found. Loading binds the list
// to a section of an ini file, one key a nick; while bound, what is added, removed or
// cleared is written there too, so that the list survives logging out and restarting.
//
// An index by key keeps lookups, updates and removals independent of the list's size: a
// removed entry leaves a hole in its slot, and the slots are closed up once the holes
// outnumber the entries.
template <typename T>
class TUserList {
public:
    int Count() const { return slots_.Live(); }
    // The caller keeps the index below Count.
    const T& Item(int index) const { return items_[slots_.NthLive(index)]; }

    bool Contains(const bcbAnsiString& key) const { return index_.count(IndexKey(key)) != 0; }

    // The first record with the nick; ENotInList without one.
    const TUserData& Find(const bcbAnsiString& nick) const
    {
        const T* entry = FindEntry(nick);
        if (!entry)
            throw ENotInList();
        return *entry;
    }

    // The first entry with the key, null without one.
    const T* FindEntry(const bcbAnsiString& key) const
    {
        auto it = index_.find(IndexKey(key));
        return it == index_.end() ? nullptr : &items_[it->second.First];
    }

    // Overwrites the entry with the same key (false) or appends the entry (true).
    bool AddOrUpdate(const T& entry)
    {
        auto it = index_.find(IndexKey(UserList::KeyOf(entry)));
        if (it != index_.end()) {
            items_[it->second.First] = entry;
            return false;
        }
        Add(entry);
        return true;
    }

    // Appends the entry, even when one with its key exists already.
    void Add(const T& entry)
    {
        Append(entry);
        if (bound_)
            TSettingsWriter(iniPath_).WriteString(section_, UserList::KeyOf(entry).CStr(), "1");
    }

    // Puts the entries in the order of less, a strict weak order; equal entries end in no
    // particular order. Of entries with one key, the one found is then the first in the new order.
    template <typename Less>
    void Sort(Less less)
    {
        std::vector<int> order;
        order.reserve(Count());
        for (int slot = 0; slot < slots_.Slots(); ++slot)
            if (slots_.IsLive(slot))
                order.push_back(slot);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return less(items_[a], items_[b]); });
        std::vector<T> sorted;
        sorted.reserve(order.size());
        for (int slot : order)
            sorted.push_back(std::move(items_[slot]));
        Replace(sorted);
    }

    bool Remove(const bcbAnsiString& key)
    {
        auto it = index_.find(IndexKey(key));
        if (it == index_.end())
            return false;
        if (bound_)
            TSettingsWriter(iniPath_).DeleteKey(section_, key.CStr());
        const int slot = it->second.First;
        if (slot == it->second.Last)
            index_.erase(it);
        else
            it->second.First = nextSame_[slot];
        items_[slot] = T();
        slots_.Kill(slot);
        if (slots_.Slots() - slots_.Live() > slots_.Live())
            Compact();
        return true;
    }

    // Empties the list; a bound list erases its section as well.
    void Clear()
    {
        Empty();
        if (bound_)
            TSettingsWriter(iniPath_).EraseSection(section_);
    }

    // Empties the list in memory and drops the binding; the section stays as it is.
    void Detach()
    {
        Empty();
        bound_ = false;
    }

    // Binds the list to the section and reads its keys in file order.
    void Load(const bcbAnsiString& iniPath, const bcbAnsiString& section)
    {
        iniPath_ = iniPath;
        section_ = section;
        bound_ = true;
        TStringList keys;
        TIniFile(iniPath_).ReadSection(section_, &keys);
        Empty();
        for (int i = 0; i < keys.Count(); ++i)
            Append(T(bcbAnsiString(keys.Strings[i])));
    }

    bool IsBound() const { return bound_; }

private:
    // The slots of the entries with one key: the first, the last, and between them the chain
    // of nextSame_.
    struct TKeySlots {
        int First;
        int Last;
    };

    static std::string IndexKey(const bcbAnsiString& key) { return std::string(key.CStr(), key.Length()); }

    void Append(const T& entry)
    {
        const int slot = slots_.Slots();
        items_.push_back(entry);
        nextSame_.push_back(-1);
        slots_.Append();
        Link(slot);
    }

    // Adds the entry of the slot to the index, after the entries with the same key.
    void Link(int slot)
    {
        auto inserted = index_.emplace(IndexKey(UserList::KeyOf(items_[slot])), TKeySlots{slot, slot});
        if (!inserted.second) {
            nextSame_[inserted.first->second.Last] = slot;
            inserted.first->second.Last = slot;
        }
    }

    void Compact()
    {
        std::vector<T> live;
        live.reserve(slots_.Live());
        for (int slot = 0; slot < slots_.Slots(); ++slot)
            if (slots_.IsLive(slot))
                live.push_back(std::move(items_[slot]));
        Replace(live);
    }

    // The entries become these, all in use, in their order.
    void Replace(std::vector<T>& entries)
    {
        items_.swap(entries);
        nextSame_.assign(items_.size(), -1);
        slots_.Reset(static_cast<int>(items_.size()));
        index_.clear();
        for (int slot = 0; slot < slots_.Slots(); ++slot)
            Link(slot);
    }

    void Empty()
    {
        items_.clear();
        nextSame_.clear();
        slots_.Reset(0);
        index_.clear();
    }

    std::vector<T> items_;       // by slot; a removed entry's slot holds an empty entry
    std::vector<int> nextSame_;  // by slot: the next slot with the same key, -1 for none
    TLiveSlots slots_;
    std::unordered_map<std::string, TKeySlots> index_;
    bcbAnsiString iniPath_;
    bcbAnsiString section_;
    bool bound_ = false;
};
