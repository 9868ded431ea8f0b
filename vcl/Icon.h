#pragma once
#include "vcl/Classes.h"
#include <windows.h>

// One icon handle, destroyed with the object or when another takes its place.
class TIcon : public TObject {
public:
    TIcon() = default;
    ~TIcon() override;
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;

    HICON Handle() const { return icon_; }
    // Takes the icon over (nullptr empties).
    void SetHandle(HICON icon);
    bool Empty() const { return icon_ == nullptr; }

private:
    HICON icon_ = nullptr;
};
