/*
 * Builds the About dialog from two tabs, one with product information and one with credits, whose
 * link labels open their address when clicked. TLinkLabel draws its text in the palette's link
 * colour, underlines it while the pointer is over it, and opens its address only when the left
 * button is released inside its bounds. Every widget gets an object name so it can be found by
 * that name.
 */
#include "support/gui/form_about.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/utils.h"

// The address doubles as the tooltip, and the link colour replaces the text colour in this label's
// own palette only.
TLinkLabel::TLinkLabel(const QString& text, QString address, QWidget* parent) : QLabel(text, parent), address_(std::move(address)) {
  setCursor(Qt::PointingHandCursor);
  setToolTip(address_);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, colours.color(QPalette::Link));
  setPalette(colours);
}

void TLinkLabel::SetUnderline(bool on) {
  QFont shown = font();
  shown.setUnderline(on);
  setFont(shown);
}

void TLinkLabel::enterEvent(QEnterEvent* event) {
  SetUnderline(true);
  QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent* event) {
  SetUnderline(false);
  QLabel::leaveEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Checking the release point against rect() lets the user cancel by dragging off the label
  // before releasing; the event is passed on to QLabel in every case.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) OpenDocument(address_);
  QLabel::mouseReleaseEvent(event);
}

namespace {

QWidget* InfoTab(const TWebSite& site, TLinkLabel** siteLink, QWidget* parent) {
  auto* tab = new QWidget(parent);
  tab->setObjectName(QStringLiteral("tsInfo"));
  auto* icon = new QLabel(tab);
  icon->setObjectName(QStringLiteral("imIcon"));
  icon->setPixmap(QPixmap(QStringLiteral(":/icons/tallyvane-64.png")));
  auto* name = new QLabel(QStringLiteral("Tallyvane"), tab);
  name->setObjectName(QStringLiteral("laProduct"));
  QFont bold = name->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.5);
  name->setFont(bold);
  auto* version = new QLabel(QStringLiteral("Version ") + ProgramVersion(), tab);
  version->setObjectName(QStringLiteral("laVersion"));
  *siteLink = new TLinkLabel(site.address, site.address + QStringLiteral("?version=") + ProgramVersion(), tab);
  (*siteLink)->setObjectName(QStringLiteral("laWebSite"));
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(icon, 0, Qt::AlignHCenter);
  layout->addWidget(name, 0, Qt::AlignHCenter);
  layout->addWidget(version, 0, Qt::AlignHCenter);
  layout->addWidget(*siteLink, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return tab;
}

struct Credit {
  const char* name;
  const char* text;
  const char* address;
};

QWidget* ThanksTab(const TWebSite& site, QWidget* parent) {
  // An empty address stands for the product's own site.
  static const Credit credits[] = {
      {"laIconCredit", "Application icon: drawn for Tallyvane by its developers", ""},
      {"laToolbarCredit", "Toolbar icons: the desktop's icon theme (freedesktop.org icon naming)",
       "https://www.freedesktop.org/"},
      {"laReportCredit", "Report engine: built on Qt Print Support", "https://doc.qt.io/qt-6/qtprintsupport-index.html"},
  };
  auto* tab = new QWidget(parent);
  tab->setObjectName(QStringLiteral("tsThanks"));
  auto* layout = new QVBoxLayout(tab);
  for (const Credit& credit : credits) {
    // An empty address, whose first character is the terminating zero, falls back to the site's
    // own address.
    const QString address = *credit.address ? QString::fromUtf8(credit.address) : site.address;
    auto* link = new TLinkLabel(QString::fromUtf8(credit.text), address, tab);
    link->setObjectName(QString::fromUtf8(credit.name));
    link->setWordWrap(true);
    layout->addWidget(link);
  }
  layout->addStretch(1);
  return tab;
}

}  // namespace

TfmAbout::TfmAbout(const TWebSite& site, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmAbout"));
  setWindowTitle(QStringLiteral("About"));
  pcAbout = new QTabWidget(this);
  pcAbout->setObjectName(QStringLiteral("pcAbout"));
  pcAbout->addTab(InfoTab(site, &laWebSite, pcAbout), QStringLiteral("Info"));
  pcAbout->addTab(ThanksTab(site, pcAbout), QStringLiteral("Thanks"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btOK"));
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pcAbout);
  layout->addWidget(buttons);
  // The size is fixed, so the dialog cannot be resized.
  setFixedSize(360, 300);
}
