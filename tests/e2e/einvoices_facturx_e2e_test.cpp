// The restaurant's electronic invoices as the e-invoicing reform carries them: each one a Factur-X
// PDF, a PDF/A-3 that embeds its data as "factur-x.xml", a Cross Industry Invoice (EN 16931) that
// says what its record says. Those its suppliers sent (the inbox's PDF and the stored document)
// and those it issues to its professional customers (the document each transmission sent, whose
// SHA-256 the transmission reports).

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

const QString kRsm = u"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100"_s;
const QString kRam = u"urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100"_s;

qint64 centsOf(const QString& decimal) {
    return qRound64(decimal.toDouble() * 100.0);
}

qint64 centsOf(const QJsonValue& v) {
    return qRound64(v.toDouble() * 100.0);
}

// The stream of the PDF object that holds `marker` in its dictionary.
QByteArray streamHolding(const QByteArray& pdf, const QByteArray& marker) {
    const qsizetype at = pdf.indexOf(marker);
    if (at < 0) {
        return {};
    }
    const QRegularExpression length(u"/Length\\s+(\\d+)"_s);
    const qsizetype start = pdf.indexOf("stream\n", at) + 7;
    const qsizetype n = length.match(QString::fromLatin1(pdf.mid(at, start - at))).captured(1).toLongLong();
    return pdf.mid(start, n);
}

// What the embedded invoice says, by the path of each element under the root (its repeated
// elements' values in document order), and the order of the root's and the transaction's children.
struct Cii {
    QString error;
    QStringList rootChildren;
    QStringList settlementChildren;
    QMultiHash<QString, QString> values;
    QString valueOf(const QString& path) const { return values.value(path); }
    QStringList all(const QString& path) const {
        QStringList out = values.values(path);
        std::reverse(out.begin(), out.end());
        return out;
    }
};

Cii readCii(const QByteArray& xml) {
    Cii out;
    QXmlStreamReader r(xml);
    QStringList path;
    bool rootSeen = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (!rootSeen) {
                rootSeen = true;
                if (r.namespaceUri() != kRsm || r.name() != u"CrossIndustryInvoice"_s) {
                    out.error = u"root "_s + r.qualifiedName().toString();
                }
            } else if (path.size() == 1) {
                out.rootChildren << r.name().toString();
            } else if (path.size() == 3 && path.last() == u"ApplicableHeaderTradeSettlement"_s) {
                out.settlementChildren << r.name().toString();
            }
            if (path.size() >= 1 && r.namespaceUri() != kRam && r.namespaceUri() != kRsm &&
                !r.namespaceUri().contains(u"DataType"_s)) {
                out.error = u"element in no CII namespace: "_s + r.qualifiedName().toString();
            }
            QString step = r.name().toString();
            if (const QStringView scheme = r.attributes().value(u"schemeID"_s); !scheme.isEmpty()) {
                step += u'@' + scheme.toString();
            }
            path << step;
        } else if (r.isEndElement()) {
            path.removeLast();
        } else if (r.isCharacters() && !r.isWhitespace()) {
            out.values.insert(path.mid(1).join(u'/'), r.text().toString());
        }
    }
    if (r.hasError()) {
        out.error = r.errorString();
    }
    return out;
}

// The PDF is a Factur-X one: it opens, its catalogue relates its embedded "factur-x.xml" to it as
// its data, its metadata say PDF/A-3 and the Factur-X profile; the embedded XML is returned.
QByteArray facturxXmlOf(const QByteArray& pdf, const QString& conformance) {
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    EXPECT_EQ(document.status(), QPdfDocument::Status::Ready);
    EXPECT_GE(document.pageCount(), 1);
    EXPECT_TRUE(pdf.contains("/AFRelationship /Data")) << "the XML is the invoice's data";
    EXPECT_TRUE(pdf.contains("/EmbeddedFiles << /Names [(factur-x.xml)")) << "named in the catalogue";
    EXPECT_TRUE(pdf.contains("/AF [")) << "an associated file of the document";
    const QByteArray metadata = streamHolding(pdf, "/Type /Metadata\n/Subtype /XML\n/Length");
    EXPECT_TRUE(metadata.contains("pdfaid:part=\"3\"") || metadata.contains("<pdfaid:part>3</pdfaid:part>"));
    EXPECT_FALSE(metadata.contains("pdfaid:part=\"1\""));
    EXPECT_TRUE(metadata.contains("<fx:DocumentFileName>factur-x.xml</fx:DocumentFileName>"));
    EXPECT_TRUE(metadata.contains(
        QByteArray("<fx:ConformanceLevel>" + conformance.toUtf8() + "</fx:ConformanceLevel>")))
        << conformance.toStdString();
    const QByteArray xml = streamHolding(pdf, "/Type /EmbeddedFile");
    EXPECT_FALSE(xml.isEmpty());
    return xml;
}

// The invoice's figures and its parties, as its record gives them.
struct Expected {
    QString number;
    QString typeCode;
    QString sellerSiren;
    QString buyerSiren;
    qint64 ht = 0;
    qint64 tva = 0;
    qint64 ttc = 0;
    QString conformance = QStringLiteral("EN 16931");
};

void expectSays(const Cii& cii, const Expected& e) {
    SCOPED_TRACE(e.number.toStdString());
    ASSERT_TRUE(cii.error.isEmpty()) << cii.error.toStdString();
    EXPECT_EQ(cii.rootChildren, (QStringList{u"ExchangedDocumentContext"_s, u"ExchangedDocument"_s,
                                             u"SupplyChainTradeTransaction"_s}));
    EXPECT_EQ(cii.valueOf(u"ExchangedDocument/ID"_s), e.number);
    EXPECT_EQ(cii.valueOf(u"ExchangedDocument/TypeCode"_s), e.typeCode);
    EXPECT_TRUE(QRegularExpression(u"^\\d{8}$"_s)
                    .match(cii.valueOf(u"ExchangedDocument/IssueDateTime/DateTimeString"_s))
                    .hasMatch());
    const QString agreement = u"SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/"_s;
    EXPECT_EQ(cii.valueOf(agreement + u"SellerTradeParty/SpecifiedLegalOrganization/ID@0002"_s),
              e.sellerSiren);
    EXPECT_EQ(cii.valueOf(agreement + u"BuyerTradeParty/SpecifiedLegalOrganization/ID@0002"_s), e.buyerSiren);
    // A French seller invoicing VAT names its VAT number.
    EXPECT_TRUE(
        cii.valueOf(agreement + u"SellerTradeParty/SpecifiedTaxRegistration/ID@VA"_s).startsWith(u"FR"_s));
    const QString settlement = u"SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/"_s;
    const QString sums = settlement + u"SpecifiedTradeSettlementHeaderMonetarySummation/"_s;
    EXPECT_EQ(centsOf(cii.valueOf(sums + u"TaxBasisTotalAmount"_s)), e.ht);
    EXPECT_EQ(centsOf(cii.valueOf(sums + u"TaxTotalAmount"_s)), e.tva);
    EXPECT_EQ(centsOf(cii.valueOf(sums + u"GrandTotalAmount"_s)), e.ttc);
    // The settlement's parts in the schema's order: the currency first, the sums after the taxes.
    ASSERT_FALSE(cii.settlementChildren.isEmpty());
    EXPECT_EQ(cii.settlementChildren.first(), u"InvoiceCurrencyCode"_s);
    const qsizetype sumsAt =
        cii.settlementChildren.indexOf(u"SpecifiedTradeSettlementHeaderMonetarySummation"_s);
    EXPECT_GT(sumsAt, cii.settlementChildren.lastIndexOf(u"ApplicableTradeTax"_s));
    const QStringList lineIds = cii.all(
        u"SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/AssociatedDocumentLineDocument/LineID"_s);
    if (e.conformance == u"MINIMUM"_s) {
        EXPECT_TRUE(lineIds.isEmpty());
        EXPECT_TRUE(cii.all(settlement + u"ApplicableTradeTax/BasisAmount"_s).isEmpty());
        return;
    }
    // Its VAT breakdown adds up to its totals; its lines, where its profile carries them, to its base.
    qint64 bases = 0;
    qint64 taxes = 0;
    for (const QString& v : cii.all(settlement + u"ApplicableTradeTax/BasisAmount"_s)) {
        bases += centsOf(v);
    }
    for (const QString& v : cii.all(settlement + u"ApplicableTradeTax/CalculatedAmount"_s)) {
        taxes += centsOf(v);
    }
    EXPECT_EQ(bases, e.ht);
    EXPECT_EQ(taxes, e.tva);
    if (e.conformance == u"BASIC WL"_s) {
        EXPECT_TRUE(lineIds.isEmpty());
        return;
    }
    qint64 lines = 0;
    const QStringList amounts = cii.all(
        u"SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/SpecifiedLineTradeSettlement/"
        "SpecifiedTradeSettlementLineMonetarySummation/LineTotalAmount"_s);
    EXPECT_FALSE(amounts.isEmpty());
    for (const QString& v : amounts) {
        lines += centsOf(v);
    }
    EXPECT_EQ(lines, centsOf(cii.valueOf(sums + u"LineTotalAmount"_s)));
    EXPECT_EQ(lines, e.ht);
}

QString conformanceOf(const QString& profile) {
    const QString p = QString(profile).remove(u' ').toUpper();
    return p == u"MINIMUM"_s   ? u"MINIMUM"_s
           : p == u"BASICWL"_s ? u"BASIC WL"_s
           : p == u"BASIC"_s   ? u"BASIC"_s
                               : u"EN 16931"_s;
}

TEST(EInvoicesFacturxE2e, EveryReceivedEInvoicesPdfEmbedsTheInvoiceItsSupplierSent) {
    demo::DemoBackend backend(demo::DemoOptions{});
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    // One of each profile and kind the seed holds: the files differ by them only.
    QSet<QString> kinds;
    for (const QJsonObject& row :
         backend.store().where(u"einvoice_inbox"_s, u"id_resto"_s, u"resto-bistrot-halles"_s)) {
        const QString kind = row.value("profile"_L1).toString() + u'/' + row.value("type_code"_L1).toString();
        if (!row.value("has_pdf"_L1).toBool() || kinds.contains(kind)) {
            continue;
        }
        kinds.insert(kind);
        const QString profile = row.value("profile"_L1).toString();
        const QByteArray pdf =
            owner.bytes(u"/einvoice-inbox/inbox/"_s + row.value("id"_L1).toString() + u"/pdf"_s);
        const Cii cii = readCii(facturxXmlOf(pdf, conformanceOf(profile)));
        expectSays(
            cii,
            Expected{row.value("numero_facture"_L1).toString(), row.value("type_code"_L1).toString(),
                     row.value("fournisseur_siren"_L1).toString(), row.value("acheteur_siren"_L1).toString(),
                     centsOf(row.value("montant_ht"_L1)), centsOf(row.value("montant_tva"_L1)),
                     centsOf(row.value("montant_ttc"_L1)), conformanceOf(profile)});
    }
    EXPECT_EQ(kinds.size(), 8) << "four profiles, invoices and credit notes";

    // The PDF kept with the purchase is the same invoice, its size the file's.
    const QJsonObject stored = owner.object(u"/documents-stock/doc-e-01/download"_s);
    const QByteArray file = QByteArray::fromBase64(stored.value("file_base64"_L1).toString().toLatin1());
    EXPECT_EQ(stored.value("taille_octets"_L1).toInteger(), file.size());
    const Cii fx90311 = readCii(facturxXmlOf(file, u"EN 16931"_s));
    EXPECT_EQ(fx90311.valueOf(u"ExchangedDocument/ID"_s), u"FX-90311"_s);
}

TEST(EInvoicesFacturxE2e, EachTransmittedInvoiceIsTheFacturxItsTransmissionFingerprints) {
    demo::DemoBackend backend(demo::DemoOptions{});
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const demo::DemoStore& store = backend.store();
    // An issued invoice never transmitted, sent now.
    QString sent;
    for (const QJsonObject& f : store.where(u"factures_b2b"_s, u"id_resto"_s, u"resto-bistrot-halles"_s)) {
        if (f.value("statut"_L1).toString() == u"EMISE"_s &&
            store.where(u"einvoice_emissions"_s, u"id_facture_b2b"_s, f.value("id"_L1)).isEmpty()) {
            sent = f.value("id"_L1).toString();
            break;
        }
    }
    ASSERT_FALSE(sent.isEmpty());
    const auto [status, body] = owner.post(u"/einvoice-emission/factures-b2b/"_s + sent + u"/emit"_s, {});
    ASSERT_EQ(status, 201) << body.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(body).object().value("sha256"_L1).toString().size(), 64);

    // The seed's transmissions, as the list of e-invoices sent reads them.
    EXPECT_EQ(owner.get(u"/einvoice-emission/by-resto/resto-bistrot-halles"_s).first, 200);
    const QString halles = store.find(u"restos"_s, u"resto-bistrot-halles"_s)->value("siren"_L1).toString();
    int read = 0;
    for (const QJsonObject& emission :
         store.where(u"einvoice_emissions"_s, u"id_resto"_s, u"resto-bistrot-halles"_s)) {
        SCOPED_TRACE(emission.value("numero_facture"_L1).toString().toStdString());
        const auto document = store.find(u"einvoice_emission_documents"_s,
                                         emission.value("archived_document_id"_L1).toString());
        ASSERT_TRUE(document.has_value()) << "each transmission keeps what it sent";
        const QByteArray pdf =
            QByteArray::fromBase64(document->value("contenu_base64"_L1).toString().toLatin1());
        EXPECT_EQ(emission.value("sha256"_L1).toString(),
                  QString::fromLatin1(QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex()));
        const auto facture = store.find(u"factures_b2b"_s, emission.value("id_facture_b2b"_L1).toString());
        ASSERT_TRUE(facture.has_value());
        const auto client = store.find(u"clients_pro"_s, facture->value("id_client_pro"_L1).toString());
        ASSERT_TRUE(client.has_value());
        const Cii cii = readCii(facturxXmlOf(pdf, u"EN 16931"_s));
        expectSays(
            cii,
            Expected{facture->value("numero_facture"_L1).toString(), u"380"_s, halles,
                     client->value("siren"_L1).toString(), centsOf(facture->value("montant_ht"_L1)),
                     centsOf(facture->value("montant_tva"_L1)), centsOf(facture->value("montant_ttc"_L1))});
        // A business buyer is named by its SIREN and its VAT number, and the invoice states its
        // late-payment penalties, the 40 € recovery indemnity and that its VAT is due on it.
        const QString buyer =
            u"SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/BuyerTradeParty/"_s;
        EXPECT_FALSE(client->value("siren"_L1).toString().isEmpty());
        EXPECT_EQ(cii.valueOf(buyer + u"SpecifiedTaxRegistration/ID@VA"_s),
                  client->value("numero_tva_intracommunautaire"_L1).toString());
        EXPECT_TRUE(cii.valueOf(buyer + u"SpecifiedTaxRegistration/ID@VA"_s).startsWith(u"FR"_s));
        const QString conditions = cii.valueOf(
            u"SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/SpecifiedTradePaymentTerms/Description"_s);
        for (const QString& mention : {u"pénalités"_s, u"indemnité forfaitaire"_s, u"40 €"_s, u"débits"_s}) {
            EXPECT_TRUE(conditions.contains(mention))
                << mention.toStdString() << " " << conditions.toStdString();
        }
        ++read;
    }
    EXPECT_GE(read, 11) << "the seed's ten and the one sent";
}

}  // namespace
}  // namespace tavik::e2e
