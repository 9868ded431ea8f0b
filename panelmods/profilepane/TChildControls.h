#pragma once
#include <windows.h>

// The profile page's child controls, in the order of their handles.
enum TProfileControl {
    pcComment,
    pcSave,
    pcNotHear,
    pcPageButton,
    // The subclassed row controls, from here to the end.
    pcYear,
    pcMonth,
    pcDay,
    pcSex,
    pcFirstName,
    pcSecondName,
    pcLastName,
    pcIcq,
    pcEmail,
    pcPublish,
    pcNewPassword,
    pcConfirmPassword,
    pcCountry,
    pcCity,
    pcControlCount
};

// The handles of the page's child controls, destroyed with it.
class TChildControls {
public:
    TChildControls() = default;
    ~TChildControls() { Destroy(); }
    TChildControls(const TChildControls&) = delete;
    TChildControls& operator=(const TChildControls&) = delete;

    HWND& operator[](TProfileControl control) { return m_Handles[control]; }
    HWND operator[](TProfileControl control) const { return m_Handles[control]; }
    // The control of the handle; pcControlCount for none of them (and for a null handle).
    TProfileControl Find(HWND window) const;
    bool IsRowControl(HWND window) const { return Find(window) >= pcYear && Find(window) < pcControlCount; }
    // The row controls get their own procedures back, then all are destroyed. The handles are
    // cleared first: what the controls send while they go finds none of them.
    void Destroy();

private:
    HWND m_Handles[pcControlCount] = {};
};
