#pragma once
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// ZarvoClient.exe copied with its club folders into a program folder of the test's own,
// so that its settings files beside it belong to this test alone; under another name of the
// program when one is given, its settings file named after it.
class ClientFolder {
public:
    explicit ClientFolder(const std::string& name, const std::string& program = "ZarvoClient");
    ~ClientFolder();
    const std::string& Path() const { return dir_; }
    std::string File(const std::string& name) const { return dir_ + name; }
    // The program's settings file: its name with ".ini".
    std::string SettingsName() const { return program_ + ".ini"; }
    // Writes the settings file [GENERAL] section from "key=value" lines, and the further
    // sections' text after it.
    void WriteSettings(const std::vector<std::string>& lines, const std::string& sections = "") const;
    // Settings of a saved log-in to the local server on the port: the client logs in at once.
    void WriteSavedLogin(int port, const std::string& login, const std::string& password,
                         const std::string& sections = "") const;
    // Writes a text file of the folder.
    void WriteText(const std::string& name, const std::string& text) const;
    // Keeps a file of the folder from being written while the folder lives.
    void WriteProtect(const std::string& name);
    // Copies a file into the folder under the name, which may lead into a sub-folder (made as needed).
    void AddFile(const std::string& source, const std::string& name) const;
    std::string Setting(const char* key) const;
    std::unique_ptr<testenv::ChildProcess> Start(const std::string& args = "-EMCS") const;
    // Started with another current folder than the client's own.
    std::unique_ptr<testenv::ChildProcess> StartIn(const std::string& currentFolder,
                                                   const std::string& args = "-EMCS") const;

private:
    void DeleteSettings() const;
    std::string dir_;
    std::string program_;
    std::vector<std::unique_ptr<testenv::WriteProtectedFile>> protected_;
};

// Whether the process has a module mapped whose path ends with the text (compared case-blind).
bool MapsModule(DWORD processId, const std::string& pathEnd);

// Waits for the client to end by itself: success when it ended with the exit code 0.
testing::AssertionResult EndsWithCodeZero(testenv::ChildProcess& client, DWORD timeoutMs = 15000);
// Closes the client's login window, shown or hidden, which ends the program; then as EndsWithCodeZero.
testing::AssertionResult ClosesWithCodeZero(testenv::ChildProcess& client, DWORD timeoutMs = 15000);

// The login window of a running client, driven through its controls.
class LoginWindow {
public:
    // Waits for the window of the process.
    explicit LoginWindow(DWORD processId, DWORD timeoutMs = 15000);
    HWND Handle() const { return wnd_; }
    // The edit fields in their order: name, password, new name, new password, host, port.
    HWND Edit(int index) const;
    std::string Text(HWND control) const;
    void SetText(HWND control, const std::string& text) const;
    std::string Log() const; // the log memo
    HWND Button(const std::string& caption) const;
    // 0 "Сохранить" of "Авторизация", 1 that of "Новый игрок".
    HWND CheckBox(int index) const;
    void Click(HWND button) const;
    // 0 "Авторизация", 1 "Новый игрок", 2 "Сервер".
    void ShowPage(int index) const;
    int Page() const; // the page shown, numbered as for ShowPage
    // Enter pressed in the control, as the keyboard delivers it.
    void PressEnter(HWND control) const;
    bool WaitForLog(const std::string& part, DWORD timeoutMs = 10000) const;

private:
    std::vector<HWND> Children(const char* className) const;
    // The controls that are wanted, by page and top to bottom.
    std::vector<HWND> OnPages(const std::function<bool(HWND)>& wanted) const;
    HWND wnd_ = nullptr;
};

// The lobby window of a running client, shown once the log-in has brought the players list.
class LobbyWindow {
public:
    // Waits for the lobby of the login to be shown.
    LobbyWindow(DWORD processId, const std::string& login, DWORD timeoutMs = 15000);
    static std::string Caption(const std::string& login);
    HWND Handle() const { return wnd_; }
    std::string Chat() const;
    bool WaitForChat(const std::string& part, DWORD timeoutMs = 10000) const;
    HWND ChatInput() const;
    // Types the text into the chat input and presses Enter; throws when the lobby does not take
    // the line (while a menu of the client is up, the menu takes the key).
    void Say(const std::string& text) const;
    // The chat's lines, the newest first.
    std::vector<std::string> ChatLines() const;
    // The child windows of the class, and the first of them whose text begins with the given one.
    std::vector<HWND> Children(const char* className) const;
    HWND FindChild(const char* className, const std::string& textStart) const;
    // Brings the window to the front and presses the keys one after another, as the keyboard does.
    void PressKeys(const std::vector<WORD>& keys) const;
    // The same for one key with Ctrl held: chooses the menu item of that shortcut.
    void PressCtrl(char key) const;
    // The same for one key with Alt held: Alt+F4 closes the window.
    void PressAlt(WORD key) const;

private:
    // The chat view, looked for once: a scan of the lobby's children is slow on a busy machine.
    HWND ChatView() const;
    HWND wnd_ = nullptr;
    mutable HWND chat_ = nullptr;
};
