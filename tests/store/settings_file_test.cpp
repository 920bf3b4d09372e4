// The settings file: path rules, value types, lists, write-through.
#include <gtest/gtest.h>

#include <QFile>

#include "store/settings_file.h"
#include "tests/support/test_support.h"

namespace {

// Returns the whole file decoded as UTF-8. If the file cannot be opened, the result is an empty
// string.
QString ReadText(const QString& name) {
  QFile f(name);
  f.open(QIODevice::ReadOnly);
  return QString::fromUtf8(f.readAll());
}

TEST(SettingsFile, PathsSplitAtTheLastBackslash) {
  // The file does not exist, which is enough here because SplitPath works on the path text alone.
  TSettingsFile settings(QStringLiteral("/nonexistent/x.ini"));
  // A path without a backslash goes to section DM with the whole path as its key, and a forward
  // slash does not split it. Otherwise the split is at the last backslash, so "BudgetFile\0" stays
  // one section name. Leading backslashes are dropped from the section, so "\\Backup\Location"
  // gives section Backup.
  struct Case { const char* path; const char* section; const char* key; } cases[] = {
      {"DB", "DM", "DB"},
      {"Import/QIFDateFormat", "DM", "Import/QIFDateFormat"},
      {"DBFiles\\Count", "DBFiles", "Count"},
      {"BudgetFile\\0\\FileName", "BudgetFile\\0", "FileName"},
      {"\\\\Backup\\Location", "Backup", "Location"},
      {"Home\\Work_LastTransaction", "Home", "Work_LastTransaction"},
  };
  for (const auto& c : cases) {
    const auto [section, key] = settings.SplitPath(QString::fromUtf8(c.path));
    EXPECT_EQ(section, QString::fromUtf8(c.section)) << c.path;
    EXPECT_EQ(key, QString::fromUtf8(c.key)) << c.path;
  }
}

TEST(SettingsFile, WritesReachTheDiskAtOnceAndReadBack) {
  ScratchFolder scratch;
  // The folders do not exist yet; the first write has to create them before the file can be read
  // back.
  const QString name = scratch.Path(QStringLiteral("deep/folder/tallyvane.ini"));
  {
    TSettingsFile settings(name);
    settings.WriteString(QStringLiteral("DB"), QStringLiteral("/home/zoë/Dokumente/Mein Budget ✓.tvnf"));
    // The file is read while the settings object is still alive, which proves the write went to
    // disk at once. The non-ASCII characters come back unchanged.
    EXPECT_TRUE(ReadText(name).contains(QStringLiteral("[DM]\nDB=/home/zoë/Dokumente/Mein Budget ✓.tvnf")));
    settings.WriteInteger(QStringLiteral("fmMain\\Chart1_Width"), 250);
    settings.WriteBool(QStringLiteral("Backup\\Enabled"), true);
    settings.WriteStringList(QStringLiteral("grTransactions_sort"), {QStringLiteral("tdate"), QStringLiteral("tid")});
    settings.WriteStringList(QStringLiteral("grSchedule_sort"), {QStringLiteral("a"), QStringLiteral("b")});
    // The list is rewritten with one item where it had two, and later the file must no longer
    // contain the second item, Item1=b.
    settings.WriteStringList(QStringLiteral("grSchedule_sort"), {QStringLiteral("c")});
  }
  TSettingsFile settings(name);
  EXPECT_EQ(settings.ReadString(QStringLiteral("DB")), QStringLiteral("/home/zoë/Dokumente/Mein Budget ✓.tvnf"));
  // The stored 250 wins over the default 178.
  EXPECT_EQ(settings.ReadInteger(QStringLiteral("fmMain\\Chart1_Width"), 178), 250);
  EXPECT_TRUE(settings.ReadBool(QStringLiteral("Backup\\Enabled")));
  EXPECT_EQ(settings.ReadStringList(QStringLiteral("grTransactions_sort")), QStringList({QStringLiteral("tdate"), QStringLiteral("tid")}));
  EXPECT_EQ(settings.ReadStringList(QStringLiteral("grSchedule_sort")), QStringList({QStringLiteral("c")}));
  EXPECT_FALSE(ReadText(name).contains(QStringLiteral("Item1=b")));
  settings.DeleteValue(QStringLiteral("DB"));
  // A new object reads the file again, so this shows that the deletion also reached the disk.
  EXPECT_FALSE(TSettingsFile(name).ValueExists(QStringLiteral("DB")));
}

// Text before any section, an empty key, a line without "=", an unclosed section header and
// invalid UTF-8 bytes must not stop the values after them from being read.
TEST(SettingsFile, GarbageReadsAsDefaults) {
  ScratchFolder scratch;
  const QString name = scratch.Path(QStringLiteral("tallyvane.ini"));
  QFile f(name);
  f.open(QIODevice::WriteOnly);
  f.write("junk before any section\n[DM]\n=no key\nnot a pair\nHideHelpPanel=maybe\nFlag=yes\nOff=n\n"
          "[DBFiles]\nCount=three\n[broken\n\x01\x02\xff\n");
  f.close();
  TSettingsFile settings(name);
  // "three" is not a number, so the default comes back. "maybe" likewise reads as the integer
  // default.
  EXPECT_EQ(settings.ReadInteger(QStringLiteral("DBFiles\\Count"), 0), 0);
  EXPECT_EQ(settings.ReadInteger(QStringLiteral("HideHelpPanel"), 0), 0);
  // ReadBool takes "yes" as true and "n" as false. "maybe" is neither, so it gives the default,
  // true.
  EXPECT_TRUE(settings.ReadBool(QStringLiteral("Flag"), false));
  EXPECT_FALSE(settings.ReadBool(QStringLiteral("Off"), true));
  EXPECT_TRUE(settings.ReadBool(QStringLiteral("HideHelpPanel"), true));
  EXPECT_EQ(settings.ReadString(QStringLiteral("Missing\\Key"), QStringLiteral("d")), QStringLiteral("d"));
}

// A plain file stands where the folder must be, so the write cannot reach the disk.
TEST(SettingsFile, AnUnwritableFolderIsReportedNotThrown) {
  ScratchFolder scratch;
  QFile blocker(scratch.Path(QStringLiteral("file")));
  blocker.open(QIODevice::WriteOnly);
  blocker.close();
  TSettingsFile settings(scratch.Path(QStringLiteral("file/tallyvane.ini")));
  settings.WriteInteger(QStringLiteral("x"), 1);
  // The failure is recorded in LastError instead of being thrown, and the written value can still
  // be read from memory.
  EXPECT_FALSE(settings.LastError().isEmpty());
  EXPECT_EQ(settings.ReadInteger(QStringLiteral("x")), 1);
}

// Two programs with the file open (the window and the command line, say):
// each write keeps what the other wrote since it read the file.
TEST(SettingsFile, WritesMergeWithWhatAnotherWriterStored) {
  ScratchFolder scratch;
  const QString name = scratch.Path(QStringLiteral("tallyvane.ini"));
  TSettingsFile window(name);
  TSettingsFile other(name);  // read before the window's writes
  window.WriteInteger(QStringLiteral("DBFiles\\Count"), 1);
  window.WriteString(QStringLiteral("BudgetFile\\0\\FileName"), QStringLiteral("/new.tvnf"));
  other.WriteInteger(QStringLiteral("fmMain\\HideHelpPanel"), 1);
  other.WriteStringList(QStringLiteral("grSchedule_sort"), {QStringLiteral("tnext")});
  other.DeleteValue(QStringLiteral("DB"));
  window.WriteString(QStringLiteral("DB"), QStringLiteral("/new.tvnf"));

  const TSettingsFile after(name);
  EXPECT_EQ(after.ReadInteger(QStringLiteral("DBFiles\\Count")), 1);
  EXPECT_EQ(after.ReadString(QStringLiteral("BudgetFile\\0\\FileName")), QStringLiteral("/new.tvnf"));
  EXPECT_EQ(after.ReadInteger(QStringLiteral("fmMain\\HideHelpPanel")), 1);
  EXPECT_EQ(after.ReadStringList(QStringLiteral("grSchedule_sort")), QStringList{QStringLiteral("tnext")});
  EXPECT_EQ(after.ReadString(QStringLiteral("DB")), QStringLiteral("/new.tvnf"));
  // A writer sees the other's values once it has written.
  EXPECT_EQ(other.ReadInteger(QStringLiteral("DBFiles\\Count")), 1);
}

// Many sections and many keys read back right (each found through its
// name's hash, letter case not counting, the first of a repeated key
// winning); list counts beyond the entries present read only those.
TEST(SettingsFile, LargeFilesAndAbsurdCountsReadBackRight) {
  ScratchFolder scratch;
  const QString name = scratch.Path(QStringLiteral("tallyvane.ini"));
  QByteArray text = "[DBFiles]\nCount=2147483647\n[grTransactions_sort]\nCount=2147483647\nItem0=tdate\n[Big]\n";
  for (int i = 0; i < 100000; ++i) text += "Key" + QByteArray::number(i) + '=' + QByteArray::number(i) + '\n';
  text += "key5=repeated\n";
  for (int i = 0; i < 20000; ++i) text += "[Section" + QByteArray::number(i) + "]\nValue=" + QByteArray::number(i) + '\n';
  text += "[section7]\nValue=repeated\nOther=added\n";
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
  f.close();

  const TSettingsFile settings(name);
  EXPECT_EQ(settings.ReadInteger(QStringLiteral("Big\\Key99999")), 99999);
  EXPECT_EQ(settings.ReadInteger(QStringLiteral("BIG\\key5")), 5);
  EXPECT_EQ(settings.ReadInteger(QStringLiteral("Section19999\\Value")), 19999);
  EXPECT_EQ(settings.ReadInteger(QStringLiteral("Section7\\Value")), 7);
  EXPECT_EQ(settings.ReadString(QStringLiteral("Section7\\Other")), QStringLiteral("added"));
  EXPECT_EQ(settings.SectionCount(), 20003);
  // Count claims 2147483647 items but only Item0 exists, so the list holds just that one entry.
  EXPECT_EQ(settings.ReadStringList(QStringLiteral("grTransactions_sort")), QStringList({QStringLiteral("tdate")}));
}

}  // namespace
