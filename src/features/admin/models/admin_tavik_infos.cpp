/*
 * Converts the publisher's identity and the version changelog between JSON and values, and derives
 * their text forms and hashes from that JSON. AdminTavikInfos delegates to the two other records,
 * and a changelog entry accepts its date in two forms but writes only one.
 */
#include "features/admin/models/admin_tavik_infos.h"

#include "core/models/record_text.h"
#include "core/utils/date_format.h"
#include "core/utils/json_reader.h"

namespace tavik::admin {

namespace {

// A day alone, or the day of an instant in UTC (as the server writes them).
QDate changelogDate(const JsonReader& r) {
    // Read as plain text first, because two forms are tried in turn: "2025-03-15" is taken by the
    // first test, and a full instant goes on to the second.
    const QString text = r.string("date");
    if (const std::optional<QDate> day = json::parseDay(text.toStdString())) {
        return *day;
    }
    if (const std::optional<QDateTime> instant = json::parseInstant(text)) {
        // The day is taken without converting to local time; with a conversion, 23:30 UTC on 15
        // March would become 16 March on a machine at UTC+1.
        return instant->date();
    }
    // Let the reader refuse it with the key's name.
    return r.date("date");
}

}  // namespace

AdminEditeurInfos AdminEditeurInfos::fromJson(JsonView json) {
    const JsonReader r(json);
    // The identity texts are read with stringOr and the texts of a changelog entry with string, so
    // the two records do not treat their keys alike.
    return {
        .raisonSociale = r.stringOr("raison_sociale"),
        .siren = r.stringOr("siren"),
        .adresse = r.stringOr("adresse"),
        .hebergeur = r.stringOr("hebergeur"),
    };
}

Json AdminEditeurInfos::toJson() const {
    return Json::object({
        {"raison_sociale", raisonSociale},
        {"siren", siren},
        {"adresse", adresse},
        {"hebergeur", hebergeur},
    });
}

QString AdminEditeurInfos::toString() const {
    return recordText(u"AdminEditeurInfos", toJson());
}

AdminEditeurInfos AdminEditeurInfos::trimmed() const {
    // Only the ends are trimmed: the inner spaces of a SIREN written as "123 456 789" stay.
    return {raisonSociale.trimmed(), siren.trimmed(), adresse.trimmed(), hebergeur.trimmed()};
}

AdminChangelogEntry AdminChangelogEntry::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .date = changelogDate(r),
        .version = r.string("version"),
        .titre = r.string("titre"),
        .description = r.string("description"),
    };
}

Json AdminChangelogEntry::toJson() const {
    // The date goes out as a day key even when it was read from an instant.
    return Json::object({
        {"date", formatDateKey(date)},
        {"version", version},
        {"titre", titre},
        {"description", description},
    });
}

QString AdminChangelogEntry::toString() const {
    return recordText(u"AdminChangelogEntry", toJson());
}

AdminTavikInfos AdminTavikInfos::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .editeur = r.record("editeur", AdminEditeurInfos::fromJson),
        .changelog = r.listOrEmpty("changelog", AdminChangelogEntry::fromJson),
    };
}

Json AdminTavikInfos::toJson() const {
    return Json::object({{"editeur", editeur}, {"changelog", changelog}});
}

QString AdminTavikInfos::toString() const {
    return recordText(u"AdminTavikInfos", toJson());
}

size_t qHash(const AdminEditeurInfos& value, size_t seed) {
    // Hashing the JSON form keeps the hash in step with equality: equal values write equal JSON.
    // The record's name is passed along with it, as in the two hashes below.
    return recordHash(u"AdminEditeurInfos", value.toJson(), seed);
}

size_t qHash(const AdminChangelogEntry& value, size_t seed) {
    return recordHash(u"AdminChangelogEntry", value.toJson(), seed);
}

size_t qHash(const AdminTavikInfos& value, size_t seed) {
    return recordHash(u"AdminTavikInfos", value.toJson(), seed);
}

}  // namespace tavik::admin
