#pragma once
#include <unknwn.h>
#include <utility>

// One reference to a COM object, released when the holder goes or takes another.
template <class T>
class TComPtr {
public:
    TComPtr() = default;
    // Takes a reference of its own to the object.
    explicit TComPtr(T* object) : object_(object)
    {
        if (object_)
            object_->AddRef();
    }
    TComPtr(const TComPtr& other) : TComPtr(other.object_) {}
    TComPtr(TComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    TComPtr& operator=(TComPtr other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }
    ~TComPtr() { Reset(); }

    void Reset()
    {
        if (T* object = std::exchange(object_, nullptr))
            object->Release();
    }
    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // The out parameter of a call that hands over a reference; the one held before is released.
    T** Out()
    {
        Reset();
        return &object_;
    }
    // The object's interface of the type, or an empty holder.
    template <class U>
    TComPtr<U> As(REFIID iid) const
    {
        TComPtr<U> result;
        if (object_)
            object_->QueryInterface(iid, reinterpret_cast<void**>(result.Out()));
        return result;
    }

private:
    T* object_ = nullptr;
};

// Whether the two interfaces belong to one COM object.
inline bool SameComObject(IUnknown* a, IUnknown* b)
{
    if (!a || !b)
        return a == b;
    if (a == b)
        return true;
    TComPtr<IUnknown> ua = TComPtr<IUnknown>(a).As<IUnknown>(IID_IUnknown);
    TComPtr<IUnknown> ub = TComPtr<IUnknown>(b).As<IUnknown>(IID_IUnknown);
    return ua.Get() == ub.Get();
}
