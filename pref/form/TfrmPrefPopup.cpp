// The table's popup menus.
#include "TfrmPref.h"

void TfrmPref::ShowContextMenu(TObject*, int, int) {}
