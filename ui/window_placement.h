// Where a top-level window lies on the desktop.
#pragma once

class QWidget;

// Shrinks the window to the screen's free area and moves it onto it, centred,
// when it does not lie there whole: a large default size at 1.5x scaling, or
// a placement kept from a larger screen. The frame counts once it is known.
void FitOnScreen(QWidget* window);
