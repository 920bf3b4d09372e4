// Colour values of the budget file and the settings (red in the lowest byte;
// system colours marked in the highest byte) as the desktop draws them.
#pragma once

#include <QColor>

#include "store/business_model.h"

// A plain colour stored as an integer with red in the lowest byte.
QColor ColorFromValue(int value);
int ValueFromColor(const QColor& color);

// A system colour takes its value from the application's palette; clNone is
// transparent.
QColor DisplayColor(TColor color);

// The preferred text colour when it reads well on the background, else black
// or white, whichever stands out more (light text of a dark theme on a light
// row colour, or the reverse).
QColor ReadableTextColor(const QColor& background, const QColor& preferred);

// Whether dark text stands out more on the colour than light text.
bool IsLightBackground(const QColor& background);
// A signal colour (a red, an orange) in the shade that reads on the
// background: the one made for light backgrounds or the one for dark ones.
QColor ShadeForBackground(const QColor& background, const QColor& onLight, const QColor& onDark);
// The red of warnings and refused choices, in the shade that reads on the background.
QColor WarningRed(const QColor& background);
