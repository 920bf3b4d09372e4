// The command-line tool may use Qt Network, not a window.
#include <QNetworkAccessManager>
#include "app/application.h"
