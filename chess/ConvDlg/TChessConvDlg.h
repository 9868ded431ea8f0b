#pragma once
#include "ConvDlg/TConvDlg.h"

// The chess conventions: time control, observers, what observers may say, minimum rating.
extern const TConvDescriptorRow ChessConventionsTable[4];

// The conventions dialog of a chess party, built from ChessConventionsTable.
class TChessConvDlg : public TConvDlg {
public:
    TChessConvDlg(TComponent* owner, TCustomConventions* conventions, TWinControl* parent);
};
