/*
 * Loads the category list into a combo and handles a choice of the add-new entry. It reselects by
 * category id rather than by position, because a refill can shift positions.
 */
#include "ui/category_entry.h"

#include "store/data_module.h"
#include "ui/category_combo.h"

void LoadCategoryCombo(Tdm& dm, int kind, TCategoryCombo* combo, int fallback, int catid) {
  combo->Tag = kind;
  // This is read before Fill, which clears the selection.
  const int selectedId = catid == 0 && combo->currentIndex() >= 0 ? dm.CategoryIdAt(kind, combo->currentIndex()) : 0;
  combo->Fill(dm.CategoryList(kind));
  int position = -1;
  if (catid >= 1) position = dm.CategoryIndex(kind, catid);
  else if (selectedId >= 1) position = dm.CategoryIndex(kind, selectedId);
  // A fallback past the end falls to 0: a fallback of 5 on 3 entries selects entry 0.
  if (position < 0 && fallback >= 0 && combo->count() > 0) position = fallback < combo->count() ? fallback : 0;
  combo->setCurrentIndex(position);
}

int AddNewCategoryFromList(Tdm& dm, TCategoryCombo* combo, int kind, int type, int droppedDownPosition,
                           const TAddNewCategory& addNew) {
  const int catid = addNew(type);
  if (catid <= 0) combo->setCurrentIndex(droppedDownPosition);
  else LoadCategoryCombo(dm, kind, combo, droppedDownPosition, catid);
  return catid;
}
