// The one-pass pattern matcher against the plain rule it replaces: the first
// pattern, in list order, that QString::contains finds in the text.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "import/pattern_matcher.h"

namespace {

int FirstContainedPlainly(const QStringList& patterns, const QString& text) {
  for (int i = 0; i < patterns.size(); ++i)
    if (!patterns[i].isEmpty() && text.contains(patterns[i])) return i;
  return -1;
}

TEST(PatternMatcher, FindsTheFirstPatternInListOrder) {
  struct Case {
    QStringList patterns;
    QString text;
    int first;
  };
  const QString euro = QStringLiteral("CAF\u00c9 \u20ac");
  const QString emoji = QString::fromUcs4(U"PIZZA \U0001F355");
  const std::vector<Case> cases{
      {{QStringLiteral("ACME MARKET")}, QStringLiteral("POS ACME MARKET 12"), 0},
      {{QStringLiteral("ACME MARKET")}, QStringLiteral("POS ACME MARKE"), -1},
      {{QStringLiteral("ACME")}, QStringLiteral("pos acme"), -1},  // letter case counts
      {{QStringLiteral("MARKET"), QStringLiteral("ACME")}, QStringLiteral("ACME MARKET"), 0},  // list order, not text order
      {{QStringLiteral("SHOP 12"), QStringLiteral("SHOP 1")}, QStringLiteral("SHOP 1 CITY"), 1},
      {{QStringLiteral("SHOP 1"), QStringLiteral("SHOP 12")}, QStringLiteral("SHOP 12 CITY"), 0},
      {{QStringLiteral("ABCD"), QStringLiteral("BC")}, QStringLiteral("XABCX"), 1},  // a pattern inside a failed longer one
      {{QStringLiteral("ABABC"), QStringLiteral("BAB")}, QStringLiteral("ABABABC"), 0},  // restarts after a partial match
      {{QStringLiteral("AAB")}, QStringLiteral("AAAAB"), 0},
      {{QString(), QStringLiteral("X")}, QStringLiteral("ANY"), -1},  // an empty pattern is never found
      {{QStringLiteral("X"), QStringLiteral("X")}, QStringLiteral("X"), 0},
      {{}, QStringLiteral("ANY"), -1},
      {{QStringLiteral("ANY")}, QString(), -1},
      {{QStringLiteral("\u20ac"), QStringLiteral("CAF\u00c9")}, euro, 0},
      {{QString::fromUcs4(U"\U0001F355")}, emoji, 0},
      {{QString::fromUcs4(U"\U0001F354")}, emoji, -1},  // same high surrogate, other character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TPatternMatcher(c.patterns).FirstContained(c.text), c.first) << c.patterns.join(u'|').toStdString() << " in " << c.text.toStdString();
    EXPECT_EQ(FirstContainedPlainly(c.patterns, c.text), c.first);
  }
}

// Short patterns over three letters overlap in every way (prefixes, suffixes,
// repeats), which is where a one-pass matcher goes wrong if it does.
TEST(PatternMatcher, AgreesWithThePlainRuleOnOverlappingPatterns) {
  QRandomGenerator random(17);
  const auto word = [&random](int maxLength) {
    QString text;
    const int length = int(random.bounded(maxLength + 1));
    for (int i = 0; i < length; ++i) text += QChar(u'A' + random.bounded(3));
    return text;
  };
  for (int round = 0; round < 300; ++round) {
    QStringList patterns;
    const int count = int(random.bounded(1, 12));
    for (int i = 0; i < count; ++i) patterns << word(5);
    const TPatternMatcher matcher(patterns);
    for (int t = 0; t < 20; ++t) {
      const QString text = word(14);
      ASSERT_EQ(matcher.FirstContained(text), FirstContainedPlainly(patterns, text))
          << patterns.join(u'|').toStdString() << " in " << text.toStdString();
    }
  }
}

}  // namespace
