#pragma once
#include <windows.h>

#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/Graphics.h"
#include "vcl/Types.h"

class TImage;
class TPictureCard;

// A player's strip: the state icon and the name with an optional second text, on the bottom
// and top strips across, on the left and right strips turned on the side, each over the
// strip's background put back first.
class TSafeState {
public:
    enum TPosition : BYTE { Bottom = 0, Left = 1, Right = 2, Top = 3 };
    enum TStripKind : BYTE { Vertical = 0, Horizontal = 1 };

    TSafeState(TImage* image, TPictureCard* pictures, BYTE stripKind, BYTE position);
    TSafeState(const TSafeState&) = delete;
    TSafeState& operator=(const TSafeState&) = delete;

    // Kept 2 px larger on every side.
    void SetStateRect(const TRect& rect);
    void SetTextRect(const TRect& rect);
    // Two bytes kept by the seat: the replace mark (icon frame 4 when not 0), then the icon
    // frame; null when the place is empty.
    void SetStateSource(const BYTE* source) { state_ = source; }
    // The seat's name, kept by the seat and read at every draw; null when the place is empty.
    void SetPlayer(const bcbAnsiString* name) { player_ = name; }

    void DrawState();
    void DrawText();
    void Draw();
    void SetExtraText(const bcbAnsiString& text, TColor colour);

    void RestoreStateArea();
    void RestoreTextArea();

private:
    void Restore(const TRect& rect);

    BYTE position_;
    BYTE stripKind_;
    const BYTE* state_ = nullptr;
    const bcbAnsiString* player_ = nullptr;
    bcbAnsiString extra_;
    TColor extraColour_ = 0;
    TRect stateRect_;
    TRect textRect_;
    TPictureCard* pictures_;
    TImage* image_;
};
