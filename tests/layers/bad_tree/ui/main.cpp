// Windows may include anything.
#include <QWidget>
#include "ui/main.h"
#include "store/gui/form_editor.h"
