#pragma once

// The drawing library's exceptions: thrown and caught by value.
class EBaseGraphicsException {
public:
    enum { TextSize = 256 };

    explicit EBaseGraphicsException(int code = 0, const char* method = nullptr, const char* reason = nullptr);

    int GetCode() const { return m_Code; }
    // The operation that failed, shown after "Method:".
    const char* GetMethod() const { return m_Method; }
    // What failed, shown after "Reason:".
    const char* GetReason() const { return m_Reason; }

private:
    int m_Code;
    char m_Method[TextSize];
    char m_Reason[TextSize];
};

// A blit or drawing step failed.
class EDrawFail : public EBaseGraphicsException {
public:
    using EBaseGraphicsException::EBaseGraphicsException;
};

// Nothing to draw from or onto.
class ENotSurface : public EBaseGraphicsException {
public:
    using EBaseGraphicsException::EBaseGraphicsException;
};

// An image cell lies outside its bitmap.
class EOutOfRegion : public EBaseGraphicsException {
public:
    using EBaseGraphicsException::EBaseGraphicsException;
};

// A negative image index.
class EInvalidIndex : public EBaseGraphicsException {
public:
    EInvalidIndex(int code, const char* method, const char* reason, int index)
        : EBaseGraphicsException(code, method, reason), m_Index(index) {}
    int GetIndex() const { return m_Index; }

private:
    int m_Index;
};

// Base of the bitmap creation and loading errors.
class EBMPExeption : public EBaseGraphicsException {
public:
    using EBaseGraphicsException::EBaseGraphicsException;
};

class ECantCreateBitmap : public EBMPExeption {
public:
    using EBMPExeption::EBMPExeption;
};

// Bitmap bytes too short, malformed or compressed.
class EUnknownFormat : public EBMPExeption {
public:
    using EBMPExeption::EBMPExeption;
};

// Bitmap bytes that do not start with "BM".
class ENotBitmapFile : public EBMPExeption {
public:
    using EBMPExeption::EBMPExeption;
};

// A bitmap file that cannot be loaded.
class ECantLoadResource : public EBMPExeption {
public:
    using EBMPExeption::EBMPExeption;
};
