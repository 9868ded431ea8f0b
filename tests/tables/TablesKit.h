#pragma once
#include <windows.h>

#include "GlyphsKit.h"
#include "TBgTables.h"
#include "TSendEvent.h"
#include "support/Boxes.h"

#include <memory>
#include <string>
#include <vector>

namespace tablestest {

// Every line as the lobby's sender writes it: the prefix, a blank and the command.
class TRecorder : public TSendEvent {
public:
    void Send(const char* command, const char* prefix) override;
    // The lines sent since the last call.
    std::vector<std::string> Take();

    std::vector<std::string> lines;
};

// The texts an item draws, in order: "~" before a text drawn over its shadow, "#" and the
// COLORREF in hexadecimal after one in another colour than the title's.
std::vector<std::string> DrawnTexts(TGlyph& item);

// The skin beside the test program while this lives, unless there is none; the current folder a
// folder of the test's own that holds the skin exactly when the program's folder does not, so
// that a page looking in the current folder finds the wrong one.
class TSkinFolder {
public:
    enum TSkin { NoSkin, Skin, BrokenSkin };
    explicit TSkinFolder(TSkin skin);
    ~TSkinFolder();
    TSkinFolder(const TSkinFolder&) = delete;
    TSkinFolder& operator=(const TSkinFolder&) = delete;

private:
    std::string saved_;
    std::string dir_;
    std::string programDir_;
};

// The backgammon page on a host window of 600 x 400, made in the host's order with a recording
// sender and the user "alice"; the boxes of the page are answered and kept.
struct TPage {
    explicit TPage(TSkinFolder::TSkin skin = TSkinFolder::Skin, TBgTables* made = nullptr);
    ~TPage();

    void Line(const std::string& line) { page->ProcessCommand(line.c_str()); }
    // The back item: the level's first.
    TGlyph* Back() const;
    // An item other than the back item, though it may bear its name.
    TGlyph* Item(const std::string& name) const;
    TPoint Centre(TGlyph* item) const;
    // The centre of the item in window coordinates.
    TPoint Centre(const std::string& name) const { return Centre(Item(name)); }
    // Press and release of the button (0 left, 2 right) at a window point.
    void Click(TPoint at, int button = 0);
    void ClickItem(const std::string& name, int button = 0) { Click(Centre(name), button); }
    // Into room 12: its item clicked, the lines sent by that taken.
    void EnterRoom12();

    TSkinFolder folder;
    testenv::ScopedBoxAnswer boxes;
    TRecorder sender;
    std::unique_ptr<TBgTables> page;
    glyphtest::THostWindow host;
};

}
