// The category editor: type, name, group and colour of a new or an existing
// category. Names are checked by the data module's rule (empty names and
// names another category has, in any case, are refused).
#pragma once

#include <QDialog>

#include "store/business_model.h"

class QCheckBox;
class QColorDialog;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Tdm;
class TColorPalette;
class TColorSample;

class TfmCategory : public QDialog {
  Q_OBJECT
 public:
  TfmCategory(Tdm& dm, QWidget* parent);

  QRadioButton* rbOutFlow;
  QRadioButton* rbInFlow;
  QLineEdit* edName;
  QComboBox* edGroupName;
  QCheckBox* ckColor;
  TColorSample* shColor;
  TColorPalette* Palette;
  QPushButton* btSaveAndAddAnother;
  QPushButton* btOk;
  QPushButton* btCancel;

  // The name the category had when the editor opened, trailing blanks removed.
  QString StartingName;
  // The name the last save accepted.
  QString AcceptedName;

  void ckColorClick(bool checked);
  void PaletteChange(int index);
  void shColorMouseUp();
  void btOkClick(QPushButton* button);
  // The custom colours of the colour dialog: the categories' own background colours.
  void FillCustomColors();

 private:
  Tdm& dm_;
};

// "ColorA=" and so on: the background colours of the categories, in their
// order, that are not the window colour, each once, at most 16.
QStringList CustomColorEntries(const TUniStringList<TCategory>& categories);

// Runs the editor for the category; on OK (1) or "Save && Add more" (6) the
// edited values are written back into it. Cancel gives 2.
int EditCategoryDialog(Tdm& dm, TCategory* category, bool isNew, QWidget* parent);
