#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/PrefSkinFiles.h"

inline COLORREF Rgb(uint32_t colour)
{
    return RGB(colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF);
}

// A folder of its own with the two generated skins below "PREF\".
class PrefSkinFolder : public testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof temp, temp);
        root_ = std::string(temp) + "prefskin" + std::to_string(GetCurrentProcessId()) + "\\";
        prefskin::WriteSkins(root_);
        catalogue_ = root_ + "PREF\\skin.ins";
    }

    // The skin "Test", whose data file holds the bytes.
    void AddSkin(const std::string& path, const prefskin::Bytes& bytes)
    {
        prefskin::SaveFile(root_ + "PREF\\" + path, bytes);
        WritePrivateProfileStringA("Test", "PATH", path.c_str(), catalogue_.c_str());
    }

    std::string root_;
    std::string catalogue_;
};
