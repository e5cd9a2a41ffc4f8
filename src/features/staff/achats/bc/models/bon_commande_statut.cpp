/*
 * Maps order statuses to and from their wire texts through one table, which also supplies the list
 * of accepted texts in error messages. The record text form comes from a separate switch, so a new
 * status must be added to both.
 */
#include "features/staff/achats/bc/models/bon_commande_statut.h"

#include "core/utils/json_reader.h"

#include <QStringList>

#include <stdexcept>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

constexpr WireName<BonCommandeStatut> kStatutWire[] = {
    {BonCommandeStatut::brouillon, "BROUILLON"},
    {BonCommandeStatut::envoyee, "ENVOYEE"},
    {BonCommandeStatut::recuePartiellement, "RECUE_PARTIELLEMENT"},
    {BonCommandeStatut::recue, "RECUE"},
    {BonCommandeStatut::annulee, "ANNULEE"},
};

// Joins the texts in table order, passing each length explicitly so that no terminating zero is
// needed.
QString supportedWires() {
    QStringList all;
    for (const auto& w : kStatutWire) {
        all.append(QString::fromLatin1(w.wire.data(), static_cast<qsizetype>(w.wire.size())));
    }
    return all.join(u", "_s);
}

}  // namespace

QString bonCommandeStatutWire(BonCommandeStatut statut) {
    return enumWireText(kStatutWire, statut);
}

BonCommandeStatut bonCommandeStatutFromJson(JsonView value) {
    if (value.isAbsent()) {
        const QString message =
            u"BonCommandeStatut: a value must be provided. Supported values: "_s + supportedWires();
        throw std::invalid_argument(message.toStdString());
    }
    // A value that is not a string is turned into text only so the error message can quote it.
    const QString wire = value.isString() ? value.toString() : QString::fromUtf8(value.toBytes());
    // Matching text is not enough: the JSON value must itself be a string.
    if (const auto statut = enumFromWire(kStatutWire, QStringView(wire)); statut && value.isString()) {
        return *statut;
    }
    const QString message =
        u"BonCommandeStatut: unknown value \""_s + wire + u"\". Supported values: "_s + supportedWires();
    throw std::invalid_argument(message.toStdString());
}

QString toString(BonCommandeStatut statut) {
    switch (statut) {
        case BonCommandeStatut::brouillon:
            return u"BonCommandeStatut.brouillon"_s;
        case BonCommandeStatut::envoyee:
            return u"BonCommandeStatut.envoyee"_s;
        case BonCommandeStatut::recuePartiellement:
            return u"BonCommandeStatut.recuePartiellement"_s;
        case BonCommandeStatut::recue:
            return u"BonCommandeStatut.recue"_s;
        case BonCommandeStatut::annulee:
            return u"BonCommandeStatut.annulee"_s;
    }
    // Reached only by a value outside the five enumerators, such as a cast integer 9, and gives an
    // empty string.
    return {};
}

}  // namespace tavik::achats
