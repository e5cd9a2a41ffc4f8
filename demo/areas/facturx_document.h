#pragma once

// Electronic invoices as the French e-invoicing reform carries them: a Factur-X PDF, that is a
// readable PDF/A-3 invoice with its structured data (UN/CEFACT Cross Industry Invoice, EN 16931)
// embedded as "factur-x.xml".

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace tavik::demo::facturx {

inline const QString kXmlName = QStringLiteral("factur-x.xml");

struct Party {
    QString name;
    QString siren;
    QString siret;
    QString vatNumber;
    QString street;
    QString postcode;
    QString city;
    QString country = QStringLiteral("FR");
};

// "12 rue Montorgueil, 75001 Paris" as street, postcode and city.
void setAddress(Party& party, const QString& address);

struct Line {
    QString label;
    double quantity = 1;
    double unitPrice = 0;  // before VAT
    double vatRate = 0;
    double amount = 0;  // before VAT
};

struct Tax {
    double rate = 0;
    double base = 0;
    double amount = 0;
};

struct Invoice {
    QString number;
    QString typeCode = QStringLiteral("380");  // 380 an invoice, 381 a credit note
    QDate issued;
    QDate due;
    QString currency = QStringLiteral("EUR");
    QString profile = QStringLiteral("EN16931");
    Party seller;
    Party buyer;
    QList<Line> lines;
    QList<Tax> taxes;  // by rate; made from the lines when empty
    double totalBeforeTax = 0;
    double totalTax = 0;
    double totalWithTax = 0;
    double prepaid = 0;
    QString payeeIban;
    QString precedingNumber;  // the invoice a credit note corrects
    QDate precedingIssued;
    QString note;
    // The terms of payment a business invoice states (its late-payment penalties, the recovery
    // indemnity, the VAT option), written on the page and in the data.
    QString paymentTerms;
};

// The invoice as Cross Industry Invoice XML, its elements in the order of the CII schema.
QByteArray crossIndustryInvoice(const Invoice& invoice);

// The invoice as a Factur-X PDF: its readable pages, then its XML embedded as the invoice's
// data (PDF/A-3 associated file), declared in the document's metadata.
QByteArray pdf(const Invoice& invoice, const QDateTime& at);

// The Factur-X profile's guideline identifier ("urn:cen.eu:en16931:2017" for EN 16931).
QString guidelineOf(const QString& profile);

}  // namespace tavik::demo::facturx
