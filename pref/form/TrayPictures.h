#pragma once

// The tray picture of a table: an index of the form's image list, or one of the two animations.
enum TTrayPicture {
    tpUnchanged = -1,
    tpOurTurn = -2,   // 1 and 2 alternately
    tpQuitAsked = -3, // 7 and 14 alternately
};

const int kTrayPictureCount = 15;

// The picture for the party state; the observer and our lost link come first.
int TrayPictureFor(unsigned char state, bool observer, int ourLinkState);
