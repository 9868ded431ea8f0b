#pragma once
#include <windows.h>
#include <string>

namespace testenv {

// The test panel module of a club folder beside the test program: <club>\Kel_TBL.dll.
std::string PanelModulePath(const char* club);
// The module while it is mapped, else null.
HMODULE MappedPanelModule(const char* club);

// A reference of the test's own to a test panel module: its log stays readable after the
// client freed it.
class KeptPanelModule {
public:
    explicit KeptPanelModule(const char* club);
    ~KeptPanelModule();
    KeptPanelModule(const KeptPanelModule&) = delete;
    KeptPanelModule& operator=(const KeptPanelModule&) = delete;
    std::string Log() const;
    void Release();

private:
    HMODULE module_;
};

}
