#pragma once
#include "StatusBar/TStatusBarPanelTbl.h"

// The progress of a list announced by the server: a bar of position / maximum, hidden at maximum 0.
// Changes show at the bar's next repaint, which the lobby makes once per batch of lines.
class TPanelLoader : public TStatusBarPanelTbl {
public:
    TPanelLoader(TPanelTbl* owner, unsigned char alignment);

    void Paint(TCanvasTbl* canvas, TRect* rect) override;
    // A maximum below the position sets the position back to 0.
    void SetMaximum(int maximum);
    // Advances the position, at most to the maximum.
    void Step(int count);
    int GetMaximum() const { return m_Maximum; }
    int GetPosition() const { return m_Position; }

private:
    int Percent() const;

    int m_Maximum = 0;
    int m_Position = 0;
};
