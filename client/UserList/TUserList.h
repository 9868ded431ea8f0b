#pragma once
#include "Option/TSettingsWriter.h"
#include "UserList/TUserData.h"
#include "vcl/Classes.h"
#include "vcl/IniFiles.h"
#include <vector>

// Find found no record with the nick.
struct ENotInList {};

namespace UserList {
inline const bcbAnsiString& KeyOf(const TUserData& record) { return record.Nick; }
inline const bcbAnsiString& KeyOf(const bcbAnsiString& nick) { return nick; }
}

// Players (TUserData) or nicks (bcbAnsiString) in insertion order, keyed by the nick and
// compared exactly. Loading binds the list to a section of an ini file, one key a nick;
// while bound, what is added, removed or cleared is written there too, so that the list
// survives logging out and restarting.
template <typename T>
class TUserList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // The caller keeps the index below Count.
    const T& Item(int index) const { return items_[index]; }

    bool Contains(const bcbAnsiString& key) const { return IndexOf(key) >= 0; }

    // The first record with the nick; ENotInList without one.
    const TUserData& Find(const bcbAnsiString& nick) const
    {
        int index = IndexOf(nick);
        if (index < 0)
            throw ENotInList();
        return items_[index];
    }

    // Overwrites the entry with the same key (false) or appends the entry (true).
    bool AddOrUpdate(const T& entry)
    {
        int index = IndexOf(UserList::KeyOf(entry));
        if (index >= 0) {
            items_[index] = entry;
            return false;
        }
        items_.push_back(entry);
        if (bound_)
            TSettingsWriter(iniPath_).WriteString(section_, UserList::KeyOf(entry).CStr(), "1");
        return true;
    }

    bool Remove(const bcbAnsiString& key)
    {
        int index = IndexOf(key);
        if (index < 0)
            return false;
        if (bound_)
            TIniFile(iniPath_).DeleteKey(section_, key.CStr());
        items_.erase(items_.begin() + index);
        return true;
    }

    // Empties the list; a bound list erases its section as well.
    void Clear()
    {
        items_.clear();
        if (bound_)
            TIniFile(iniPath_).EraseSection(section_);
    }

    // Empties the list in memory and drops the binding; the section stays as it is.
    void Detach()
    {
        items_.clear();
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
        items_.clear();
        for (int i = 0; i < keys.Count(); ++i)
            items_.push_back(T(bcbAnsiString(keys.Strings[i])));
    }

    bool IsBound() const { return bound_; }

private:
    int IndexOf(const bcbAnsiString& key) const
    {
        for (size_t i = 0; i < items_.size(); ++i)
            if (UserList::KeyOf(items_[i]) == key)
                return static_cast<int>(i);
        return -1;
    }

    std::vector<T> items_;
    bcbAnsiString iniPath_;
    bcbAnsiString section_;
    bool bound_ = false;
};
