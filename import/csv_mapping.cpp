/*
 * Guesses which CSV column plays each statement role by matching upper-cased column names against
 * the role's keywords, and loads a file with that guess taken as confirmed.
 */
#include "import/csv_mapping.h"

namespace {

// Keywords are upper case because names are upper-cased before matching, and earlier keywords win:
// a column naming a currency beats one named AMOUNT. Matching is by substring, so "Description 2"
// also contains DESCRIPTION.
QStringList KeywordsOf(TCsvRole role) {
  switch (role) {
    case crDate: return {QStringLiteral("DATE")};
    case crAccountNumber: return {QStringLiteral("ACCOUNT")};
    case crCheckNumber: return {QStringLiteral("CHECK"), QStringLiteral("CHEQUE")};
    case crAmount:
      return {QStringLiteral("EUR"), QStringLiteral("GBP"), QStringLiteral("CAD"),
              QStringLiteral("AUD"), QStringLiteral("USD"), QStringLiteral("AMOUNT")};
    case crDescription1:
      return {QStringLiteral("PAYEE"), QStringLiteral("DESCRIPTION"), QStringLiteral("MEMO"),
              QStringLiteral("NOTES")};
    case crDescription2: return {QStringLiteral("DESCRIPTION 2")};
    case crReference: return {QStringLiteral("REFER")};
    case kCsvRoleCount: break;
  }
  return {};
}

}  // namespace

int GuessCsvColumn(TCsvRole role, const QStringList& columnNames) {
  QStringList upperNames;
  for (const QString& name : columnNames) upperNames << name.toUpper();
  for (const QString& keyword : KeywordsOf(role))
    for (qsizetype i = 0; i < upperNames.size(); ++i)
      if (upperNames[i].contains(keyword)) return int(i);
  return -1;
}

TCsvColumns GuessCsvColumns(const TCsvDataset& dataset) {
  TCsvColumns columns = TCsvMapping::NoCsvColumns();
  // Generic names (Field1, Field2, ...) hold no keyword; a line of very many
  // values need not be turned into names for that.
  if (!dataset.HasHeaderRow()) return columns;
  const QStringList names = dataset.ColumnNames();
  for (int role = 0; role < kCsvRoleCount; ++role) columns[size_t(role)] = GuessCsvColumn(TCsvRole(role), names);
  return columns;
}

TCsvMapping GuessCsvMapping(const QString& fileName) {
  TCsvMapping mapping;
  mapping.dataset = LoadCsvFile(fileName, &mapping.error);
  if (!mapping.dataset) return mapping;
  mapping.columns = GuessCsvColumns(*mapping.dataset);
  // Roles with no matching column stay -1; the guess is taken without any check.
  mapping.confirmed = true;
  return mapping;
}
