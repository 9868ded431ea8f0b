#pragma once
#include <windows.h>

// The calls of the download library KelDownload.dll, shared by the skins dialog and any build
// of the library. Texts are zero-terminated code page 1251 strings; both functions use the C
// calling convention and return 1 on success.
#ifdef __cplusplus
extern "C" {
#endif

// The remote paths handed to the download wizard: count texts, each a path below the server
// folder with "/" separators ("PREF/skins/blue.gfu"), fetched to the same path relative to the
// current folder.
typedef struct TKelPathList {
    int count;
    const char* const* paths;
} TKelPathList;

// "_DownloadFile": (0, remote path, local path, server base, user, password).
typedef int(__cdecl* TKelDownloadFile)(int, const char*, const char*, const char*, const char*, const char*);
// "_DowloadFilesFromVector": (owner window, title, paths).
typedef int(__cdecl* TKelDownloadFiles)(HWND, const char*, const TKelPathList*);

#ifdef __cplusplus
}
#endif

#define KEL_DOWNLOAD_LIBRARY "KelDownload.dll"
#define KEL_DOWNLOAD_FILE "_DownloadFile"
#define KEL_DOWNLOAD_FILES "_DowloadFilesFromVector"
