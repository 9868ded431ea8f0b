/*
 * Implements the component ownership tree, the TStrings list of text and object pairs with
 * name=value access, an in-memory byte stream with file loading and saving, and shift-state
 * reading. An owner keeps a list of its components and destroys them last first. TStrings calls
 * Changed after each change it makes itself, and TStringList::Sort rebuilds the list through Clear
 * and AddObject. TMemoryStream pairs a byte vector with a position that Read, Write and Seek move.
 */
#include "vcl/Classes.h"
#include <algorithm>
#include <cstring>
#include <memory>

TShiftState TShiftState::FromMouseKeys(WPARAM mk)
{
    TShiftState s = FromKeyboard();
    if (mk & MK_LBUTTON) s << ssLeft;
    if (mk & MK_RBUTTON) s << ssRight;
    if (mk & MK_MBUTTON) s << ssMiddle;
    return s;
}

TShiftState TShiftState::FromKeyboard()
{
    TShiftState s;
    // A negative GetKeyState value means the key is down.
    if (GetKeyState(VK_SHIFT) < 0) s << ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s << ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s << ssAlt;
    return s;
}

// ---- TComponent

TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Each owned component leaves this list as it is destroyed.
    while (!components_.empty())
    {
        // Always takes the back of the list, so the most recently owned component goes first.
        TComponent* component = components_.back();
        component->BeforeDestruction();
        // Deletes only if BeforeDestruction left the component in place. The deleted component's
        // own destructor then takes it out of this list, which ends the loop.
        if (!components_.empty() && components_.back() == component)
            delete component;
    }
    // Detaches from the owner so that the owner's list keeps no pointer to this object.
    if (owner_)
        owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        throw ERangeError("Component index out of range: " + IntToStr(index));
    return components_[index];
}

TComponent* TComponent::FindComponent(const AnsiString& name) const
{
    // A linear search with exact comparison over directly owned components; the first match wins.
    for (TComponent* c : components_)
        if (c->Name == name)
            return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
    // A component moving to a new owner first leaves the old one, so it sits in only one list.
    if (component->owner_)
        component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* component)
{
    auto it = std::find(components_.begin(), components_.end(), component);
    // Removing a component that is not listed does nothing.
    if (it != components_.end())
    {
        components_.erase(it);
        component->owner_ = nullptr;
    }
}

// ---- TStrings

TStrings::Item& TStrings::At(int index)
{
    if (index < 0 || index >= Count())
        throw ERangeError("List index out of bounds (" + IntToStr(index) + ")");
    return items_[index];
}

const TStrings::Item& TStrings::At(int index) const
{
    // Goes through the non-const overload so that both share one bounds check.
    return const_cast<TStrings*>(this)->At(index);
}

void TStrings::CheckInsertIndex(int index) const
{
    // Count itself is allowed, meaning an append.
    if (index < 0 || index > Count())
        throw ERangeError("List index out of bounds (" + IntToStr(index) + ")");
}

int TStrings::Add(const AnsiString& s)
{
    return AddObject(s, nullptr);
}

int TStrings::AddObject(const AnsiString& s, void* object)
{
    items_.push_back(Item{s, object});
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int index, const AnsiString& s)
{
    CheckInsertIndex(index);
    items_.insert(items_.begin() + index, Item{s, nullptr});
    Changed();
}

void TStrings::Delete(int index)
{
    // Called only for its bounds check.
    At(index);
    items_.erase(items_.begin() + index);
    Changed();
}

void TStrings::Clear()
{
    items_.clear();
    Changed();
}

void TStrings::Exchange(int index1, int index2)
{
    std::swap(At(index1), At(index2));
    Changed();
}

int TStrings::IndexOf(const AnsiString& s) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[i].text == s)
            return i;
    return -1;
}

int TStrings::IndexOfName(const AnsiString& name) const
{
    // The "=" must follow at least one character, so "=x" has no name.
    for (int i = 0; i < Count(); ++i)
        if (items_[i].text.Pos("=") > 1 && Names(i) == name)
            return i;
    return -1;
}

void TStrings::AddStrings(const TStrings& other)
{
    // Copied first so that adding a list to itself appends its original items once.
    const std::vector<Item> copy = other.items_;
    items_.insert(items_.end(), copy.begin(), copy.end());
    Changed();
}

void TStrings::Assign(const TStrings& other)
{
    if (&other == this)
        return;
    items_ = other.items_;
    Changed();
}

AnsiString TStrings::Text() const
{
    std::string text;
    for (const Item& item : items_)
    {
        text += item.text.str();
        // Every line ends with CRLF, the last included: {"a","b"} gives "a\r\nb\r\n".
        text += "\r\n";
    }
    return AnsiString(text);
}

void TStrings::SetText(const AnsiString& text)
{
    items_.clear();
    const std::string& s = text.str();
    std::string::size_type start = 0;
    // CR, LF and CRLF each end a line. "a\n\nb" gives "a", "" and "b", a trailing break adds no
    // empty line, and objects are dropped.
    while (start < s.size())
    {
        std::string::size_type end = s.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = s.size();
        items_.push_back(Item{AnsiString(s.substr(start, end - start)), nullptr});
        // CRLF is taken as a single break.
        if (end < s.size() && s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    Changed();
}

AnsiString TStrings::Names(int index) const
{
    const AnsiString& line = At(index).text;
    const int eq = line.Pos("=");
    // Splits at the first "=": "a=b=c" has name "a" and value "b=c".
    return eq > 0 ? line.SubString(1, eq - 1) : AnsiString();
}

AnsiString TStrings::ValueFromIndex(int index) const
{
    const AnsiString& line = At(index).text;
    const int eq = line.Pos("=");
    return eq > 0 ? line.SubString(eq + 1, line.Length()) : AnsiString();
}

AnsiString TStrings::Values(const AnsiString& name) const
{
    const int index = IndexOfName(name);
    return index < 0 ? AnsiString() : ValueFromIndex(index);
}

void TStrings::SetValue(const AnsiString& name, const AnsiString& value)
{
    const int index = IndexOfName(name);
    // An empty value removes the line instead of storing "name=".
    if (value.IsEmpty())
    {
        if (index >= 0)
            Delete(index);
        return;
    }
    if (index >= 0)
    {
        // Rewrites the first line with a matching name in place.
        items_[index].text = name + "=" + value;
        Changed();
    }
    else
        Add(name + "=" + value);
}

void TStringList::Sort()
{
    std::vector<std::pair<AnsiString, void*>> lines;
    for (int i = 0; i < Count(); ++i)
        lines.emplace_back(Strings[i], Objects[i]);
    // The stable sort keeps equal lines in their old order; the comparison is bytewise.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::pair<AnsiString, void*>& a, const std::pair<AnsiString, void*>& b) { return a.first < b.first; });
    // Clear and every AddObject each call Changed.
    Clear();
    for (const auto& line : lines)
        AddObject(line.first, line.second);
}

// ---- TMemoryStream

int TMemoryStream::Read(void* buffer, int count)
{
    // After a Seek past the end, available clamps to 0 and nothing is read.
    const int available = std::max(0, Size() - position_);
    const int n = std::max(0, std::min(count, available));
    if (n > 0)
        std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    return n;
}

int TMemoryStream::Write(const void* buffer, int count)
{
    if (count <= 0)
        return 0;
    // Writing past the end grows the vector, and resize zero-fills any gap before the position.
    if (position_ + count > Size())
        data_.resize(position_ + count);
    std::memcpy(data_.data() + position_, buffer, count);
    position_ += count;
    return count;
}

int TMemoryStream::Seek(int offset, TSeekOrigin origin)
{
    const int base = origin == soFromBeginning ? 0 : origin == soFromCurrent ? position_ : Size();
    // A negative result clamps to 0; positions past the end are kept.
    position_ = std::max(0, base + offset);
    return position_;
}

void TMemoryStream::Clear()
{
    data_.clear();
    position_ = 0;
}

void TMemoryStream::SetSize(int size)
{
    data_.resize(std::max(0, size));
    // Shrinking pulls the position back to the new end.
    position_ = std::min(position_, Size());
}

namespace {
struct HandleCloser {
    // Closes the handle when the UniqueFile leaves scope, including when an error is raised.
    void operator()(HANDLE h) const { CloseHandle(h); }
};
using UniqueFile = std::unique_ptr<void, HandleCloser>;

UniqueFile OpenFile(const AnsiString& fileName, DWORD access, DWORD disposition)
{
    HANDLE h = CreateFileA(fileName.c_str(), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        RaiseLastOSError(("Cannot open file \"" + fileName + "\"").c_str());
    return UniqueFile(h);
}
}

void TMemoryStream::LoadFromFile(const AnsiString& fileName)
{
    UniqueFile file = OpenFile(fileName, GENERIC_READ, OPEN_EXISTING);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size))
        RaiseLastOSError("GetFileSizeEx");
    // The whole file is read in a single call, and the count read must match the size.
    std::vector<char> data(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!data.empty() && (!ReadFile(file.get(), data.data(), static_cast<DWORD>(data.size()), &read, nullptr) || read != data.size()))
        RaiseLastOSError(("Cannot read file \"" + fileName + "\"").c_str());
    // Swapped in only after a full read, so the earlier contents survive a failure.
    data_.swap(data);
    position_ = 0;
}

void TMemoryStream::SaveToFile(const AnsiString& fileName) const
{
    // CREATE_ALWAYS truncates an existing file, so an empty stream leaves a zero-byte file.
    UniqueFile file = OpenFile(fileName, GENERIC_WRITE, CREATE_ALWAYS);
    DWORD written = 0;
    if (!data_.empty() && (!WriteFile(file.get(), data_.data(), static_cast<DWORD>(data_.size()), &written, nullptr) || written != data_.size()))
        RaiseLastOSError(("Cannot write file \"" + fileName + "\"").c_str());
}
