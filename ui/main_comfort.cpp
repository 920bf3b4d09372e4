// Everyday comfort of the main window: earlier notes proposed in the
// quick-add panel, and the starter set of categories for a new budget.
#include "store/data_module.h"
#include "ui/category_combo.h"
#include "ui/entry_forms.h"
#include "ui/main.h"
#include "ui/notes_completer.h"
#include "ui/pages/categories_page.h"
#include "ui/quick_add_panel.h"

void TfmMain::ConnectNotesCompletion() {
  TCategoryCombo* category = quickAdd_->cbCategory;
  new TNotesCompleter(
      quickAdd_->edNotes, [this](const QString& typed) { return dm_.ProposeNotes(typed); },
      [this, category](const TNoteProposal& chosen) {
        // A category the user already chose stays; so does the typed amount.
        if (dm_.CategoryIdAt(CategoryTypeOfKind(EntryKind()), category->currentIndex()) != 0) return;
        const int position = dm_.CategoryIndex(CategoryTypeOfKind(EntryKind()), chosen.catid);
        if (chosen.catid > 0 && position > 0) category->setCurrentIndex(position);
      });
}

void TfmMain::OfferStarterCategories() {
  if (!dm_.TakeStarterCategoriesOffer()) return;
  if (MessageBoxText(QStringLiteral("Your new budget has no categories yet.\nAdd a starter set of common household categories?"),
                     kApplicationTitle, mb::YesNo | mb::IconQuestion) != mb::IdYes)
    return;
  categoriesPage_->sbStarterCategoriesClick();
}
