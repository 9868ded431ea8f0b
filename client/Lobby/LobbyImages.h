#pragma once

class TCustomImageList;

// Draws the lobby's pictures into its image list: 19 pictures of 16 x 16; among them
// 1-3 for the deferred games and the information panel's web tabs, 11-13 for the connection
// (arriving, connected, not connected), 14 for a player, 16 and 17 for maximising and restoring
// the information panel, 18 for hiding it.
void FillLobbyImages(TCustomImageList* images);
