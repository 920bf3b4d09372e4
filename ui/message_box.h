// The windowed forms of the program's message boxes and shell opens.
#pragma once

class QWidget;

// Installs the message box and shell-open handlers that show real windows.
void InstallWidgetHandlers();
// Message boxes are centred on this window when one is given.
void SetMessageBoxParent(QWidget* parent);
