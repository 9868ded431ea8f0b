#pragma once

// Base of the host objects a panel page may receive; a page tests it with a checked cast.
class IDispInterface {
public:
    virtual ~IDispInterface() = default;
};

// The client's player lists as a page may read and change them.
class IUserCtrl : public IDispInterface {
public:
    ~IUserCtrl() override = default;
    virtual bool IsNotHear(const char* nick) = 0;
    // remove: take the nick off the list; otherwise add it.
    virtual bool SetNotHear(const char* nick, bool remove) = 0;
    virtual bool SetFriend(const char* nick, bool remove) = 0;
    virtual bool IsFriend(const char* nick) = 0;
    // Keeps the password until the server confirms the change.
    virtual bool SetNewPassword(const char* password) = 0;
};
