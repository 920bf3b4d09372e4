/*
 * Shrinks a window to fit its screen's free area, counting the frame, then centres it there if its
 * frame still sticks out.
 */
#include "ui/window_placement.h"

#include <QScreen>
#include <QWidget>

void FitOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  // The frame's extra size is zero until the window manager has framed the window, so it only
  // counts once known.
  const QSize frameExtra = window->frameGeometry().size() - window->geometry().size();
  const QSize room = available.size() - frameExtra;
  const QSize size = window->size().boundedTo(room);
  if (size != window->size()) window->resize(size);
  const QRect frame(window->frameGeometry().topLeft(), size + frameExtra);
  // The centre uses the framed size.
  if (!available.contains(frame))
    window->move(available.x() + (available.width() - frame.width()) / 2, available.y() + (available.height() - frame.height()) / 2);
}
