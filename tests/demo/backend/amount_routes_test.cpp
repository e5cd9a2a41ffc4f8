// Every amount of every route is read by the one amount reader from the route table's
// declaration, before the handler: each declared amount of each route against what is no amount
// (not a number, infinite, beyond any sum, negative, three decimals, nothing where nothing means
// nothing, above its cap or what is due), refused with nothing written or numbered; and no area
// reads an amount from a body another way.

#include <gtest/gtest.h>

#include "areas/amount_checks.h"
#include "backend/demo_backend.h"
#include "backend/route_rules.h"
#include "e2e/demo_http.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <vector>

using namespace Qt::StringLiterals;
using tavik::demo::AmountRule;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace amount_routes_test {

// Everything the store holds, as one digest: a refused call leaves it as it was.
QByteArray storeDigest(DemoBackend& backend) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& collection : backend.store().collections()) {
        hash.addData(collection.toUtf8());
        for (const QJsonObject& row : backend.store().rows(collection)) {
            hash.addData(QJsonDocument(row).toJson(QJsonDocument::Compact));
        }
    }
    return hash.result();
}

struct Bad {
    const char* what;
    QJsonValue value;
};

// What no amount is, whatever its bounds.
const std::vector<Bad> kNoAmount{
    {"not a number", u"nan"_s},
    {"infinite", u"inf"_s},
    {"minus infinity", u"-inf"_s},
    {"1e308 as a text", u"1e308"_s},
    {"1e308", 1e308},
    {"a billion", 1e9},
    {"negative", -0.01},
    {"a thousandth", 0.001},
    {"1e-9", 1e-9},
    {"three decimals", 12.345},
    {"three decimals as a text", u"10.005"_s},
    {"a word", u"douze"_s},
};

// A row of `collection` with something due on it, by the rule's own reading of what is due.
std::optional<QJsonObject> rowWithSomethingDue(DemoBackend& backend, const AmountRule& rule) {
    for (const QJsonObject& row : backend.store().rows(rule.dueCollection)) {
        const std::optional<qint64> due = rule.dueOf(backend.store(), row);
        if (row.value("id_resto"_L1).toString() == u"resto-bistrot-halles" && due && *due > 100) {
            return row;
        }
    }
    return std::nullopt;
}

TEST(DemoAmountRoutes, EveryDeclaredAmountIsAnAmountWithinItsBoundsOrRefusedBeforeTheHandler) {
    DemoBackend backend(DemoOptions{});
    DemoHttp camille(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    // The publisher's books, by its super-administrator.
    DemoHttp sophie(backend, u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    const QByteArray before = storeDigest(backend);
    QSet<QString> declared;
    for (const DemoBackend::RouteEntry& route : backend.routeTable()) {
        if (route.rule.amounts.isEmpty()) {
            continue;
        }
        declared.insert(QString::fromLatin1(route.method) + u' ' + route.pattern);
        for (const AmountRule& rule : route.rule.amounts) {
            std::vector<Bad> bad = kNoAmount;
            const bool rate = rule.kind == AmountRule::Kind::Percent;
            if (rule.least > 0) {
                bad.push_back({"nothing, where nothing means nothing", 0.0});
            }
            const qint64 most = rule.most > 0 ? rule.most : rate ? 10'000 : tavik::demo::area::kLargestCents;
            bad.push_back({"a cent above the cap", double(most + 1) / 100.0});
            QString rowId = u"inconnu"_s;
            if (rule.dueOf) {
                const std::optional<QJsonObject> row = rowWithSomethingDue(backend, rule);
                ASSERT_TRUE(row) << rule.dueCollection.toStdString();
                rowId = row->value("id"_L1).toString();
                bad.push_back(
                    {"a cent above what is due", double(*rule.dueOf(backend.store(), *row) + 1) / 100.0});
            }
            for (const Bad& b : bad) {
                QJsonObject body{{rule.key, b.value}};
                for (const AmountRule& other : route.rule.amounts) {
                    if (other.key != rule.key && other.required) {
                        body.insert(other.key, 0.01);
                    }
                }
                if (!rule.dueKey.isEmpty()) {
                    body.insert(rule.dueKey, rowId);
                }
                QString path = route.pattern;
                path.replace(u"{}"_s, rule.dueKey.isEmpty() ? rowId : u"inconnu"_s);
                DemoHttp& caller = route.rule.rows == tavik::demo::Rows::Publisher ? sophie : camille;
                const auto [status, answer] = caller.request(route.method, path, {}, body);
                // A form's handler answers the refusal beside its own errors, once it found the
                // row the path names.
                if (rule.joined && status == 404 && route.pattern.contains(u"{}"_s)) {
                    continue;
                }
                EXPECT_EQ(status, 422)
                    << route.method.toStdString() << " " << path.toStdString() << " "
                    << rule.key.toStdString() << ": " << b.what << " answered " << answer.toStdString();
            }
        }
    }
    EXPECT_EQ(storeDigest(backend), before) << "a refused amount wrote or numbered something";
    for (const QString& line : tavik::demo::routesWithDeclaredAmounts()) {
        EXPECT_TRUE(declared.contains(line)) << "an amount declared for no route: " << line.toStdString();
    }
}

// The folder of the demo's areas, from the test program's folder (the build folder sits in the
// clone).
QDir areasFolder() {
    QDir dir(QCoreApplication::applicationDirPath());
    for (int up = 0; up < 5; ++up) {
        if (dir.exists(u"demo/areas/demo_areas.cpp"_s)) {
            return QDir(dir.filePath(u"demo/areas"_s));
        }
        dir.cdUp();
    }
    return {};
}

// A handler takes an amount from the reader (DemoCall::amount, or the body the call gives, which
// holds the reader's amounts): an area that reads a sum of money from a body as a number by
// itself reads one the table does not declare, which no bound holds.
TEST(DemoAmountRoutes, NoAreaReadsAnAmountFromABodyButThroughTheReader) {
    DemoBackend backend(DemoOptions{});
    QSet<QString> declared;
    for (const DemoBackend::RouteEntry& route : backend.routeTable()) {
        for (const AmountRule& rule : route.rule.amounts) {
            declared.insert(rule.key);
        }
    }
    const QDir areas = areasFolder();
    ASSERT_TRUE(areas.exists(u"demo_areas.cpp"_s)) << "the demo's sources beside the build folder";
    // A body's key read as a number: body.value("k").toDouble(), text(body, "k").toDouble(), and
    // the key taken by the reader.
    static const QRegularExpression rawRead(
        uR"re((?:body|corps|c\.body\(\)|call\.body\(\))\.value\(\s*(?:QStringLiteral\()?u?"([a-z_]+)"(?:_s|_L1)?\)?\s*\)\s*\.(?:toDouble|toInt|toInteger)\(|[A-Za-z]*Text\(\s*body\s*,\s*"([a-z_]+)"\s*\)\s*\.toDouble\(|(?:centimes|centsOf)\(\s*(?:body|corps|p|v)\.value\(\s*(?:QStringLiteral\()?u?"([a-z_]+)")re"_s);
    static const QRegularExpression takenFromReader(
        uR"re(\.amount\(\s*(?:QStringLiteral\()?u?"([a-z_]+)")re"_s);
    static const QRegularExpression money(
        uR"re(^(montant.*|prix.*|fond.*|comptage.*|pourboire.*|.*_ttc|.*_ht|amount.*|.*_eur|encours.*|acompte.*|tip|taux)$)re"_s);
    QStringList raw;
    QStringList undeclared;
    for (const QString& name : areas.entryList({u"*.cpp"_s}, QDir::Files)) {
        QFile file(areas.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = rawRead.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString key = match.captured(1) + match.captured(2) + match.captured(3);
            if (money.match(key).hasMatch() && !declared.contains(key)) {
                raw.append(name + u": "_s + key);
            }
        }
        for (auto it = takenFromReader.globalMatch(text); it.hasNext();) {
            const QString key = it.next().captured(1);
            if (!declared.contains(key)) {
                undeclared.append(name + u": "_s + key);
            }
        }
    }
    EXPECT_TRUE(raw.isEmpty()) << "amounts read from a body outside the reader: "
                               << raw.join(u", "_s).toStdString();
    EXPECT_TRUE(undeclared.isEmpty())
        << "amounts taken from the reader that no route declares: " << undeclared.join(u", "_s).toStdString();
}

}  // namespace amount_routes_test
