#pragma once
#include "PanelDisp/TPanelDisp.h"
#include "PanelDisp/TSendEventFunc.h"
#include "TRatingPage.h"
#include "support/Screenshot.h"
#include "vcl/Forms.h"

#include <string>
#include <vector>

// A rating page loaded into a real host panel on a shown form, with a recording sender. By
// default the tests' build of the module, whose tables the tests can read.
class TRatingHost {
public:
    static std::string ProbePath();
    // BG\ratingpane.dll of the program folder.
    static std::string ModulePath();

    explicit TRatingHost(const std::string& module = ProbePath());
    ~TRatingHost();
    TRatingHost(const TRatingHost&) = delete;
    TRatingHost& operator=(const TRatingHost&) = delete;

    // A new page from the module, nothing sent yet.
    void Reload();
    // A server line for the page named "BG", as the information window hands it on.
    int Line(const char* line);
    // Only with the tests' build.
    const TRatingPage& Page() const;
    HWND Window() const { return m_Panel->Handle(); }
    // The kind box's titles, in order.
    std::vector<std::string> Kinds() const;
    // The next kind chosen in the box with the keyboard, as a user does.
    void ChooseNextKind();
    // Paints what is pending and returns the panel's client area as shown on screen.
    testenv::Capture Capture();
    void Screenshot(const char* name);

    // The rectangle of the value of the given visible ratings row, in client coordinates.
    RECT ValueRow(int visibleRow) const;
    // The 8 x 8 pixels at the right end of a value row where a trend arrow goes, top row first:
    // "X" for the colour, "." for any other.
    std::vector<std::string> ArrowRows(const testenv::Capture& capture, int visibleRow, COLORREF colour) const;

    std::vector<std::string> sent;

private:
    void Sent(const char* command, const char* prefix);

    TForm* m_Form;
    TPanelDisp* m_Panel;
    TSendEventFunc m_Sender;
    std::string m_Path;
    HMODULE m_Module = nullptr;
};

using testenv::CountColour;
