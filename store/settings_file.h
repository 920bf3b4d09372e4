// The per-user settings file "tallyvane.ini".
//
// Every setting is addressed by a path: the section is everything before the
// last backslash (leading backslashes dropped), the key what follows it; a
// path without a backslash is a key of the default section "DM". A slash is
// no separator. Every write reaches the disk at once.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TSettingsFile {
 public:
  // Reads the file now; a missing or unreadable file reads as empty.
  explicit TSettingsFile(QString fileName, QString defaultSection = QStringLiteral("DM"));

  const QString& FileName() const { return fileName_; }

  // Splits a path into (section, key).
  std::pair<QString, QString> SplitPath(const QString& path) const;

  bool ValueExists(const QString& path) const;
  QString ReadString(const QString& path, const QString& defaultValue = {}) const;
  int ReadInteger(const QString& path, int defaultValue = 0) const;
  bool ReadBool(const QString& path, bool defaultValue = false) const;
  QStringList ReadStringList(const QString& path) const;  // section `path`, Count + ItemN

  void WriteString(const QString& path, const QString& value);
  void WriteInteger(const QString& path, int value);
  void WriteBool(const QString& path, bool value);
  void WriteStringList(const QString& path, const QStringList& items);
  void DeleteValue(const QString& path);
  void EraseSection(const QString& section);
  QStringList SectionNames() const;

  // Writes the file out; raises std::runtime_error when it cannot be written.
  void Flush() const;
  // The last write's failure, empty when it succeeded. Writes never throw:
  // losing a setting must not stop the program.
  const QString& LastError() const { return lastError_; }

  static const QStringList& TrueWords();
  static const QStringList& FalseWords();

 private:
  struct Section {
    QString name;
    std::vector<std::pair<QString, QString>> values;
  };
  Section* FindSection(const QString& name);
  const Section* FindSection(const QString& name) const;
  const QString* FindValue(const QString& section, const QString& key) const;
  void SetValue(const QString& section, const QString& key, const QString& value);
  void Load();
  void WriteThrough();

  QString fileName_;
  QString defaultSection_;
  std::vector<Section> sections_;
  QString lastError_;
};

// The settings file of this user: $XDG_CONFIG_HOME/tallyvane/tallyvane.ini.
QString DefaultSettingsFileName();
