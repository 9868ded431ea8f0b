#pragma once
#include "support/SkinFiles.h"
#include <windows.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace skintest {

// A fresh folder of skin files for one test, made the current folder while it lives (the
// readers open skins by paths relative to it), removed afterwards.
class TSkinFolder {
public:
    TSkinFolder()
    {
        char previous[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, previous);
        previous_ = previous;
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("zarvo-skins-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(path_);
        SetCurrentDirectoryA(path_.string().c_str());
    }
    ~TSkinFolder()
    {
        SetCurrentDirectoryA(previous_.c_str());
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TSkinFolder(const TSkinFolder&) = delete;
    TSkinFolder& operator=(const TSkinFolder&) = delete;

    // Full Windows path of a file in the folder.
    std::string Path(const std::string& relative) const { return path_.string() + "\\" + relative; }

    void Write(const std::string& relative, const skinfiles::Bytes& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
        std::ofstream(Path(relative), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    void WriteText(const std::string& relative, const std::string& text) const
    {
        Write(relative, skinfiles::Bytes(text.begin(), text.end()));
    }

private:
    std::string previous_;
    std::filesystem::path path_;
};

}
