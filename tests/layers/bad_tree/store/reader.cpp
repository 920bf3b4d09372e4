// A core file that reaches into the windows: every include but the first three is wrong.
#include <QString>
#include <QtCore/QDate>
#include "store/data_module.h"
#include "ui/main.h"
#include <QWidget>
#include <QtGui/QColor>
  #  include "recurring/gui/form_schedule.h"
