// TfmAbout: the program, its version and site, and the credits.
#pragma once

#include <QDialog>
#include <QLabel>

#include "support/web_site.h"

class QTabWidget;

// A label that reads like a web link: underlined while pointed at, and
// opening its address in the browser when clicked.
class TLinkLabel : public QLabel {
  Q_OBJECT
 public:
  TLinkLabel(const QString& text, QString address, QWidget* parent);
  const QString& Address() const { return address_; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetUnderline(bool on);
  QString address_;
};

class TfmAbout : public QDialog {
  Q_OBJECT
 public:
  TfmAbout(const TWebSite& site, QWidget* parent = nullptr);

  QTabWidget* pcAbout;
  TLinkLabel* laWebSite;
};
