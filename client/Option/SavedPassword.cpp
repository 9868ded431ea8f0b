/*
 * Converts the settings file's password between its stored text and the plain password. Protect
 * runs the platform's per-user data protection and writes the prefix followed by two uppercase hex
 * digits per byte. Unprotect picks the form by that prefix alone, so any value without it is read
 * as the older exclusive-or form. LocalBlob frees the buffers the protection calls return.
 */
#include "Option/SavedPassword.h"
#include <windows.h>
#include <wincrypt.h>

namespace SavedPassword {
namespace {

const char ProtectedPrefix[] = "DP:";
const unsigned char ScrambleByte = 0x5A;

std::string ToHex(const BYTE* data, DWORD size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (DWORD i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Rejects an odd length or any character that is not a hex digit, in either case. For example,
// "4A0f" gives the bytes 0x4A and 0x0F.
bool FromHex(const std::string& text, std::string& out)
{
    if (text.size() % 2 != 0)
        return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        out += static_cast<char>(high * 16 + low);
    }
    return true;
}

struct LocalBlob {
    DATA_BLOB blob{};
    // When a protection call fails, pbData stays null, and LocalFree of null does nothing.
    ~LocalBlob() { LocalFree(blob.pbData); }
};

const size_t PrefixLength = sizeof ProtectedPrefix - 1;

bool IsProtectedForm(const std::string& stored)
{
    return stored.compare(0, PrefixLength, ProtectedPrefix) == 0;
}

// The password of a value of the protected form; empty when this user cannot turn it back
// (written by another user or machine, damaged, or the system's protection failed).
std::string Unprotected(const std::string& stored)
{
    std::string data;
    // A value that is only the prefix decodes to no bytes and is read as no password.
    if (!FromHex(stored.substr(PrefixLength), data) || data.empty())
        return std::string();
    DATA_BLOB in{static_cast<DWORD>(data.size()), reinterpret_cast<BYTE*>(&data[0])};
    LocalBlob out;
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.blob))
        return std::string();
    std::string password(reinterpret_cast<const char*>(out.blob.pbData), out.blob.cbData);
    // Wipes the system's copy of the plain password before LocalBlob frees it.
    SecureZeroMemory(out.blob.pbData, out.blob.cbData);
    return password;
}

}

// Applying it twice gives the text back, so the same function reads the older form.
std::string Scramble(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ ScrambleByte);
    return out;
}

std::string Protect(const std::string& password)
{
    // An empty password is stored as empty. A failed protection also gives empty, which reads back
    // as no saved password.
    if (password.empty())
        return std::string();
    std::string copy = password;
    DATA_BLOB in{static_cast<DWORD>(copy.size()), reinterpret_cast<BYTE*>(&copy[0])};
    LocalBlob out;
    if (!CryptProtectData(&in, L"ZarvoClient", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.blob))
        return std::string();
    return ProtectedPrefix + ToHex(out.blob.pbData, out.blob.cbData);
}

std::string Unprotect(const std::string& stored)
{
    return IsProtectedForm(stored) ? Unprotected(stored) : Scramble(stored);
}

}
