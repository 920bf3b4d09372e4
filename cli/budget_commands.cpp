// Budget file commands: create a file, show its structure.
#include <QFileInfo>

#include "cli/commands.h"
#include "store/data_module.h"
#include "store/db_schema.h"

namespace cli {

int CmdNew(const Args& args) {
  const QString fileName = args.Positional(0, QStringLiteral("BUDGET"));
  if (QFileInfo::exists(fileName)) throw CliError(QStringLiteral("the file exists already: ") + fileName);
  QString password;
  if (args.Has(QStringLiteral("password-file"))) {
    QFile file(args.Option(QStringLiteral("password-file")));
    if (!file.open(QIODevice::ReadOnly)) throw CliError(QStringLiteral("cannot read the password file"));
    password = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
  }
  try {
    jet::Connection::CreateDatabase(fileName, password);
  } catch (const jet::EngineError& e) {
    throw CliError(e.Message());
  }
  OpenBudget(args);  // the first open gives the file its tables
  return kSuccess;
}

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
