// The Russian translation against its sources: every text translated and finished, and every
// format keeping its conversions, so that a translated text can never take other arguments
// than the English one.
#include "core/Format.h"
#include "res/StringTable.h"
#include "translation/InterfaceLanguage.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = true;
};

std::vector<Message> ReadTs(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<Message> messages;
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            messages.push_back(Message{context, {}, {}, true});
        } else if (xml.name() == QLatin1String("source") && !messages.empty()) {
            messages.back().source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation") && !messages.empty()) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            messages.back().finished = type.isEmpty();
            messages.back().translation =
                xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// printf's conversions in order ("%%" among them), and Qt's %1..%99 as a sorted list.
QStringList Conversions(const QString& text) {
    static const QRegularExpression printf(QStringLiteral(
        "%(%|[-+ #0]*(\\d+|\\*)?(\\.(\\d+|\\*))?(hh|h|ll|l|L|z|j|t)?[diouxXfFeEgGaAcsp])"));
    QStringList found;
    for (auto it = printf.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    return found;
}

QStringList Placeholders(const QString& text) {
    static const QRegularExpression arg(QStringLiteral("%L?[1-9][0-9]?"));
    QStringList found;
    for (auto it = arg.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    found.sort();
    return found;
}

bool IsPrintfFormat(const Message& m) {
    // The string table's texts go through printf (FormatString) whenever they hold a
    // conversion; the others are shown as they stand.
    const QStringList c = Conversions(m.source);
    return std::any_of(c.begin(), c.end(), [](const QString& s) { return s != "%%"; });
}

TEST(RussianTranslation, EveryTextIsTranslatedAndFinishedAndKeepsItsConversions) {
    const std::vector<Message> messages = ReadTs(QStringLiteral(TARVIK_RU_TS));
    ASSERT_GT(messages.size(), 150u);
    int formats = 0;
    for (const Message& m : messages) {
        const std::string where = (m.context + QStringLiteral(": ") + m.source).toStdString();
        EXPECT_TRUE(m.finished) << where;
        EXPECT_FALSE(m.translation.trimmed().isEmpty()) << where;
        EXPECT_EQ(Placeholders(m.translation), Placeholders(m.source)) << where;
        if (IsPrintfFormat(m)) {
            ++formats;
            EXPECT_EQ(Conversions(m.translation), Conversions(m.source)) << where;
            // A lone % that is no conversion would take an argument of its own.
            QString rest = m.translation;
            for (const QString& c : Conversions(m.translation))
                rest.replace(c, QString());
            EXPECT_FALSE(rest.contains(QLatin1Char('%'))) << where;
        }
        // An accelerator stays one, on a letter of the translation.
        if (m.source.contains(QRegularExpression(QStringLiteral("&[^ &]")))) {
            EXPECT_TRUE(m.translation.contains(QRegularExpression(QStringLiteral("&[^ &]"))))
                << where;
        }
    }
    EXPECT_GE(formats, 30);
}

TEST(RussianTranslation, TheBuiltFileGivesTheStringTableInRussianAndEnglishComesBack) {
    std::string problem;
    ASSERT_TRUE(LoadInterfaceLanguage("ru", &problem)) << problem;
    EXPECT_EQ(LoadString(IDS_UNIT_METRES_PER_SECOND), "\u043c/\u0441");
    EXPECT_EQ(FormatString(IDS_MEAN, 5, 150.25), "\u0421\u0440\u0435\u0434\u043d\u044f\u044f "
                                                 "\u0441\u043a\u043e\u0440\u043e\u0441\u0442"
                                                 "\u044c [5]: 150.25 \u043c/\u0441");
    // Files keep their layout in every language.
    EXPECT_EQ(LoadString(IDS_EXPORT_HEAD), "t\tx1\tx2\r\n");
    EXPECT_EQ(SourceString(IDS_TITLE), "Tarvik\u00ae: Bullets speed meter. v.0.95b. (%s)");
    ASSERT_TRUE(LoadInterfaceLanguage("en"));
    EXPECT_EQ(LoadString(IDS_UNIT_METRES_PER_SECOND), "m/s");
}

} // namespace
} // namespace tarvik
