/*
 * Builds facturx::Invoice values from the demo store's JSON rows and has facturx::pdf make the
 * document. receivedPdf starts from an inbox row and adds the supplier's record; issuedPdf starts
 * from an invoice or credit note of the restaurant and adds the client and, for a credit note, the
 * invoice it refers to. Both describe the restaurant through restaurantParty, as buyer in one case
 * and seller in the other. Records that can't be found leave their fields empty instead of
 * stopping the document.
 */
#include "areas/facturx_rows.h"

#include "areas/achats_rows.h"
#include "areas/clients_pro_rows.h"
#include "areas/facturx_document.h"

#include <QJsonArray>
#include <QMap>

#include <cmath>

namespace tavik::demo::facturx_rows {

using namespace Qt::StringLiterals;

namespace {

// Goes unchanged onto the page and into the payment terms of the XML. Only issuedPdf sets it, and
// not for credit notes.
const QString kConditionsDeReglementB2B =
    u"Pas d'escompte pour paiement anticipé. En cas de retard de paiement, pénalités au taux d'intérêt "
    "de la Banque centrale européenne majoré de 10 points, et indemnité forfaitaire pour frais de "
    "recouvrement de 40 € (articles L441-10 et D441-5 du code de commerce). TVA acquittée d'après les "
    "débits."_s;

// A missing key gives an empty string, and so does a value that isn't a string: a number stored
// under the key reads as absent.
QString textOf(const QJsonObject& row, const char* key) {
    return row.value(QLatin1String(key)).toString();
}

double cents(double value) {
    return std::round(value * 100.0) / 100.0;
}

QDate dayOf(const QJsonValue& iso) {
    const QString text = iso.toString();
    const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    // A full timestamp is brought to local time before its day is taken: 2024-03-31T22:30:00Z is 1
    // April at UTC+2. Text that doesn't parse as one falls back on its first ten characters, and
    // an empty value gives an invalid date.
    return at.isValid() ? at.toLocalTime().date() : QDate::fromString(text.left(10), Qt::ISODate);
}

}  // namespace

QByteArray receivedPdf(DemoBackend& backend, const QJsonObject& inboxRow) {
    const QJsonObject detail = achats_rows::einvoiceDetail(backend, inboxRow);
    facturx::Invoice invoice;
    invoice.number = textOf(inboxRow, "numero_facture");
    invoice.typeCode = textOf(inboxRow, "type_code").isEmpty() ? u"380"_s : textOf(inboxRow, "type_code");
    // Replaces the default even when the row has no profile; the empty name then resolves to EN
    // 16931 in profileOf.
    invoice.profile = textOf(inboxRow, "profile");
    invoice.currency = textOf(inboxRow, "devise").isEmpty() ? u"EUR"_s : textOf(inboxRow, "devise");
    invoice.issued = QDate::fromString(textOf(detail, "date_facture"), Qt::ISODate);
    invoice.due = QDate::fromString(textOf(detail, "date_echeance"), Qt::ISODate);
    invoice.seller.name = textOf(inboxRow, "fournisseur_nom");
    invoice.seller.siren = textOf(inboxRow, "fournisseur_siren");
    invoice.seller.siret = textOf(inboxRow, "fournisseur_siret");
    // The supplier's record is the only source of the VAT number, address and IBAN here. Without
    // it the seller keeps its name, SIREN and SIRET from the row.
    if (const auto supplier = backend.store().find(u"fournisseurs"_s, textOf(inboxRow, "fournisseur_id"))) {
        invoice.seller.vatNumber = textOf(*supplier, "tva_intra_communautaire");
        facturx::setAddress(invoice.seller, textOf(*supplier, "adresse"));
        // A row that doesn't say whether the invoice showed an IBAN counts as showing one; only an
        // explicit false keeps the IBAN out.
        if (inboxRow.value("fournisseur_iban_present"_L1).toBool(true)) {
            invoice.payeeIban = textOf(*supplier, "iban");
        }
    }
    invoice.buyer = restaurantParty(backend, textOf(inboxRow, "id_resto"));
    QMap<qint64, facturx::Tax> byRate;
    for (const QJsonValue& v : inboxRow.value("lignes"_L1).toArray()) {
        const QJsonObject l = v.toObject();
        const facturx::Line line{textOf(l, "libelle"), l.value("quantite"_L1).toDouble(1),
                                 l.value("prix_unitaire_ht"_L1).toDouble(), l.value("taux_tva"_L1).toDouble(),
                                 l.value("montant_ht"_L1).toDouble()};
        invoice.lines.append(line);
        // Grouped by rate in hundredths of a percent, 5.5 giving 550, so that equal rates meet
        // despite floating-point noise.
        facturx::Tax& tax = byRate[std::llround(line.vatRate * 100)];
        tax.rate = line.vatRate;
        tax.base = cents(tax.base + line.amount);
    }
    invoice.totalBeforeTax = inboxRow.value("montant_ht"_L1).toDouble();
    invoice.totalTax = inboxRow.value("montant_tva"_L1).toDouble();
    invoice.totalWithTax = inboxRow.value("montant_ttc"_L1).toDouble();
    // The one-decimal rate comes from the ratio: 5.50 of VAT on 100.00 gives 55, then 5.5. A base
    // of zero or less gives rate 0, which avoids the division. The key 0 has no meaning, as only
    // the values are read afterwards.
    if (byRate.isEmpty()) {
        // Totals only: one rate, the one its amounts give.
        const double rate = invoice.totalBeforeTax > 0
                                ? std::round(invoice.totalTax / invoice.totalBeforeTax * 1000.0) / 10.0
                                : 0.0;
        byRate.insert(0, facturx::Tax{rate, invoice.totalBeforeTax, invoice.totalTax});
    } else {
        // Each rate's VAT its base × rate; the supplier's own rounding of the total, if any, on
        // the last rate, so that the breakdown adds up to the VAT it invoices.
        double sum = 0;
        for (auto it = byRate.begin(); it != byRate.end(); ++it) {
            it->amount = std::round(it->base * it->rate) / 100.0;
            sum += it->amount;
        }
        // The last entry is the highest rate, the map being in key order. With 10.10 at 10 and
        // 20.20 at 20, the taxes are 1.01 and 4.04; if the supplier invoiced 5.06, the second
        // becomes 4.05. The map isn't empty in this branch, so the step back from its end is
        // valid.
        std::prev(byRate.end())->amount = cents(std::prev(byRate.end())->amount + invoice.totalTax - sum);
    }
    // Filled in here so that taxesOf returns these figures and doesn't work them out again from
    // the lines, which would lose the adjustment.
    invoice.taxes = byRate.values();
    // The time is fixed at nine, local time, on the day of issue, so the attachment's date depends
    // on the invoice and not on when the PDF is asked for.
    return facturx::pdf(invoice, QDateTime(invoice.issued, QTime(9, 0)));
}

std::optional<QJsonObject> inboxRowOfDocument(DemoBackend& backend, const QString& documentId) {
    const QList<QJsonObject> rows =
        backend.store().where(u"einvoice_inbox"_s, u"pdf_document_id"_s, documentId);
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    // When several inbox rows point to the same document, the first the store returns is taken.
    return rows.first();
}

facturx::Party restaurantParty(DemoBackend& backend, const QString& restoId) {
    facturx::Party p;
    // An unknown restaurant gives an empty object, hence a party with empty fields and the default
    // country.
    const QJsonObject resto = backend.store().find(u"restos"_s, restoId).value_or(QJsonObject{});
    p.name = textOf(resto, "nom");
    p.siren = textOf(resto, "siren");
    p.siret = textOf(resto, "siret");
    p.vatNumber = textOf(resto, "tva_intra");
    facturx::setAddress(p, textOf(resto, "adresse"));
    return p;
}

QByteArray issuedPdf(DemoBackend& backend, const QJsonObject& facture) {
    clients_pro_rows::prepareReceivableRows(backend);
    const bool credit = textOf(facture, "type") == u"AVOIR"_s;
    facturx::Invoice invoice;
    invoice.number = textOf(facture, "numero_facture");
    invoice.typeCode = credit ? u"381"_s : u"380"_s;
    invoice.issued = dayOf(facture.value("date_emission"_L1));
    invoice.due = dayOf(facture.value("date_echeance"_L1));
    invoice.seller = restaurantParty(backend, textOf(facture, "id_resto"));
    if (!credit) {
        invoice.payeeIban = textOf(
            backend.store().find(u"restos"_s, textOf(facture, "id_resto")).value_or(QJsonObject{}), "iban");
        // What a business invoice states: the late-payment penalties and the recovery indemnity,
        // and that the VAT of its meals is due on the invoice (the books take it on its date).
        invoice.paymentTerms = kConditionsDeReglementB2B;
    }
    // Held apart because a credit note may lack its client; the invoice it refers to then supplies
    // one. This has to be settled before the client is looked up.
    QString clientId = textOf(facture, "id_client_pro");
    if (credit) {
        if (const auto origin = backend.store().find(clients_pro_rows::kFacturesB2B,
                                                     textOf(facture, "id_facture_referencee"))) {
            invoice.precedingNumber = textOf(*origin, "numero_facture");
            invoice.precedingIssued = dayOf(origin->value("date_emission"_L1));
            if (clientId.isEmpty()) {
                clientId = textOf(*origin, "id_client_pro");
            }
        }
        invoice.note = textOf(facture, "motif_avoir");
    }
    const QJsonObject client =
        backend.store().find(clients_pro_rows::kClients, clientId).value_or(QJsonObject{});
    invoice.buyer.name = textOf(client, "raison_sociale");
    invoice.buyer.siren = textOf(client, "siren");
    invoice.buyer.siret = textOf(client, "siret");
    invoice.buyer.vatNumber = textOf(client, "numero_tva_intracommunautaire");
    // The first billing line decides for the whole address. Street, postcode, city and country
    // then come from the same set, so two addresses are never mixed.
    const bool billing = !textOf(client, "facturation_adresse_ligne1").isEmpty();
    invoice.buyer.street = textOf(client, billing ? "facturation_adresse_ligne1" : "adresse_ligne1");
    invoice.buyer.postcode = textOf(client, billing ? "facturation_code_postal" : "code_postal");
    invoice.buyer.city = textOf(client, billing ? "facturation_ville" : "ville");
    // An empty country leaves the FR that Party starts with.
    if (const QString country = textOf(client, billing ? "facturation_pays" : "pays"); !country.isEmpty()) {
        invoice.buyer.country = country;
    }
    for (const QJsonValue& v : facture.value("tva_summary"_L1).toArray()) {
        const QJsonObject t = v.toObject();
        invoice.taxes.append(facturx::Tax{t.value("taux"_L1).toDouble(), t.value("base_ht"_L1).toDouble(),
                                          t.value("montant_tva"_L1).toDouble()});
    }
    // Usable for the lines only when the invoice has exactly one rate. With several, 0 means
    // undecided and each line finds its own below.
    const double rate = invoice.taxes.size() == 1 ? invoice.taxes.first().rate : 0.0;
    for (const QJsonValue& v : facture.value("lignes_snapshot"_L1).toArray()) {
        const QJsonObject l = v.toObject();
        const double ht = l.value("montant_ht"_L1).toDouble();
        // Used only for the derived rate: 5.00 of VAT on 50.00 gives 100, then 10.0. A rate
        // present on the line wins even when it is 0, and an amount of zero or less takes the
        // invoice's rate, which avoids dividing by it.
        const double vat = l.value("montant_tva"_L1).toDouble();
        // Its rate, else the invoice's only one, else the one its amounts give.
        const double lineRate = l.contains("taux_tva"_L1) ? l.value("taux_tva"_L1).toDouble()
                                : rate > 0 || ht <= 0     ? rate
                                                          : std::round(vat / ht * 1000.0) / 10.0;
        QString label = textOf(l, "libelle");
        if (!textOf(l, "consommateur_pro_nom").isEmpty()) {
            label += u" — "_s + textOf(l, "consommateur_pro_nom");
        }
        // A sale charged at the till keeps its split by rate: one invoice line per rate, as a line
        // of the e-invoice carries one rate only.
        const QJsonArray split = l.value("tva_par_taux"_L1).toArray();
        // Either this line or the loop adds something, never both. Quantity is 1, so the unit
        // price equals the amount. A 30.00 sale split into 20.00 at 10 and 10.00 at 20 gives two
        // lines with the same label.
        if (split.isEmpty()) {
            invoice.lines.append(facturx::Line{label, 1, ht, lineRate, ht});
        }
        for (const QJsonValue& part : split) {
            const double base = part[u"total_ht"_s].toDouble();
            invoice.lines.append(facturx::Line{label, 1, base, part[u"taux"_s].toDouble(), base});
        }
    }
    invoice.totalBeforeTax = facture.value("montant_ht"_L1).toDouble();
    invoice.totalTax = facture.value("montant_tva"_L1).toDouble();
    invoice.totalWithTax = facture.value("montant_ttc"_L1).toDouble();
    // The profile stays at its default here, EN 16931, which lists lines, so an invoice without
    // them gets lines made from its breakdown. Their label is the credit note's reason, or the
    // number for an invoice.
    if (invoice.lines.isEmpty()) {
        // A credit note of an amount: one line per rate it gives back.
        for (const facturx::Tax& tax : invoice.taxes) {
            invoice.lines.append(facturx::Line{credit ? textOf(facture, "motif_avoir") : invoice.number, 1,
                                               tax.base, tax.rate, tax.base});
        }
    }
    return facturx::pdf(invoice, QDateTime(invoice.issued, QTime(9, 0)));
}

}  // namespace tavik::demo::facturx_rows
