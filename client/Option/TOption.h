#pragma once
#include "ProgramFolder/ProgramFolder.h"
#include "vcl/AnsiString.h"

// The client's settings: the server, the saved login and password (settings file beside
// the program, named like it with ".ini", section GENERAL) and the per-login options
// ("speechs.ini" beside the program, section OPT).
class TOption {
public:
    static constexpr const char* DefaultHost = "games.zarvo.net";
    static constexpr int DefaultPort = 14040;
    static constexpr const char* ProtocolVersion = "7.2";

    // The files beside the program.
    TOption();
    TOption(const AnsiString& settingsPath, const AnsiString& speechsPath);

    // Reads the settings and the current login's options; EConvertError for a port or
    // option value that is not a decimal integer.
    void Load();
    // Writes the server always, and the login and password only when they are to be saved.
    void Save() const;

    const AnsiString& GetHost() const { return host_; }
    void SetHost(const AnsiString& host) { host_ = host; }
    int GetPort() const { return port_; }
    void SetPort(int port) { port_ = port; }
    const AnsiString& GetLogin() const { return login_; }
    void SetLogin(const AnsiString& login) { login_ = login; }
    const AnsiString& GetPassword() const { return password_; }
    void SetPassword(const AnsiString& password) { password_ = password; }
    const AnsiString& GetVersion() const { return version_; }
    void SetVersion(const AnsiString& version) { version_ = version; }
    bool GetOnlineOnly() const { return onlineOnly_; }
    // Stores the flag and writes it for the login.
    void SetOnlineOnly(bool onlineOnly);
    int GetChatMode() const { return chatMode_; }
    // 0 hear everybody, 1 hear friends, 2 chat off; other values are ignored.
    void SetChatMode(int mode);
    bool GetNewPlayer() const { return newPlayer_; }
    void SetNewPlayer(bool newPlayer) { newPlayer_ = newPlayer; }
    bool GetSave() const { return save_; }
    void SetSave(bool save) { save_ = save; }

    const AnsiString& SettingsPath() const { return settingsPath_; }
    const AnsiString& SpeechsPath() const { return speechsPath_; }

private:
    AnsiString host_ = DefaultHost;
    int port_ = DefaultPort;
    AnsiString login_;
    AnsiString password_;
    AnsiString version_ = ProtocolVersion;
    bool onlineOnly_ = true;
    int chatMode_ = 0;
    bool newPlayer_ = false;
    bool save_ = false;
    AnsiString settingsPath_;
    AnsiString speechsPath_;
};

// "speechs.ini" beside the program.
AnsiString SpeechsPath();
