#pragma once
#include "StatusBar/TStatusBarPanelTbl.h"

class TCustomImageList;

// The connection picture of the status bar: one picture of an image list, centred.
class TPanelConnectState : public TStatusBarPanelTbl {
public:
    TPanelConnectState(TPanelTbl* owner, TCustomImageList* images, unsigned char alignment);

    void Paint(TCanvasTbl* canvas, TRect* rect) override;
    // Shows the picture of the index at the bar's next repaint.
    void SetImage(int index);
    int GetImage() const { return m_Image; }

private:
    TCustomImageList* m_Images;
    int m_Image = 13;
};
