/*
 * Plain value records for suspected duplicates, built around two shared enumerations. DoublonMatch
 * is the common unit: both the detection result and the warning hold a list of it, while Facture
 * carries at most one DoublonSuspect. Each record pairs a fromJson with a toJson and starts from
 * unknown, zero or empty defaults.
 */
#pragma once

// The duplicate suspicion of a purchase: the summary it carries, the candidate pieces the
// detection answers, the warning a supplier payment carries and the answer to a dismissal.

#include "core/models/value_record.h"
#include "core/utils/json.h"
#include "core/utils/precise_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::achats {

enum class AchatDoublonScore { certain, probable, possible, unknown };
enum class AchatDoublonCibleType { achat, einvoice, unknown };

QString wire(AchatDoublonScore value);
QString wire(AchatDoublonCibleType value);
AchatDoublonScore achatDoublonScoreFromWire(QStringView text);
AchatDoublonCibleType achatDoublonCibleTypeFromWire(QStringView text);
QString toString(AchatDoublonScore value);
QString toString(AchatDoublonCibleType value);

struct DoublonSuspect {
    AchatDoublonScore score = AchatDoublonScore::unknown;
    qint64 nbMatches = 0;
    QString motif;
    // Tells which kind of piece cibleId identifies, so the two are read together. The summary
    // names one target only, whatever nbMatches says.
    AchatDoublonCibleType cibleKind = AchatDoublonCibleType::unknown;
    QString cibleId;
    TAVIK_VALUE_RECORD(DoublonSuspect, score, nbMatches, motif, cibleKind, cibleId)

    static DoublonSuspect fromJson(JsonView json);
    Json toJson() const;
};

struct DoublonMatch {
    AchatDoublonCibleType kind = AchatDoublonCibleType::unknown;
    QString id;
    AchatDoublonScore score = AchatDoublonScore::unknown;
    QString motif;
    // From here on, none means the candidate gave no value, which stays distinct from an empty
    // text or an amount of 0.
    std::optional<QString> numeroFacture;
    std::optional<PreciseDateTime> dateFacture;
    // A double here, whereas Facture::montantTtc is a decimal text: comparing the two needs a
    // parse first.
    std::optional<double> montantTtc;
    std::optional<QString> fournisseurNom;
    std::optional<QString> statut;
    TAVIK_VALUE_RECORD(DoublonMatch, kind, id, score, motif, numeroFacture, dateFacture, montantTtc,
                       fournisseurNom, statut)

    static DoublonMatch fromJson(JsonView json);
    Json toJson() const;
};

struct DetectDoublonResult {
    QList<DoublonMatch> matches;
    TAVIK_VALUE_RECORD(DetectDoublonResult, matches)

    static DetectDoublonResult fromJson(JsonView json);
    Json toJson() const;
};

struct DoublonWarning {
    QList<DoublonMatch> matches;
    QString message;
    TAVIK_VALUE_RECORD(DoublonWarning, matches, message)

    static DoublonWarning fromJson(JsonView json);
    Json toJson() const;
};

struct DoublonDismissResult {
    QString achatId;
    // Same enumeration as DoublonMatch::kind, and cibleId pairs with it as DoublonMatch::id does
    // there.
    AchatDoublonCibleType cibleType = AchatDoublonCibleType::unknown;
    QString cibleId;
    bool dejaEcarte = false;
    TAVIK_VALUE_RECORD(DoublonDismissResult, achatId, cibleType, cibleId, dejaEcarte)

    static DoublonDismissResult fromJson(JsonView json);
    Json toJson() const;
};

}  // namespace tavik::achats
