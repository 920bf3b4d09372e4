/*
 * An INI-style settings store kept as ordered sections of ordered key-value pairs, with
 * case-folded hash indexes for lookup. Reads use the copy in memory, loaded at construction. Every
 * write goes through Change, which takes a lock file, reloads the file from disk, applies the edit
 * and rewrites the whole file through QSaveFile, so entries others wrote since the last load
 * survive. Write failures are kept in lastError_ instead of being thrown.
 */
#include "store/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <algorithm>
#include <climits>
#include <stdexcept>

#include "base/utils.h"

TSettingsFile::TSettingsFile(QString fileName, QString defaultSection)
    : fileName_(std::move(fileName)), defaultSection_(std::move(defaultSection)) {
  Load();
}

// All words are upper-case because ReadBool upper-cases the stored text before comparing; the
// first word of each list is what WriteBool writes.
const QStringList& TSettingsFile::TrueWords() {
  static const QStringList words{QStringLiteral("TRUE"), QStringLiteral("YES"), QStringLiteral("Y")};
  return words;
}

const QStringList& TSettingsFile::FalseWords() {
  static const QStringList words{QStringLiteral("FALSE"), QStringLiteral("NO"), QStringLiteral("N")};
  return words;
}

// Example: "\Window\Main\Left" gives section "Window\Main" and key "Left"; "Left" alone goes to
// the default section. Only the last backslash splits.
std::pair<QString, QString> TSettingsFile::SplitPath(const QString& path) const {
  QString p = path;
  while (p.startsWith(QLatin1Char('\\'))) p.remove(0, 1);
  const int cut = p.lastIndexOf(QLatin1Char('\\'));
  if (cut < 0) return {defaultSection_, p};
  return {p.left(cut), p.mid(cut + 1)};
}

namespace {
// Case folding makes "Window" and "WINDOW" share one index entry and so reach the same section.
QString Folded(const QString& name) { return name.toCaseFolded(); }
}  // namespace

QString* TSettingsFile::Section::Find(const QString& key) const {
  const auto found = keyIndex.constFind(Folded(key));
  // The const_cast lets the const lookup hand Set a writable pointer; it stays valid only until
  // values grows or is cleared.
  return found == keyIndex.constEnd() ? nullptr : const_cast<QString*>(&values[*found].second);
}

void TSettingsFile::Section::Set(const QString& key, const QString& value) {
  if (QString* existing = Find(key)) {
    *existing = value;
    return;
  }
  // The index stores the position in values, so keys keep their file order when written out, with
  // the spelling first used.
  keyIndex.insert(Folded(key), values.size());
  values.emplace_back(key, value);
}

void TSettingsFile::Section::Clear() {
  values.clear();
  keyIndex.clear();
}

TSettingsFile::Section* TSettingsFile::FindSection(const QString& name) {
  const auto found = sectionIndex_.constFind(Folded(name));
  // The pointer is into sections_, which SectionNamed's push_back or EraseSection can invalidate.
  return found == sectionIndex_.constEnd() ? nullptr : &sections_[*found];
}

const TSettingsFile::Section* TSettingsFile::FindSection(const QString& name) const {
  return const_cast<TSettingsFile*>(this)->FindSection(name);
}

TSettingsFile::Section& TSettingsFile::SectionNamed(const QString& name) {
  if (Section* s = FindSection(name)) return *s;
  sectionIndex_.insert(Folded(name), sections_.size());
  sections_.push_back({name, {}, {}});
  return sections_.back();
}

void TSettingsFile::ReindexSections() {
  sectionIndex_.clear();
  // Needed after erasing, because every later section's position shifts down.
  for (size_t i = 0; i < sections_.size(); ++i) sectionIndex_.insert(Folded(sections_[i].name), i);
}

const QString* TSettingsFile::FindValue(const QString& section, const QString& key) const {
  Section* s = const_cast<TSettingsFile*>(this)->FindSection(section);
  return s ? s->Find(key) : nullptr;
}

void TSettingsFile::SetValue(const QString& section, const QString& key, const QString& value) {
  SectionNamed(section).Set(key, value);
}

bool TSettingsFile::ValueExists(const QString& path) const {
  const auto [section, key] = SplitPath(path);
  return FindValue(section, key) != nullptr;
}

QString TSettingsFile::ReadString(const QString& path, const QString& defaultValue) const {
  const auto [section, key] = SplitPath(path);
  const QString* value = FindValue(section, key);
  return value ? *value : defaultValue;
}

int TSettingsFile::ReadInteger(const QString& path, int defaultValue) const {
  bool ok = false;
  // Trimmed, so " 42 " reads as 42; an absent value or a non-integer gives the default.
  const int value = ReadString(path).trimmed().toInt(&ok);
  return ok ? value : defaultValue;
}

bool TSettingsFile::ReadBool(const QString& path, bool defaultValue) const {
  // Example: "yes" becomes YES and reads true; an empty or unknown word returns the default.
  const QString text = ReadString(path).trimmed().toUpper();
  if (TrueWords().contains(text)) return true;
  if (FalseWords().contains(text)) return false;
  return defaultValue;
}

QStringList TSettingsFile::ReadStringList(const QString& path) const {
  QStringList items;
  QString section = path;
  while (section.startsWith(QLatin1Char('\\'))) section.remove(0, 1);
  const Section* s = FindSection(section);
  // A count the section cannot hold (a damaged or hand-edited file) reads
  // only as many items as it has keys besides the count.
  const size_t keys = s ? s->values.size() - (s->Find(QStringLiteral("Count")) ? 1 : 0) : 0;
  const int present = int(std::min<size_t>(keys, INT_MAX));
  // A negative or missing count gives zero items.
  const int count = std::min(ReadInteger(path + QStringLiteral("\\Count"), 0), present);
  for (int i = 0; i < count; ++i) items << ReadString(path + QStringLiteral("\\Item") + QString::number(i));
  return items;
}

void TSettingsFile::WriteString(const QString& path, const QString& value) {
  const auto [section, key] = SplitPath(path);
  // A line break would end the value early when the file is read back.
  QString clean = value;
  clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  // The edit runs inside Change, after the reload, so it lands on the file's current contents
  // rather than on the copy read earlier.
  Change([&, section = section, key = key] { SetValue(section, key, clean); });
}

void TSettingsFile::WriteInteger(const QString& path, int value) { WriteString(path, QString::number(value)); }

void TSettingsFile::WriteBool(const QString& path, bool value) {
  WriteString(path, value ? TrueWords().first() : FalseWords().first());
}

void TSettingsFile::WriteStringList(const QString& path, const QStringList& items) {
  QString name = path;
  while (name.startsWith(QLatin1Char('\\'))) name.remove(0, 1);
  Change([&] {
    Section& section = SectionNamed(name);
    // Clearing first drops ItemN keys left by a longer earlier list, and any other keys the
    // section held.
    section.Clear();
    section.Set(QStringLiteral("Count"), QString::number(items.size()));
    for (int i = 0; i < items.size(); ++i) section.Set(QStringLiteral("Item") + QString::number(i), items[i]);
  });
}

void TSettingsFile::DeleteValue(const QString& path) {
  const auto [section, key] = SplitPath(path);
  Change([&, section = section, key = key] {
    Section* s = FindSection(section);
    // An absent key changes nothing in memory, yet Change still rewrites the file.
    if (!s || !s->Find(key)) return;
    // Rebuilding through Set keeps the order and renumbers keyIndex, whose positions would point
    // past removed entries otherwise.
    std::vector<std::pair<QString, QString>> kept;
    for (auto& value : s->values)
      if (value.first.compare(key, Qt::CaseInsensitive) != 0) kept.push_back(std::move(value));
    s->Clear();
    for (auto& [k, v] : kept) s->Set(k, v);
  });
}

void TSettingsFile::EraseSection(const QString& section) {
  Change([&] {
    // Every section whose name matches regardless of case is removed.
    std::erase_if(sections_, [&](const Section& s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
    ReindexSections();
  });
}

QStringList TSettingsFile::SectionNames() const {
  QStringList names;
  for (const Section& s : sections_) names << s.name;
  return names;
}

void TSettingsFile::Load() {
  // A reload replaces everything in memory; a missing file leaves the store empty.
  sections_.clear();
  sectionIndex_.clear();
  QFile file(fileName_);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QString text = QString::fromUtf8(file.readAll());
  Section* current = nullptr;
  // Both LF and CRLF endings read alike: lines split on \n, then a trailing \r is cut.
  for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))) continue;
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
      // A repeated header, in any case, reopens the first section of that name through
      // SectionNamed.
      current = &SectionNamed(trimmed.sliced(1, trimmed.size() - 2).toString());
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Lines before any header, lines without '=' and lines starting with '=' are dropped.
    if (!current || eq <= 0) continue;  // garbage lines are skipped
    const QString key = line.left(eq).trimmed().toString();
    if (key.isEmpty() || current->Find(key)) continue;  // the first value of a key counts
    // The value is everything after the first '=', untrimmed, so spaces and further '=' signs are
    // kept.
    current->Set(key, line.mid(eq + 1).toString());
  }
}

void TSettingsFile::Change(const std::function<void()>& apply) {
  // The folder must exist before the lock file can be created in it.
  QDir().mkpath(QFileInfo(fileName_).absolutePath());
  QLockFile lock(fileName_ + QStringLiteral(".lock"));
  // Without the lock (another writer hangs, or the folder is not writable)
  // the change still goes ahead: losing it would be worse.
  lock.tryLock(2000);
  // Reloading after the lock is taken is what merges in changes other writers made.
  Load();
  apply();
  WriteThrough();
}

void TSettingsFile::Flush() const {
  QDir().mkpath(QFileInfo(fileName_).absolutePath());
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves the old file whole.
  QSaveFile file(fileName_);
  if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error(file.errorString().toStdString());
  QByteArray out;
  for (const Section& s : sections_) {
    out += '[' + s.name.toUtf8() + "]\n";
    for (const auto& [k, v] : s.values) out += k.toUtf8() + '=' + v.toUtf8() + '\n';
    // A blank line after each section; Load skips blank lines, so the file reads back the same.
    out += '\n';
  }
  file.write(out);
  if (!file.commit()) throw std::runtime_error(file.errorString().toStdString());
}

void TSettingsFile::WriteThrough() {
  try {
    Flush();
    lastError_.clear();
  } catch (const std::exception& e) {
    // The edit stays in memory until the next write, whose reload from disk replaces it.
    lastError_ = QString::fromStdString(e.what());
  }
}

// The file name is appended to SettingsFolderPath() without adding a separator.
QString DefaultSettingsFileName() { return SettingsFolderPath() + QStringLiteral("tallyvane.ini"); }
