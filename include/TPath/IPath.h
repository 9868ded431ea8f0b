#pragma once

// An address made of components joined by a separator, plus a name.
class IPath {
public:
    virtual ~IPath() = default;
    virtual char SetSeparator(char separator) = 0;
    virtual char GetSeparator() const = 0;
    // Texts of the object, never null.
    virtual const char* HeadText() const = 0;
    virtual const char* LastText() const = 0;
    virtual const char* NameText() const = 0;
};
