// Budget file commands: create a file, show its structure.
#include <QFileInfo>

#include "cli/commands.h"
#include "store/data_module.h"
#include "store/db_schema.h"

namespace cli {

// Makes a new budget file, with a password when --password-file is given. An existing path is
// refused unless it is an empty regular file. Engine errors from CreateDatabase become CLI errors.
// OpenBudget then opens the file once, and the budget it returns is dropped straight away.
int CmdNew(const Args& args) {
  const QString fileName = args.Positional(0, QStringLiteral("BUDGET"));
  const QFileInfo existing(fileName);
  // An empty file (made by mktemp, say) becomes the budget.
  if (existing.exists() && !(existing.isFile() && existing.size() == 0))
    throw CliError(QStringLiteral("the file exists already: ") + fileName);
  QString password;
  if (args.Has(QStringLiteral("password-file"))) {
    const QString passwordFile = args.Option(QStringLiteral("password-file"));
    password = ReadPasswordFile(passwordFile);
    // An empty password file is refused outright, because OpenBudget treats an empty password the
    // same as none.
    if (password.isEmpty())
      throw CliError(QStringLiteral("the password file \"%1\" is empty: a budget's password cannot be empty").arg(passwordFile));
  }
  try {
    jet::Connection::CreateDatabase(fileName, password);
  } catch (const jet::EngineError& e) {
    throw CliError(e.Message());
  }
  OpenBudget(args);  // the first open gives the file its tables
  return kSuccess;
}

// Prints the structure table by table, in ReadStructure's order: one tab-separated line per field
// (table, field, type, size), then one per index (table, "index:" with its name, its columns).
int CmdSchema(const Args& args) {
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  TJetDBSchema reader(dm->dbConnection);
  TUniStringList<TTableStructure> tables;
  reader.ReadStructure(tables);
  for (int t = 0; t < tables.Count(); ++t) {
    const TTableStructure& table = *tables.Objects(t);
    for (int f = 0; f < table.Fields.Count(); ++f) {
      const TFieldDescription& field = *table.Fields.Objects(f);
      Out() << table.Name << '\t' << field.Name << '\t' << field.FieldType << '\t' << field.Size << '\n';
    }
    for (int i = 0; i < table.Indexes.Count(); ++i) {
      const TIndexDescription& index = *table.Indexes.Objects(i);
      Out() << table.Name << "\tindex:" << index.Name << '\t' << index.Columns << '\n';
    }
  }
  return kSuccess;
}

}  // namespace cli
