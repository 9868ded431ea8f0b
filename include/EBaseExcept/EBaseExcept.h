#pragma once

// The library's general exception: a reason and the place it was raised, thrown by value.
class EBaseExcept {
public:
    explicit EBaseExcept(const char* reason, const char* place = nullptr);
    const char* Reason() const { return reason_; }
    const char* Place() const { return place_; }

private:
    char reason_[255];
    char place_[255];
};
