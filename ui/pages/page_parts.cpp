#include "ui/pages/page_parts.h"

#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/search_box.h"

QToolButton* AddToolButton(QToolBar* toolbar, const QString& name, const QString& text, const QString& hint) {
  auto* button = new QToolButton(toolbar);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint.isEmpty() ? QString(text).remove(QLatin1Char('&')) : hint);
  button->setAutoRaise(true);
  toolbar->addWidget(button);
  return button;
}

QToolButton* Unavailable(QToolButton* button) {
  button->setEnabled(false);
  return button;
}

QToolBar* NewToolbar(QWidget* parent) {
  auto* toolbar = new QToolBar(parent);
  toolbar->setIconSize(QSize(16, 16));
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return toolbar;
}

QLineEdit* SearchBox(const QString& name, QToolBar* toolbar) {
  auto* box = new QLineEdit(toolbar);
  box->setObjectName(name);
  box->setMaximumWidth(160);
  // A toolbar short of room squeezes its widgets down to their minimum before
  // it moves buttons into its extension menu: keep the placeholder readable,
  // with room for the clear button that a typed search brings.
  const QFontMetrics metrics = box->fontMetrics();
  box->setMinimumWidth(std::min(box->maximumWidth(), metrics.horizontalAdvance(kSearchPlaceholder) + metrics.height()));
  box->setClearButtonEnabled(true);
  toolbar->addSeparator();
  toolbar->addWidget(box);
  toolbar->addSeparator();
  return box;
}

QVBoxLayout* PageLayout(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}
