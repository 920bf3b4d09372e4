// TfmMain, the main window.
#pragma once

#include <QMainWindow>

class Tdm;

class TfmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfmMain(Tdm& dm, QWidget* parent = nullptr);
  void ShowWindowCaption();

 private:
  Tdm& dm_;
};
