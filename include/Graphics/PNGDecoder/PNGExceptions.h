/*
 * Exceptions of the PNG decoder, one derived class per fixed message. EBase copies its message
 * into its own 256-byte buffer, so the exception keeps no pointer to the caller's string.
 */
#pragma once
#include <cstring>

// Errors of the PNG decoder and its inflate; thrown by value.
namespace png {

class EBase {
public:
    explicit EBase(const char* message)
    {
        // strncpy leaves the buffer unterminated when the message fills it, so the next line adds
        // the terminator; longer messages are cut to 255 characters.
        std::strncpy(message_, message, sizeof message_ - 1);
        message_[sizeof message_ - 1] = '\0';
    }
    const char* Message() const { return message_; }

private:
    char message_[256];
};

class EWrongSignature : public EBase {
public:
    EWrongSignature() : EBase("Wrong file signature") {}
};

class EMissIHDR : public EBase {
public:
    EMissIHDR() : EBase("Missing IHDR chunk") {}
};

class EChunkTooLarge : public EBase {
public:
    EChunkTooLarge() : EBase("Chunk too large, wrong format") {}
};

class ECantAllocMemoryForChunk : public EBase {
public:
    ECantAllocMemoryForChunk() : EBase("Can't allocate memory for data chunk") {}
};

class EInvalidChunkCRC : public EBase {
public:
    EInvalidChunkCRC() : EBase("Invalid chunk CRC code") {}
};

}
