#pragma once
#include <cstdint>

// Raised out of a panel module; the client and every module share these classes.
class EClientException {
public:
    explicit EClientException(std::int32_t code) : m_Code(code) {}
    virtual ~EClientException() = default;
    std::int32_t Code() const { return m_Code; }
private:
    std::int32_t m_Code;
};

// No page could be made.
class EClientInitFailed : public EClientException {
public:
    EClientInitFailed() : EClientException(0) {}
};

// Thrown by a page out of WndProc to ask its host to unload the module.
class EUnload {
public:
    virtual ~EUnload() = default;
};
