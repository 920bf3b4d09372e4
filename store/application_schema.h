// The budget file's declared structure: four tables, their columns and indexes.
// A new file gets everything from here at its first open; an older file is
// brought up to it at every open.
#pragma once

#include "store/schema_model.h"

class TApplicationSchema : public TSchema {
 public:
  TApplicationSchema();
};
