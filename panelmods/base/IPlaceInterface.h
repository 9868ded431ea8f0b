#pragma once

// A page that can tell where it is and be sent to a place, offered beside TClientInterface;
// the host asks a page for it with a checked cast.
class IPlaceInterface {
public:
    virtual ~IPlaceInterface() = default;
    // Writes the current place, bounded by size.
    virtual void GetPlace(char* buffer, int size) = 0;
    virtual void SetPlace(const char* place) = 0;
};
