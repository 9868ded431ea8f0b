#pragma once

class TCustomImageList;

// Draws the lobby's pictures into its image list: 18 pictures of 16 x 16; among them
// 1-3 for the deferred games, 11-13 for the connection (arriving, connected, not connected),
// 14 for a player, 16 and 17 for maximising and restoring the information panel.
void FillLobbyImages(TCustomImageList* images);
