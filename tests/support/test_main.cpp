// Every test program starts here: a private home, settings and documents
// folder, a fixed region and time zone, and the offscreen platform.
#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#ifdef TALLYVANE_GUI_TEST
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

// Every variable is set before the application object exists, so Qt reads them at startup. The
// temporary home lives until main returns and is removed after all tests. The runtime folder is
// limited to owner-only access (0700), which Qt expects of XDG_RUNTIME_DIR.
int main(int argc, char** argv) {
  QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tallyvane-test-XXXXXX"));
  const QByteArray homePath = QFile::encodeName(home.path());
  qputenv("HOME", homePath);
  qputenv("XDG_CONFIG_HOME", homePath + "/config");
  qputenv("XDG_DATA_HOME", homePath + "/data");
  qputenv("XDG_CACHE_HOME", homePath + "/cache");
  qputenv("XDG_RUNTIME_DIR", homePath + "/runtime");
  qputenv("XDG_DOCUMENTS_DIR", homePath + "/Documents");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("TZ", "UTC");
  qputenv("LC_ALL", "en_US.UTF-8");
  QDir(home.path()).mkpath(QStringLiteral("Documents"));
  QDir(home.path()).mkpath(QStringLiteral("runtime"));
  QFile::setPermissions(home.path() + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

  // Created before InitGoogleTest. The application removes the Qt options it recognises from argc
  // and argv first, so Google Test parses only what remains.
  TestApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
