#pragma once
#include "TCustomGame/TCustomGame.h"

// Posted to a party window right before the module destroys it.
const UINT WM_PARTY_CLOSE = WM_USER + 101;

// The wrapper of one party window, kept by the party registry.
class _ThreadWndClsBase {
public:
    _ThreadWndClsBase() = default;
    // Destroys the form, when it still has one.
    virtual ~_ThreadWndClsBase();
    _ThreadWndClsBase(const _ThreadWndClsBase&) = delete;
    _ThreadWndClsBase& operator=(const _ThreadWndClsBase&) = delete;

    // Null when building the form failed.
    TCustomGame* GetForm() const { return form_; }
    // Posts WM_PARTY_CLOSE to the form.
    bool Close();
    // The form is being destroyed by someone else: the wrapper must not destroy it.
    void ForgetForm() { form_ = nullptr; }
    bool Destroying() const { return destroying_; }

protected:
    TCustomGame* form_ = nullptr;

private:
    bool destroying_ = false;
};

// Makes the party window as a T (owner value, party address, send function). A form-layer
// exception while the form is built is shown by the application and leaves the form null;
// any other exception leaves the constructor.
template <class T> class _ThreadWndCls : public _ThreadWndClsBase {
public:
    _ThreadWndCls(int owner, const TPath& path, TGameSendProc send) 
    {
        try {
            T* form = new T(owner, path, send);
            form_ = form;
            form->AfterConstruction();
            form->GetWindowHandle();
        } catch (Exception& e) {
            delete form_;
            form_ = nullptr;
            Application->ShowException(&e);
        }
    }
    T* GetForm() const { return static_cast<T*>(form_); }
};
