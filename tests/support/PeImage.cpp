/*
 * Reads a 64-bit PE file into memory and lists the names in its export and import tables. PeFile
 * checks the DOS and NT headers once, then turns relative virtual addresses into file offsets by
 * searching the section table. Every read is checked against the file's size. ReadExports walks
 * the export name pointer array, and ReadImports walks the import descriptors until one has no
 * name.
 */
#include "support/PeImage.h"
#include <windows.h>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testenv {
namespace {

class PeFile {
public:
    explicit PeFile(const std::string& path)
    {
        std::ifstream f(path, std::ios::binary);
        if (!f)
            throw std::runtime_error("cannot open " + path);
        data_.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        auto* dos = At<IMAGE_DOS_HEADER>(0);
        // e_lfanew is the file offset of the NT headers; At throws if they reach past the end.
        nt_ = At<IMAGE_NT_HEADERS64>(static_cast<size_t>(dos->e_lfanew));
        if (nt_->Signature != IMAGE_NT_SIGNATURE || nt_->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
            throw std::runtime_error(path + " is not a 64-bit PE image");
    }

    const IMAGE_DATA_DIRECTORY& Directory(int index) const { return nt_->OptionalHeader.DataDirectory[index]; }

    template <class T> const T* AtRva(DWORD rva) const { return At<T>(Offset(rva)); }

    std::string StringAtRva(DWORD rva) const
    {
        size_t off = Offset(rva);
        std::string s;
        // Stops at a NUL or at the end of the file, so a name without a NUL ends at the file's
        // end.
        while (off < data_.size() && data_[off])
            s += data_[off++];
        return s;
    }

private:
    template <class T> const T* At(size_t off) const
    {
        if (off + sizeof(T) > data_.size())
            throw std::runtime_error("PE image truncated");
        return reinterpret_cast<const T*>(data_.data() + off);
    }

    size_t Offset(DWORD rva) const
    {
        auto* sec = IMAGE_FIRST_SECTION(nt_);
        for (int i = 0; i < nt_->FileHeader.NumberOfSections; ++i, ++sec) {
            // A section covers VirtualAddress up to VirtualAddress + VirtualSize; rva 0x2010 in a
            // section at 0x2000 whose raw data starts at 0x600 gives offset 0x610.
            if (rva >= sec->VirtualAddress && rva < sec->VirtualAddress + sec->Misc.VirtualSize)
                return rva - sec->VirtualAddress + sec->PointerToRawData;
        }
        throw std::runtime_error("address outside the PE sections");
    }

    std::string data_;
    const IMAGE_NT_HEADERS64* nt_ = nullptr;
};

}

std::vector<std::string> ReadExports(const std::string& path)
{
    PeFile pe(path);
    std::vector<std::string> names;
    const auto& dir = pe.Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
    // A file without an export directory gives an empty list.
    if (dir.VirtualAddress == 0)
        return names;
    auto* exp = pe.AtRva<IMAGE_EXPORT_DIRECTORY>(dir.VirtualAddress);
    for (DWORD i = 0; i < exp->NumberOfNames; ++i)
        names.push_back(pe.StringAtRva(*pe.AtRva<DWORD>(exp->AddressOfNames + i * 4)));
    return names;
}

std::vector<std::string> ReadImports(const std::string& path)
{
    PeFile pe(path);
    std::vector<std::string> names;
    const auto& dir = pe.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    if (dir.VirtualAddress == 0)
        return names;
    for (DWORD rva = dir.VirtualAddress;; rva += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        auto* d = pe.AtRva<IMAGE_IMPORT_DESCRIPTOR>(rva);
        // The descriptor list ends with an entry whose Name is zero.
        if (d->Name == 0)
            break;
        names.push_back(pe.StringAtRva(d->Name));
    }
    return names;
}

}
