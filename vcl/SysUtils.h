#pragma once
#include "vcl/AnsiString.h"

// Exceptions of the form layer. The system's own exception classes are not derived from these.
class Exception {
public:
    explicit Exception(const AnsiString& message) : Message(message) {}
    virtual ~Exception() = default;
    AnsiString Message;
};

// An index outside a string or list.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// Text that is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("Out of memory") {}
};

// A failed Win32 call of the form layer; the message names the call and the system's text.
class EOSError : public Exception {
public:
    using Exception::Exception;
};

// Raises EOSError for the last Win32 error, naming the operation.
[[noreturn]] void RaiseLastOSError(const char* operation);
