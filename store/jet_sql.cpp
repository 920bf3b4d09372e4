/*
 * Rewrites statements of the program's SQL dialect into SQLite text. TranslateStatement tries four
 * DDL patterns in turn (ALTER COLUMN, CREATE TABLE, CREATE INDEX, DROP INDEX). Any other statement
 * goes through ReplaceDateLiterals, which turns each #...# date outside quotes into a number from
 * DateToValue. CREATE TABLE is rebuilt definition by definition. Index names get their lower-cased
 * table as a prefix, so indexes of the same name on different tables stay apart in SQLite's single
 * index namespace, and IndexNameFromNative strips that prefix again when reading back.
 */
#include "store/jet_sql.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include "store/jet_engine.h"
#include "base/utils.h"

namespace jet {
namespace {

// Parses the text between two "#" signs: year first with "-" or "/", or
// month/day/year; an optional time of day follows a blank.
bool ParseDateLiteral(const QString& text, double* value) {
  static const QRegularExpression yearFirst(
      QStringLiteral(R"(^\s*(\d{4})[-/](\d{1,2})[-/](\d{1,2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
  static const QRegularExpression monthFirst(
      QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
  int y = 0, m = 0, d = 0;
  QRegularExpressionMatch match = yearFirst.match(text);
  if (match.hasMatch()) {
    y = match.captured(1).toInt(), m = match.captured(2).toInt(), d = match.captured(3).toInt();
  } else {
    match = monthFirst.match(text);
    if (!match.hasMatch()) return false;
    m = match.captured(1).toInt(), d = match.captured(2).toInt(), y = match.captured(3).toInt();
  }
  // QDate rejects impossible parts such as month 13 or day 30 of February, so such literals fail
  // here and are never rolled over into the next month.
  const QDate date(y, m, d);
  if (!date.isValid()) return false;
  double result = DateToValue(date);
  if (!match.captured(4).isEmpty()) {
    // An absent seconds group captures empty text and toInt() gives 0, so for 13:30 the seconds
    // are 46800 + 1800 = 48600, and 48600 / 86400 = 0.5625 of a day is added.
    const int seconds = match.captured(4).toInt() * 3600 + match.captured(5).toInt() * 60 + match.captured(6).toInt();
    result += seconds / 86400.0;
  }
  *value = result;
  return true;
}

QString NumberText(double value) {
  // A whole value prints without a decimal point (45000.0 gives "45000"); any other value uses 17
  // significant digits, which is enough to give back the same double when SQLite reads the text.
  if (value == double(qint64(value))) return QString::number(qint64(value));
  return QString::number(value, 'g', 17);
}

// Splits a definition list at the commas that are not inside parentheses.
QStringList SplitTopLevel(const QString& text) {
  QStringList parts;
  // depth counts the open parentheses, so "a INT, b DECIMAL(10,2)" splits into two parts and the
  // comma inside DECIMAL(10,2) is kept.
  int depth = 0, start = 0;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('(')) ++depth;
    else if (c == QLatin1Char(')')) --depth;
    else if (c == QLatin1Char(',') && depth == 0) {
      parts << text.mid(start, i - start).trimmed();
      start = i + 1;
    }
  }
  // The part after the last top-level comma is added here; an empty body yields one empty part.
  parts << text.mid(start).trimmed();
  return parts;
}

QString TranslateCreateTable(const QString& table, const QString& body) {
  static const QRegularExpression constraintPk(
      QStringLiteral(R"(^CONSTRAINT\s+\S+\s+PRIMARY\s+KEY\s*\((.*)\)$)"), QRegularExpression::CaseInsensitiveOption);
  QStringList primaryKey;
  QStringList columns;
  // PRIMARY KEY constraints are taken out of the definitions, and their column names are
  // lower-cased so they can be compared with the lower-cased column names below.
  const QStringList defs = SplitTopLevel(body);
  for (const QString& def : defs) {
    const auto match = constraintPk.match(def);
    if (match.hasMatch()) {
      for (const QString& c : match.captured(1).split(QLatin1Char(','))) primaryKey << c.trimmed().toLower();
      continue;
    }
    columns << def;
  }
  QStringList out;
  for (const QString& def : columns) {
    // The column name is the text before the first blank, and the type is everything after it.
    const int blank = def.indexOf(QRegularExpression(QStringLiteral("\\s")));
    const QString name = blank < 0 ? def : def.left(blank);
    const QString type = blank < 0 ? QString() : def.mid(blank).trimmed();
    // A COUNTER or AUTOINCREMENT column is written again from its name alone, so anything written
    // after that type word is dropped.
    if (type.startsWith(QLatin1String("COUNTER"), Qt::CaseInsensitive) ||
        type.startsWith(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive)) {
      out << name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    } else if (primaryKey.size() == 1 && primaryKey.first() == name.toLower()) {
      out << def + QStringLiteral(" PRIMARY KEY");
    } else {
      out << def;
    }
  }
  return QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + out.join(QLatin1Char(',')) +
         QLatin1Char(')');
}

}  // namespace

QString QuoteIdentifier(const QString& name) {
  QString quoted = name;
  // Embedded double quotes are doubled, so a"b becomes "a""b".
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString NativeIndexName(const QString& table, const QString& index) {
  // Only the table is lower-cased: ("Trans", "ByDate") gives "trans.ByDate".
  return table.toLower() + QLatin1Char('.') + index;
}

QString IndexNameFromNative(const QString& table, const QString& nativeName) {
  // Names starting with sqlite_ belong to indexes SQLite creates for itself.
  if (nativeName.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) return {};
  const QString prefix = table.toLower() + QLatin1Char('.');
  // A name without the table prefix is returned whole.
  const QString name = nativeName.startsWith(prefix, Qt::CaseInsensitive) ? nativeName.mid(prefix.size()) : nativeName;
  if (name.startsWith(kHelperIndexPrefix, Qt::CaseInsensitive)) return {};
  return name;
}

QString ReplaceDateLiterals(const QString& sql) {
  QString out;
  out.reserve(sql.size());
  for (int i = 0; i < sql.size(); ++i) {
    const QChar c = sql[i];
    // A doubled quote mark inside the text is an escape and does not end it. An unterminated quote
    // runs j to the end of the text, and mid then copies the rest.
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {  // copy a quoted text whole
      int j = i + 1;
      while (j < sql.size()) {
        if (sql[j] == c) {
          if (j + 1 < sql.size() && sql[j + 1] == c) { j += 2; continue; }
          break;
        }
        ++j;
      }
      out += sql.mid(i, j - i + 1);
      i = j;
      continue;
    }
    // A "#" without a closing "#" (end is -1), or with text that is no date, throws, and the
    // message quotes up to 40 characters from the "#".
    if (c == QLatin1Char('#')) {
      const int end = sql.indexOf(QLatin1Char('#'), i + 1);
      double value = 0;
      if (end > i && ParseDateLiteral(sql.mid(i + 1, end - i - 1), &value)) {
        out += NumberText(value);
        i = end;
        continue;
      }
      throw EngineError(QStringLiteral("Syntax error in date in query expression '%1'.").arg(sql.mid(i, 40)));
    }
    out += c;
  }
  return out;
}

TranslatedStatement TranslateStatement(const QString& jetSql) {
  static const QRegularExpression createTable(QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(\S+)\s*\((.*)\)\s*;?\s*$)"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression createIndex(
      QStringLiteral(R"(^\s*CREATE\s+(UNIQUE\s+)?INDEX\s+(\S+)\s+ON\s+(\S+)\s*(\(.*\))\s*;?\s*$)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression dropIndex(QStringLiteral(R"(^\s*DROP\s+INDEX\s+(\S+)\s+ON\s+(\S+)\s*;?\s*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression alterColumn(
      QStringLiteral(R"(^\s*ALTER\s+TABLE\s+(\S+)\s+ALTER\s+COLUMN\s+(\S+)\s+(.+?)\s*;?\s*$)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

  TranslatedStatement result;
  // ALTER COLUMN gives no SQL text, only the table, column and type, because SQLite has no ALTER
  // COLUMN statement.
  if (auto m = alterColumn.match(jetSql); m.hasMatch()) {
    result.kind = TranslatedStatement::Kind::AlterColumn;
    result.table = m.captured(1);
    result.column = m.captured(2);
    result.type = m.captured(3);
    return result;
  }
  // DDL statements matched here are not passed through ReplaceDateLiterals.
  if (auto m = createTable.match(jetSql); m.hasMatch()) {
    result.sql = TranslateCreateTable(m.captured(1), m.captured(2));
    return result;
  }
  if (auto m = createIndex.match(jetSql); m.hasMatch()) {
    // captured(1) is either "UNIQUE " with its blank or empty, and the index name is quoted
    // because it now holds a dot.
    result.sql = QStringLiteral("CREATE ") + m.captured(1) + QStringLiteral("INDEX ") +
                 QuoteIdentifier(NativeIndexName(m.captured(3), m.captured(2))) + QStringLiteral(" ON ") +
                 m.captured(3) + QLatin1Char(' ') + m.captured(4);
    return result;
  }
  if (auto m = dropIndex.match(jetSql); m.hasMatch()) {
    result.sql = QStringLiteral("DROP INDEX ") + QuoteIdentifier(NativeIndexName(m.captured(2), m.captured(1)));
    return result;
  }
  result.sql = ReplaceDateLiterals(jetSql);
  return result;
}

}  // namespace jet
