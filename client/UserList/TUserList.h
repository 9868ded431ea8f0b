#pragma once
#include "TSettingsWriter/TSettingsWriter.h"
#include "UserList/TLiveSlots.h"
#include "UserList/TUserData.h"
#include "vcl/Classes.h"
#include "vcl/IniFiles.h"
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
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
// outnumber the entries. The index is an open-addressed table that refers to the entries for
// its keys: adding an entry allocates nothing but the growth of arrays.
template <typename T>
class TUserList {
public:
    int Count() const { return slots_.Live(); }
    // The caller keeps the index below Count.
    const T& Item(int index) const { return items_[slots_.NthLive(index)]; }

    bool Contains(const bcbAnsiString& key) const { return FindCell(key) >= 0; }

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
        const int cell = FindCell(key);
        return cell < 0 ? nullptr : &items_[table_[cell].First];
    }

    // Overwrites the entry with the same key (false) or appends the entry (true).
    bool AddOrUpdate(const T& entry)
    {
        const int cell = FindCell(UserList::KeyOf(entry));
        if (cell >= 0) {
            items_[table_[cell].First] = entry;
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
        const int cell = FindCell(key);
        if (cell < 0)
            return false;
        if (bound_)
            TSettingsWriter(iniPath_).DeleteKey(section_, key.CStr());
        const int slot = table_[cell].First;
        if (slot == table_[cell].Last)
            EraseCell(cell);
        else
            table_[cell].First = nextSame_[slot];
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
    // A cell of the index: the slots of the entries with one key, the first, the last, and
    // between them the chain of nextSame_; First is -1 in an empty cell.
    struct TKeySlots {
        int First;
        int Last;
        size_t Hash;
    };

    static size_t HashOf(const bcbAnsiString& key)
    {
        return std::hash<std::string_view>()(ViewOf(key));
    }

    size_t Mask() const { return table_.size() - 1; }

    // The cell of the key, -1 without one.
    int FindCell(const bcbAnsiString& key) const
    {
        if (table_.empty())
            return -1;
        const size_t hash = HashOf(key);
        for (size_t cell = hash & Mask();; cell = (cell + 1) & Mask()) {
            const TKeySlots& keySlots = table_[cell];
            if (keySlots.First < 0)
                return -1;
            if (keySlots.Hash == hash && UserList::KeyOf(items_[keySlots.First]) == key)
                return static_cast<int>(cell);
        }
    }

    // Empties the cell, and moves the cells of its run that it would cut off their keys'
    // places into the gap, so that every key stays reachable from its place.
    void EraseCell(int erased)
    {
        size_t gap = static_cast<size_t>(erased);
        for (size_t cell = (gap + 1) & Mask(); table_[cell].First >= 0; cell = (cell + 1) & Mask()) {
            const size_t home = table_[cell].Hash & Mask();
            // Whether home lies cyclically in (gap, cell]: then the cell stays.
            const bool stays = gap < cell ? (gap < home && home <= cell) : (gap < home || home <= cell);
            if (!stays) {
                table_[gap] = table_[cell];
                gap = cell;
            }
        }
        table_[gap].First = -1;
        --keys_;
    }

    // Doubles the table once half of it is in use.
    void Reserve(size_t keys)
    {
        if (keys * 2 <= table_.size())
            return;
        std::vector<TKeySlots> old;
        old.swap(table_);
        table_.assign(std::max<size_t>(16, old.size() * 2), TKeySlots{-1, -1, 0});
        for (const TKeySlots& keySlots : old) {
            if (keySlots.First < 0)
                continue;
            size_t cell = keySlots.Hash & Mask();
            while (table_[cell].First >= 0)
                cell = (cell + 1) & Mask();
            table_[cell] = keySlots;
        }
    }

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
        const bcbAnsiString& key = UserList::KeyOf(items_[slot]);
        const int found = FindCell(key);
        if (found >= 0) {
            nextSame_[table_[found].Last] = slot;
            table_[found].Last = slot;
            return;
        }
        Reserve(keys_ + 1);
        const size_t hash = HashOf(key);
        size_t cell = hash & Mask();
        while (table_[cell].First >= 0)
            cell = (cell + 1) & Mask();
        table_[cell] = TKeySlots{slot, slot, hash};
        ++keys_;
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
        ClearIndex();
        for (int slot = 0; slot < slots_.Slots(); ++slot)
            Link(slot);
    }

    void ClearIndex()
    {
        std::fill(table_.begin(), table_.end(), TKeySlots{-1, -1, 0});
        keys_ = 0;
    }

    void Empty()
    {
        items_.clear();
        nextSame_.clear();
        slots_.Reset(0);
        ClearIndex();
    }

    std::vector<T> items_;       // by slot; a removed entry's slot holds an empty entry
    std::vector<int> nextSame_;  // by slot: the next slot with the same key, -1 for none
    TLiveSlots slots_;
    std::vector<TKeySlots> table_; // a power of 2 cells, or none
    size_t keys_ = 0;
    bcbAnsiString iniPath_;
    bcbAnsiString section_;
    bool bound_ = false;
};
