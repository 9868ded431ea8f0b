#pragma once
#include "IUserCtrl/IUserCtrl.h"
#include "PanelDisp/TPanelDisp.h"
#include "TSendEvent.h"
#include "support/Screenshot.h"
#include "vcl/Forms.h"

#include <windows.h>
#include <string>
#include <vector>

namespace profiletest {

// The rows of the profile table by number.
enum Row { rNick, rRegister, rClubDays, rLastName, rFirstName, rSecondName, rSex, rBirthday, rCountry, rCity,
           rIcq, rEmail, rComment, rPublish, rNewPassword, rConfirm };

// Every line a page sends, its prefix before a bar.
class RecordingSender : public TSendEvent {
public:
    void Send(const char* command, const char* prefix) override
    {
        lines.push_back(std::string(prefix ? prefix : "(null)") + "|" + command);
    }
    std::vector<std::string> lines;
};

// The client's player lists as the tests keep them.
class TestUserCtrl : public IUserCtrl {
public:
    bool IsNotHear(const char* nick) override { return notHear.find("," + std::string(nick) + ",") != std::string::npos; }
    bool SetNotHear(const char* nick, bool remove) override;
    bool SetFriend(const char*, bool) override { return true; }
    bool IsFriend(const char*) override { return false; }
    bool SetNewPassword(const char* password) override
    {
        passwords.push_back(password);
        return true;
    }
    std::string notHear = ",";
    std::vector<std::string> passwords;
};

// The lines of a profile: "USER_INFO" + nick, the fields, "END_USER_INFO".
std::vector<std::string> Profile(const std::string& nick, const std::vector<std::string>& fields);
// The eleven fields of the profile the tests mostly use.
std::vector<std::string> AliceFields();

// The probe copy of the profile module in a host panel on a shown form, with a recording sender and
// the test's player lists.
class ProfileHost {
public:
    explicit ProfileHost(const char* ownLogin = "alice", bool withLists = true, int top = 0);
    ~ProfileHost();
    ProfileHost(const ProfileHost&) = delete;
    ProfileHost& operator=(const ProfileHost&) = delete;

    int Line(const std::string& line);
    // The lines one by one, then the page's posted build.
    void Feed(const std::vector<std::string>& lines);
    // Feeds a profile and waits for its controls.
    void ShowProfile(const std::string& nick, const std::vector<std::string>& fields);

    HWND Window() const { return panel->Handle(); }
    TClientInterface* Page() const { return panel->Client(); }
    // "label|value" of each shown row.
    std::vector<std::string> Rows() const;
    std::string Value(int row) const;
    COLORREF LabelColour(int row) const;
    // Where the row's value was drawn last, in the panel's client area; empty for a row not shown.
    RECT ValueRect(int row) const;
    // Paints what is pending and returns the panel's client area as shown on screen.
    testenv::Capture Capture() const;
    void SetHandlerRegistered(bool registered) const;
    static int Spy(bool registered);

    // The page's controls in the order made.
    std::vector<HWND> Controls() const;
    HWND Control(const char* className, const char* text) const;
    HWND ControlAt(int x, int y) const;

    // Real keys through the system's input, to the control that has the focus.
    void Keys(const std::vector<WORD>& keys) const;
    void Type(const std::string& text) const;
    // The left button down and up in the control's middle, the host in front; returns once the
    // control has taken them.
    void Click(HWND control) const;
    void Focus(HWND control) const;
    // The lines sent since the last call.
    std::vector<std::string> TakeSent();

    TForm* form;
    TPanelDisp* panel;
    RecordingSender sender;
    TestUserCtrl lists;

private:
    HMODULE m_Probe;
};

// Pixels of a value cell of the capture (ProfileHost::ValueRect) that differ from the text as the
// page draws a value there: one line in the GUI font, centred vertically. Ink is what differs from
// the cell's commonest colour; the grid lines on the cell's top and right edges are left out.
// -1 when the cell is empty or outside the capture.
int DrawnValueMismatches(const testenv::Capture& shown, const RECT& cell, const std::string& text);

std::string Text(HWND window);
RECT PlaceOf(HWND control);
int Selection(HWND combo);

}
