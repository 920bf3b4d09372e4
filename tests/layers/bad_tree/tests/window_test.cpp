// Tests are not core.
#include <QWidget>
#include "ui/main.h"
