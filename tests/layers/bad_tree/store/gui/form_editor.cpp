// A subsystem window may use widgets and the shared entry pieces, not the main window.
#include <QDialog>
#include "ui/entry_forms.h"
#include "ui/main.h"
