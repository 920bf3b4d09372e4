// The per-user settings file "tallyvane.ini".
//
// Every setting is addressed by a path: the section is everything before the
// last backslash (leading backslashes dropped), the key what follows it; a
// path without a backslash is a key of the default section "DM". A slash is
// no separator. Every write reaches the disk at once, and is merged with the
// file as it is on disk then: a value another program (or another instance of
// this one, the command line) wrote meanwhile is kept, not replaced by the
// copy read at the start. Reading takes time in proportion to the file's size.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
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
  // Section `path`, Count + ItemN; never more items than the section holds keys.
  QStringList ReadStringList(const QString& path) const;
  // The number of sections, a bound for lists kept one section per entry.
  int SectionCount() const { return int(sections_.size()); }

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
  // Names are found through hashes of their case-folded text, so that a file
  // of many sections or keys still reads in linear time.
  struct Section {
    QString name;
    std::vector<std::pair<QString, QString>> values;
    QHash<QString, size_t> keyIndex;
    QString* Find(const QString& key) const;
    void Set(const QString& key, const QString& value);  // the first value of a key wins when loading
    void Clear();
  };
  Section* FindSection(const QString& name);
  const Section* FindSection(const QString& name) const;
  Section& SectionNamed(const QString& name);  // found or added
  const QString* FindValue(const QString& section, const QString& key) const;
  void SetValue(const QString& section, const QString& key, const QString& value);
  void ReindexSections();
  void Load();
  // Reads the file as it is now, applies the change and writes it out, under
  // a lock file that other writers of this program respect.
  void Change(const std::function<void()>& apply);
  void WriteThrough();

  QString fileName_;
  QString defaultSection_;
  std::vector<Section> sections_;
  QHash<QString, size_t> sectionIndex_;
  QString lastError_;
};

// The settings file of this user: $XDG_CONFIG_HOME/tallyvane/tallyvane.ini.
QString DefaultSettingsFileName();
