// Category colours in the entry forms and menus: whether a category has
// colours of its own, and the glyph of a category menu item.
#pragma once

#include <QIcon>

#include "store/business_model.h"

// A text colour other than the window-text colour or a background other than
// the window colour.
bool HasOwnColors(TColor color, TColor backcolor);
inline bool HasOwnColors(const TCategory& category) { return HasOwnColors(category.color, category.backcolor); }
// The 16 x 16 image of a category menu item: a rounded square filled with the
// background and outlined in the text colour, on a transparent ground.
QIcon CategoryGlyph(TColor color, TColor backcolor);
