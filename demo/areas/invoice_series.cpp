/*
 * Computes the next number of a restaurant's yearly series and renumbers the seeded documents,
 * both from one table of sources per kind. No counter is kept: the highest number found in the
 * stored rows is the only state, so a document must be stored before the next number of its series
 * is asked for. The first source of a kind is renumbered from its documents' dates, and any
 * further source holds copies that take the number given there.
 */
#include "areas/invoice_series.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace tavik::demo::invoice_series {

namespace {

using namespace Qt::StringLiterals;

// Where the documents of a series are kept: each collection, the key of its restaurant and of its
// number, and which of its rows are of the series.
struct Source {
    QString collection;
    // These views do not own their characters, so they must point at literals or other text that
    // outlives the Source.
    QLatin1StringView resto;
    QLatin1StringView numero;
    bool (*retenue)(const QJsonObject&);
};

bool toutes(const QJsonObject&) {
    return true;
}

// A row without a type counts as an invoice, since only AVOIR is set apart.
bool facture(const QJsonObject& row) {
    return row.value("type"_L1).toString() != u"AVOIR";
}

bool avoir(const QJsonObject& row) {
    return row.value("type"_L1).toString() == u"AVOIR";
}

QString prefixe(Serie serie) {
    switch (serie) {
        case Serie::FactureClient:
            return u"FAC"_s;
        case Serie::AvoirClient:
            return u"AV"_s;
        case Serie::FactureDeVente:
            return u"FV"_s;
    }
    return {};
}

// The order matters: numeroterLaGraine numbers the first source and treats the rest as copies of
// it.
QList<Source> sources(Serie serie) {
    switch (serie) {
        case Serie::FactureClient:
            return {{u"factures_b2b"_s, "id_resto"_L1, "numero_facture"_L1, &facture}};
        case Serie::AvoirClient:
            // The invoices' list shows an issued credit note too, under the same number.
            return {{u"avoirs_b2b"_s, "id_resto"_L1, "numero_facture"_L1, &toutes},
                    {u"factures_b2b"_s, "id_resto"_L1, "numero_facture"_L1, &avoir}};
        case Serie::FactureDeVente:
            return {{u"factures_vente"_s, "resto_id"_L1, "numero"_L1, &toutes},
                    {u"client_web_invoices"_s, "id_resto"_L1, "numero"_L1, &toutes}};
    }
    return {};
}

// The letters are not checked against a kind, so callers that need one kind test its prefix as
// well.
const QRegularExpression& formeDeSerie() {
    static const QRegularExpression forme(u"^[A-Z]+-(\\d{4})-(\\d+)$"_s);
    return forme;
}

// The day, and so the year of the series, is taken in the machine's local time: one hour ahead of
// UTC, 2025-12-31T23:30:00Z counts as 1 January 2026. A missing or unreadable date gives an
// invalid QDate.
QDate jourDEmission(const QJsonObject& row) {
    const QDateTime at = QDateTime::fromString(row.value("date_emission"_L1).toString(), Qt::ISODateWithMs);
    return at.isValid() ? at.toLocalTime().date() : QDate();
}

}  // namespace

bool estNumeroDeSerie(const QString& numero) {
    return formeDeSerie().match(numero).hasMatch();
}

// Takes the highest rank plus one and fills no gap: after FAC-2026-0007 and FAC-2026-0012 comes
// FAC-2026-0013, and without any match the year starts at 0001.
QString prochainNumero(const DemoStore& store, const QString& restoId, Serie serie, const QDate& jour) {
    const QString debut = u"%1-%2-"_s.arg(prefixe(serie)).arg(jour.year());
    qint64 dernier = 0;
    for (const Source& source : sources(serie)) {
        for (const QJsonObject& row : store.where(source.collection, QString(source.resto), restoId)) {
            const QString numero = row.value(source.numero).toString();
            // The prefix keeps other years and kinds out, and the form ensures that only digits
            // follow it. Ranks are compared as numbers because, as text, 10000 would sort below
            // 9999.
            if (source.retenue(row) && numero.startsWith(debut) && estNumeroDeSerie(numero)) {
                dernier = std::max(dernier, numero.mid(debut.size()).toLongLong());
            }
        }
    }
    return debut + QString::number(dernier + 1).rightJustified(4, u'0');
}

void numeroterLaGraine(DemoStore& store) {
    for (const Serie serie : {Serie::FactureClient, Serie::AvoirClient, Serie::FactureDeVente}) {
        const Source principale = sources(serie).first();
        QList<QJsonObject> emises;
        for (const QJsonObject& row : store.rows(principale.collection)) {
            // Drafts and rows without a readable date are left out and keep the number they have.
            if (principale.retenue(row) && estNumeroDeSerie(row.value(principale.numero).toString()) &&
                jourDEmission(row).isValid()) {
                emises.append(row);
            }
        }
        // Documents of the same day are ordered by their old number, compared as text.
        std::stable_sort(emises.begin(), emises.end(), [&](const QJsonObject& a, const QJsonObject& b) {
            return std::pair(jourDEmission(a), a.value(principale.numero).toString()) <
                   std::pair(jourDEmission(b), b.value(principale.numero).toString());
        });
        // The old number of each restaurant's document, and its new one.
        QHash<std::pair<QString, QString>, QString> nouveaux;
        // A missing key starts at 0 and is incremented before use, so each restaurant's first
        // document of a year gets rank 1.
        QHash<std::pair<QString, int>, int> rang;
        for (QJsonObject row : emises) {
            const QString resto = row.value(principale.resto).toString();
            const QDate jour = jourDEmission(row);
            const QString numero = u"%1-%2-%3"_s.arg(prefixe(serie))
                                       .arg(jour.year())
                                       .arg(++rang[{resto, jour.year()}], 4, 10, QLatin1Char('0'));
            // The restaurant is part of the key because two restaurants may hold the same old
            // number.
            nouveaux.insert({resto, row.value(principale.numero).toString()}, numero);
            row.insert(principale.numero, numero);
            store.replace(principale.collection, row);
        }
        for (const Source& copie : sources(serie).mid(1)) {
            const QList<QJsonObject> rows = store.rows(copie.collection);
            for (QJsonObject row : rows) {
                const auto nouveau = nouveaux.constFind(
                    {row.value(copie.resto).toString(), row.value(copie.numero).toString()});
                // The test on the row keeps ordinary invoices of factures_b2b untouched when
                // credit notes are copied there.
                if (copie.retenue(row) && nouveau != nouveaux.constEnd()) {
                    row.insert(copie.numero, *nouveau);
                    store.replace(copie.collection, row);
                }
            }
        }
    }
    // A flow to the e-invoicing platform carries the number of the invoice it sends.
    const QList<QJsonObject> flux = store.rows(u"einvoice_emissions"_s);
    for (QJsonObject f : flux) {
        // This runs after all series are numbered, so the flow takes the invoice's new number; a
        // flow whose invoice is not found keeps its own.
        if (const auto facture = store.find(u"factures_b2b"_s, f.value("id_facture_b2b"_L1).toString())) {
            f.insert(u"numero_facture"_s, facture->value("numero_facture"_L1));
            store.replace(u"einvoice_emissions"_s, f);
        }
    }
}

}  // namespace tavik::demo::invoice_series
