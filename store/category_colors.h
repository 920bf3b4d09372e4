// The text form of colours in the categories table: a named colour, or "$"
// and eight hexadecimal digits; a decimal number is accepted on reading.
#pragma once

#include <QString>
#include <optional>

#include "store/business_model.h"

QString ColorToText(TColor color);
std::optional<TColor> TextToColor(const QString& text);
