#include "store/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

#include "base/utils.h"

TSettingsFile::TSettingsFile(QString fileName, QString defaultSection)
    : fileName_(std::move(fileName)), defaultSection_(std::move(defaultSection)) {
  Load();
}

const QStringList& TSettingsFile::TrueWords() {
  static const QStringList words{QStringLiteral("TRUE"), QStringLiteral("YES"), QStringLiteral("Y")};
  return words;
}

const QStringList& TSettingsFile::FalseWords() {
  static const QStringList words{QStringLiteral("FALSE"), QStringLiteral("NO"), QStringLiteral("N")};
  return words;
}

std::pair<QString, QString> TSettingsFile::SplitPath(const QString& path) const {
  QString p = path;
  while (p.startsWith(QLatin1Char('\\'))) p.remove(0, 1);
  const int cut = p.lastIndexOf(QLatin1Char('\\'));
  if (cut < 0) return {defaultSection_, p};
  return {p.left(cut), p.mid(cut + 1)};
}

TSettingsFile::Section* TSettingsFile::FindSection(const QString& name) {
  for (Section& s : sections_)
    if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
  return nullptr;
}

const TSettingsFile::Section* TSettingsFile::FindSection(const QString& name) const {
  return const_cast<TSettingsFile*>(this)->FindSection(name);
}

const QString* TSettingsFile::FindValue(const QString& section, const QString& key) const {
  const Section* s = FindSection(section);
  if (!s) return nullptr;
  for (const auto& [k, v] : s->values)
    if (k.compare(key, Qt::CaseInsensitive) == 0) return &v;
  return nullptr;
}

void TSettingsFile::SetValue(const QString& section, const QString& key, const QString& value) {
  Section* s = FindSection(section);
  if (!s) {
    sections_.push_back({section, {}});
    s = &sections_.back();
  }
  for (auto& [k, v] : s->values) {
    if (k.compare(key, Qt::CaseInsensitive) == 0) {
      v = value;
      return;
    }
  }
  s->values.emplace_back(key, value);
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
  const int value = ReadString(path).trimmed().toInt(&ok);
  return ok ? value : defaultValue;
}

bool TSettingsFile::ReadBool(const QString& path, bool defaultValue) const {
  const QString text = ReadString(path).trimmed().toUpper();
  if (TrueWords().contains(text)) return true;
  if (FalseWords().contains(text)) return false;
  return defaultValue;
}

QStringList TSettingsFile::ReadStringList(const QString& path) const {
  QStringList items;
  const int count = ReadInteger(path + QStringLiteral("\\Count"), 0);
  for (int i = 0; i < count; ++i) items << ReadString(path + QStringLiteral("\\Item") + QString::number(i));
  return items;
}

void TSettingsFile::WriteString(const QString& path, const QString& value) {
  const auto [section, key] = SplitPath(path);
  // A line break would end the value early when the file is read back.
  QString clean = value;
  clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  SetValue(section, key, clean);
  WriteThrough();
}

void TSettingsFile::WriteInteger(const QString& path, int value) { WriteString(path, QString::number(value)); }

void TSettingsFile::WriteBool(const QString& path, bool value) {
  WriteString(path, value ? TrueWords().first() : FalseWords().first());
}

void TSettingsFile::WriteStringList(const QString& path, const QStringList& items) {
  QString section = path;
  while (section.startsWith(QLatin1Char('\\'))) section.remove(0, 1);
  if (Section* s = FindSection(section)) s->values.clear();
  SetValue(section, QStringLiteral("Count"), QString::number(items.size()));
  for (int i = 0; i < items.size(); ++i) SetValue(section, QStringLiteral("Item") + QString::number(i), items[i]);
  WriteThrough();
}

void TSettingsFile::DeleteValue(const QString& path) {
  const auto [section, key] = SplitPath(path);
  if (Section* s = FindSection(section)) {
    std::erase_if(s->values, [&](const auto& kv) { return kv.first.compare(key, Qt::CaseInsensitive) == 0; });
    WriteThrough();
  }
}

void TSettingsFile::EraseSection(const QString& section) {
  std::erase_if(sections_, [&](const Section& s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
  WriteThrough();
}

QStringList TSettingsFile::SectionNames() const {
  QStringList names;
  for (const Section& s : sections_) names << s.name;
  return names;
}

void TSettingsFile::Load() {
  sections_.clear();
  QFile file(fileName_);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QString text = QString::fromUtf8(file.readAll());
  Section* current = nullptr;
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))) continue;
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
      const QString name = trimmed.mid(1, trimmed.size() - 2);
      current = FindSection(name);
      if (!current) {
        sections_.push_back({name, {}});
        current = &sections_.back();
      }
      continue;
    }
    const int eq = line.indexOf(QLatin1Char('='));
    if (!current || eq <= 0) continue;  // garbage lines are skipped
    const QString key = line.left(eq).trimmed();
    if (key.isEmpty()) continue;
    bool found = false;
    for (auto& [k, v] : current->values)
      if (k.compare(key, Qt::CaseInsensitive) == 0) found = true;
    if (!found) current->values.emplace_back(key, line.mid(eq + 1));
  }
}

void TSettingsFile::Flush() const {
  QDir().mkpath(QFileInfo(fileName_).absolutePath());
  QSaveFile file(fileName_);
  if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error(file.errorString().toStdString());
  QByteArray out;
  for (const Section& s : sections_) {
    out += '[' + s.name.toUtf8() + "]\n";
    for (const auto& [k, v] : s.values) out += k.toUtf8() + '=' + v.toUtf8() + '\n';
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
    lastError_ = QString::fromStdString(e.what());
  }
}

QString DefaultSettingsFileName() { return SettingsFolderPath() + QStringLiteral("tallyvane.ini"); }
