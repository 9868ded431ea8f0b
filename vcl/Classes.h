#pragma once
#include "vcl/AnsiString.h"
#include "vcl/SysUtils.h"
#include "vcl/Types.h"
#include <windows.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Base of the layer's classes; always destroyed through a virtual destructor.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
    // Runs while the object is still whole, right before an owner or the object itself deletes
    // it (forms run their OnDestroy here).
    virtual void BeforeDestruction() {}
};

// Event closures: an object and one of its member functions, bound together.
//
//     b->OnClick = TNotifyEvent(this, &TfrmLogin::bOkClick);   // bind
//     b->OnClick = nullptr;                                    // unbind
//     if (OnClick) OnClick(this);                              // test and call
//
// The member function may belong to a base class of the object. Calling an unassigned
// closure does nothing. Closures compare equal when they bind the same object and method.
template <typename... Args>
class TClosure {
public:
    TClosure() = default;
    TClosure(std::nullptr_t) {}
    template <class T, class C>
    TClosure(T* object, void (C::*method)(Args...))
        : object_(static_cast<C*>(object)), method_(MethodKey(method)),
          call_([object, method](Args... args) { (static_cast<C*>(object)->*method)(std::forward<Args>(args)...); })
    {
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(Args... args) const
    {
        if (call_)
            call_(std::forward<Args>(args)...);
    }
    // The bound object, nullptr when unassigned.
    void* Object() const { return object_; }

    bool operator==(const TClosure& other) const { return object_ == other.object_ && method_ == other.method_; }
    bool operator!=(const TClosure& other) const { return !(*this == other); }

private:
    template <class M>
    static std::string MethodKey(M method)
    {
        return std::string(reinterpret_cast<const char*>(&method), sizeof method);
    }

    void* object_ = nullptr;
    std::string method_;
    std::function<void(Args...)> call_;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Keys and mouse buttons held during an input event.
enum TShiftFlag { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
class TShiftState {
public:
    TShiftState() = default;
    TShiftState(TShiftFlag flag) : bits_(flag) {}
    bool Contains(TShiftFlag flag) const { return (bits_ & flag) != 0; }
    TShiftState& operator<<(TShiftFlag flag) { bits_ |= flag; return *this; }
    TShiftState& operator>>(TShiftFlag flag) { bits_ &= ~flag; return *this; }
    bool operator==(const TShiftState& o) const { return bits_ == o.bits_; }
    bool operator!=(const TShiftState& o) const { return bits_ != o.bits_; }
    bool Empty() const { return bits_ == 0; }
    // From the MK_ flags of a mouse message and the keyboard state.
    static TShiftState FromMouseKeys(WPARAM mk);
    // From the current keyboard state.
    static TShiftState FromKeyboard();
private:
    int bits_ = 0;
};

enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TNotifyEvent = TClosure<TObject*>;
using TMouseEvent = TClosure<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TClosure<TObject*, TShiftState, int, int>;
using TKeyEvent = TClosure<TObject*, WORD&, TShiftState>;
using TKeyPressEvent = TClosure<TObject*, char&>;
using TCloseEvent = TClosure<TObject*, TCloseAction&>;
using TCloseQueryEvent = TClosure<TObject*, bool&>;
using TTabChangingEvent = TClosure<TObject*, bool&>;
using TCanResizeEvent = TClosure<TObject*, int&, bool&>;

// A component with an owner: the owner destroys what it owns; a component destroyed first
// leaves its owner's list.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const;
    // The owned component with the name, nullptr when none.
    TComponent* FindComponent(const AnsiString& name) const;
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    AnsiString Name;
    int Tag = 0;

private:
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
};

// A list of strings, each with an optional object pointer (not owned).
// Lines of the form "name=value" are read through Names and Values.
class TStrings : public TObject {
public:
    TStrings() : Strings(this), Objects(this) {}

    int Count() const { return static_cast<int>(items_.size()); }
    int Add(const AnsiString& s);
    int AddObject(const AnsiString& s, void* object);
    void Insert(int index, const AnsiString& s);
    void Delete(int index);
    void Clear();
    void Exchange(int index1, int index2);
    // Index of the first string equal to s (case-sensitive), -1 when absent.
    int IndexOf(const AnsiString& s) const;
    // Index of the first line whose name is name, -1 when absent.
    int IndexOfName(const AnsiString& name) const;
    void AddStrings(const TStrings& other);
    void Assign(const TStrings& other);

    // The lines, each ended by CR LF.
    AnsiString Text() const;
    // Replaces the lines; CR LF, LF or CR end a line.
    void SetText(const AnsiString& text);

    // The part of line index before the first "=" (empty without one).
    AnsiString Names(int index) const;
    // The part after the first "=" of the first line named name; empty when there is none.
    AnsiString Values(const AnsiString& name) const;
    // The value of line index (after its first "=").
    AnsiString ValueFromIndex(int index) const;
    // Sets the value of the line named name, adding it when absent; an empty value deletes it.
    void SetValue(const AnsiString& name, const AnsiString& value);

    // Strings[i] reads or writes line i; ERangeError outside 0..Count()-1.
    class TIndexer {
    public:
        explicit TIndexer(TStrings* owner) : owner_(owner) {}
        AnsiString& operator[](int index) { return owner_->At(index).text; }
        const AnsiString& operator[](int index) const { return owner_->At(index).text; }
    private:
        TStrings* owner_;
    };
    TIndexer Strings;

    // Objects[i] reads or writes the object pointer of line i.
    class TObjectIndexer {
    public:
        explicit TObjectIndexer(TStrings* owner) : owner_(owner) {}
        void*& operator[](int index) { return owner_->At(index).object; }
        void* operator[](int index) const { return owner_->At(index).object; }
    private:
        TStrings* owner_;
    };
    TObjectIndexer Objects;

protected:
    // Called after every change made through the list's own members.
    virtual void Changed() {}

private:
    struct Item {
        AnsiString text;
        void* object = nullptr;
    };
    Item& At(int index);
    const Item& At(int index) const;
    void CheckInsertIndex(int index) const;

    std::vector<Item> items_;
};

class TStringList : public TStrings {
public:
    TStringList() = default;
    // Sorts the lines by byte value (case-sensitive).
    void Sort();
};

// A growable block of memory read and written at a position.
class TMemoryStream : public TObject {
public:
    enum TSeekOrigin { soFromBeginning, soFromCurrent, soFromEnd };

    int Read(void* buffer, int count);
    int Write(const void* buffer, int count);
    int Seek(int offset, TSeekOrigin origin);
    void Clear();
    void SetSize(int size);
    int Size() const { return static_cast<int>(data_.size()); }
    int Position() const { return position_; }
    void SetPosition(int position) { Seek(position, soFromBeginning); }
    void* Memory() { return data_.empty() ? nullptr : data_.data(); }
    const void* Memory() const { return data_.empty() ? nullptr : data_.data(); }
    // Throws EOSError when the file cannot be read or written.
    void LoadFromFile(const AnsiString& fileName);
    void SaveToFile(const AnsiString& fileName) const;

private:
    std::vector<char> data_;
    int position_ = 0;
};
