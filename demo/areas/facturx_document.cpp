/*
 * Turns an Invoice into Cross Industry Invoice XML and into a readable PDF that carries this XML.
 * pdf builds the French text lines, has area::textPdf write them, then passes the bytes to
 * withEmbeddedXml, which calls crossIndustryInvoice and appends the attachment, new metadata and a
 * replacement catalogue. The profile name, resolved by profileOf, decides which blocks the XML
 * holds and which identifiers the XML and the metadata declare; the page drops nothing on account
 * of it. Both outputs take their VAT breakdown from taxesOf, so they agree on it.
 */
#include "areas/facturx_document.h"

#include "areas/text_pdf.h"

#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace tavik::demo::facturx {

using namespace Qt::StringLiterals;

namespace {

const QString kRsm = u"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100"_s;
const QString kRam = u"urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100"_s;
const QString kUdt = u"urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100"_s;
const QString kQdt = u"urn:un:unece:uncefact:data:standard:QualifiedDataType:100"_s;

// Rounds halves away from zero before formatting: 0.125 becomes 12.5, then 13, then "0.13". The
// decimal mark is a point whatever the locale, as XML amounts need.
QString amount(double value) {
    return QString::number(std::round(value * 100.0) / 100.0, 'f', 2);
}

// A SIREN written "123 456 789" comes out as "123456789". Text without a digit gives an empty
// string, which party takes as an absent SIREN.
QString digitsOf(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c.isDigit()) {
            out.append(c);
        }
    }
    return out;
}

// Works on a copy because QString::remove changes its own string. Only the ordinary space goes;
// tabs and non-breaking spaces stay.
QString compact(const QString& text) {
    return QString(text).remove(u' ');
}

// What a Factur-X profile carries, and how the standard names it.
struct Profile {
    QString key;          // the profile as records write it, without spaces, in capitals
    QString conformance;  // as the metadata declare it
    QString guideline;    // as the XML declares it
    bool lines;           // its lines (the others give their totals only)
    bool breakdown;       // its VAT by rate and the parties' addresses
};

// Spaces and case don't count: "Basic WL" is looked up as "BASICWL". An unknown or empty name gets
// the last entry, so EN16931 must stay at the end of the table: a profile added after it would
// become the fallback. The table is static, so callers may hold on to the reference.
const Profile& profileOf(const QString& name) {
    static const QList<Profile> kProfiles{
        {u"MINIMUM"_s, u"MINIMUM"_s, u"urn:factur-x.eu:1p0:minimum"_s, false, false},
        {u"BASICWL"_s, u"BASIC WL"_s, u"urn:factur-x.eu:1p0:basicwl"_s, false, true},
        {u"BASIC"_s, u"BASIC"_s, u"urn:cen.eu:en16931:2017#compliant#urn:factur-x.eu:1p0:basic"_s, true,
         true},
        {u"EXTENDED"_s, u"EXTENDED"_s, u"urn:cen.eu:en16931:2017#conformant#urn:factur-x.eu:1p0:extended"_s,
         true, true},
        {u"EN16931"_s, u"EN 16931"_s, u"urn:cen.eu:en16931:2017"_s, true, true}};
    const QString key = compact(name).toUpper();
    for (const Profile& p : kProfiles) {
        if (p.key == key) {
            return p;
        }
    }
    return kProfiles.last();
}

// Taxes the caller supplies are returned as they are, with no check against the lines. Only an
// empty list is worked out here, and an invoice without lines then gives an empty breakdown.
QList<Tax> taxesOf(const Invoice& invoice) {
    if (!invoice.taxes.isEmpty()) {
        return invoice.taxes;
    }
    QMap<qint64, Tax> byRate;
    for (const Line& line : invoice.lines) {
        // The key is the rate in hundredths of a percent, 5.5 giving 550, so rates that differ
        // only by floating-point noise share one entry. A new entry starts from zeros, and the
        // map's integer order lists the rates from lowest to highest.
        Tax& tax = byRate[std::llround(line.vatRate * 100)];
        tax.rate = line.vatRate;
        tax.base += line.amount;
    }
    QList<Tax> out;
    for (Tax tax : byRate) {
        // The base is rounded first and the tax is taken from the rounded base, so the two written
        // figures agree with each other.
        tax.base = std::round(tax.base * 100.0) / 100.0;
        // The rate is a percentage, so base × rate is the tax in cents: 123.45 at 5.5 gives
        // 678.975, rounded to 679, then 6.79.
        tax.amount = std::round(tax.base * tax.rate) / 100.0;
        out.append(tax);
    }
    return out;
}

// Format 102 is the date as yyyyMMdd, 5 March 2024 giving 20240305. An invalid date would write an
// empty string, so the optional due date is tested before the call; the issue date is written
// untested and has to be valid.
void date102(QXmlStreamWriter& x, const QString& element, const QDate& day) {
    x.writeStartElement(kRam, element);
    x.writeStartElement(kUdt, u"DateTimeString"_s);
    x.writeAttribute(u"format"_s, u"102"_s);
    x.writeCharacters(day.toString(u"yyyyMMdd"_s));
    x.writeEndElement();
    x.writeEndElement();
}

void text(QXmlStreamWriter& x, const QString& element, const QString& value) {
    x.writeTextElement(kRam, element, value);
}

// Writes the seller or the buyer. The lines flag concerns the address lines here, and
// crossIndustryInvoice passes the profile's breakdown flag for it: MINIMUM gets the country alone,
// the other profiles the postcode, street and city that are filled in. The SIRET isn't written to
// the XML, only on the page.
void party(QXmlStreamWriter& x, const QString& element, const Party& p, bool lines) {
    x.writeStartElement(kRam, element);
    text(x, u"Name"_s, p.name);
    // Tests the digits rather than the raw text, so that a SIREN made of spaces or dashes doesn't
    // leave an empty identifier.
    if (!digitsOf(p.siren).isEmpty()) {
        x.writeStartElement(kRam, u"SpecifiedLegalOrganization"_s);
        x.writeStartElement(kRam, u"ID"_s);
        x.writeAttribute(u"schemeID"_s, u"0002"_s);  // the SIREN's scheme
        x.writeCharacters(digitsOf(p.siren));
        x.writeEndElement();
        x.writeEndElement();
    }
    x.writeStartElement(kRam, u"PostalTradeAddress"_s);
    if (lines && !p.postcode.isEmpty()) {
        text(x, u"PostcodeCode"_s, p.postcode);
    }
    if (lines && !p.street.isEmpty()) {
        text(x, u"LineOne"_s, p.street);
    }
    if (lines && !p.city.isEmpty()) {
        text(x, u"CityName"_s, p.city);
    }
    // Written for every profile, which is why the address element is opened even when no address
    // line follows.
    text(x, u"CountryID"_s, p.country);
    x.writeEndElement();
    if (!p.vatNumber.isEmpty()) {
        x.writeStartElement(kRam, u"SpecifiedTaxRegistration"_s);
        x.writeStartElement(kRam, u"ID"_s);
        x.writeAttribute(u"schemeID"_s, u"VA"_s);
        x.writeCharacters(compact(p.vatNumber));
        x.writeEndElement();
        x.writeEndElement();
    }
    x.writeEndElement();
}

// Writes one line in four blocks: product, agreement (price), delivery (quantity) and settlement
// (VAT and total). Each start element needs its own end before the next block opens, or that block
// would be nested inside the previous one.
void lineItem(QXmlStreamWriter& x, int rank, const Line& line) {
    x.writeStartElement(kRam, u"IncludedSupplyChainTradeLineItem"_s);
    x.writeStartElement(kRam, u"AssociatedDocumentLineDocument"_s);
    text(x, u"LineID"_s, QString::number(rank));
    x.writeEndElement();
    x.writeStartElement(kRam, u"SpecifiedTradeProduct"_s);
    text(x, u"Name"_s, line.label);
    x.writeEndElement();
    x.writeStartElement(kRam, u"SpecifiedLineTradeAgreement"_s);
    x.writeStartElement(kRam, u"NetPriceProductTradePrice"_s);
    // Unit prices and quantities keep four decimals, where amount keeps two: a price of 0.125
    // stays 0.1250 instead of becoming 0.13.
    text(x, u"ChargeAmount"_s, QString::number(line.unitPrice, 'f', 4));
    x.writeEndElement();
    x.writeEndElement();
    x.writeStartElement(kRam, u"SpecifiedLineTradeDelivery"_s);
    x.writeStartElement(kRam, u"BilledQuantity"_s);
    x.writeAttribute(u"unitCode"_s, u"C62"_s);  // one unit
    x.writeCharacters(QString::number(line.quantity, 'f', 4));
    x.writeEndElement();
    x.writeEndElement();
    x.writeStartElement(kRam, u"SpecifiedLineTradeSettlement"_s);
    x.writeStartElement(kRam, u"ApplicableTradeTax"_s);
    text(x, u"TypeCode"_s, u"VAT"_s);
    // The category follows from the rate alone: S (standard) above zero, Z (zero rated) otherwise.
    // The header breakdown applies the same test, so a line and its rate's total get the same
    // category.
    text(x, u"CategoryCode"_s, line.vatRate > 0 ? u"S"_s : u"Z"_s);
    text(x, u"RateApplicablePercent"_s, amount(line.vatRate));
    x.writeEndElement();
    x.writeStartElement(kRam, u"SpecifiedTradeSettlementLineMonetarySummation"_s);
    // The line's amount is taken as given, not worked out again from quantity × unit price.
    text(x, u"LineTotalAmount"_s, amount(line.amount));
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
}

// The Factur-X descriptions the document's metadata add: the extension schema that declares the
// Factur-X properties, and those of the embedded file.
QString facturxDescriptions(const Invoice& invoice) {
    // Both placeholders are filled in a single pass. The fx namespace has to be the same string in
    // the schema declaration and in the description that uses it, and each fx property used below
    // is declared above: PDF/A accepts custom properties only with such a schema.
    return uR"(<rdf:Description rdf:about="" xmlns:pdfaExtension="http://www.aiim.org/pdfa/ns/extension/" xmlns:pdfaSchema="http://www.aiim.org/pdfa/ns/schema#" xmlns:pdfaProperty="http://www.aiim.org/pdfa/ns/property#">
<pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType="Resource">
<pdfaSchema:schema>Factur-X PDFA Extension Schema</pdfaSchema:schema>
<pdfaSchema:namespaceURI>urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#</pdfaSchema:namespaceURI>
<pdfaSchema:prefix>fx</pdfaSchema:prefix>
<pdfaSchema:property><rdf:Seq>
<rdf:li rdf:parseType="Resource"><pdfaProperty:name>DocumentFileName</pdfaProperty:name><pdfaProperty:valueType>Text</pdfaProperty:valueType><pdfaProperty:category>external</pdfaProperty:category><pdfaProperty:description>The name of the embedded XML document</pdfaProperty:description></rdf:li>
<rdf:li rdf:parseType="Resource"><pdfaProperty:name>DocumentType</pdfaProperty:name><pdfaProperty:valueType>Text</pdfaProperty:valueType><pdfaProperty:category>external</pdfaProperty:category><pdfaProperty:description>The type of the hybrid document in capital letters, e.g. INVOICE or ORDER</pdfaProperty:description></rdf:li>
<rdf:li rdf:parseType="Resource"><pdfaProperty:name>Version</pdfaProperty:name><pdfaProperty:valueType>Text</pdfaProperty:valueType><pdfaProperty:category>external</pdfaProperty:category><pdfaProperty:description>The actual version of the standard applying to the embedded XML document</pdfaProperty:description></rdf:li>
<rdf:li rdf:parseType="Resource"><pdfaProperty:name>ConformanceLevel</pdfaProperty:name><pdfaProperty:valueType>Text</pdfaProperty:valueType><pdfaProperty:category>external</pdfaProperty:category><pdfaProperty:description>The conformance level of the embedded XML document</pdfaProperty:description></rdf:li>
</rdf:Seq></pdfaSchema:property>
</rdf:li></rdf:Bag></pdfaExtension:schemas>
</rdf:Description>
<rdf:Description rdf:about="" xmlns:fx="urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#">
<fx:DocumentType>INVOICE</fx:DocumentType>
<fx:DocumentFileName>%1</fx:DocumentFileName>
<fx:Version>1.0</fx:Version>
<fx:ConformanceLevel>%2</fx:ConformanceLevel>
</rdf:Description>
)"_s.arg(kXmlName, profileOf(invoice.profile).conformance);
}

// The document's metadata as the writer made them (they match its information dictionary),
// declared PDF/A-3 with the Factur-X descriptions added.
QByteArray facturxMetadata(const QByteArray& written, const QString& catalog, const Invoice& invoice) {
    // Needs the catalogue while it still holds its /Metadata entry, whose object number leads to
    // the packet. Each search starts where the one before ended and passes -1 on, so one test of
    // the last result covers a failure at any step.
    const QRegularExpression metadataRe(u"/Metadata\\s+(\\d+)\\s+0\\s+R"_s);
    const QString number = metadataRe.match(catalog).captured(1);
    // The leading newline makes the match start at a whole number: without it, looking for object
    // 2 would also find "12 0 obj".
    const qsizetype objectAt =
        number.isEmpty() ? -1 : written.indexOf(QByteArray("\n" + number.toLatin1() + " 0 obj"));
    const qsizetype begin = objectAt < 0 ? -1 : written.indexOf("<?xpacket begin", objectAt);
    const qsizetype end = begin < 0 ? -1 : written.indexOf("<?xpacket end", begin);
    const qsizetype close = end < 0 ? -1 : written.indexOf("?>", end);
    // Reached when the catalogue names no metadata or the packet can't be found as plain text.
    // withEmbeddedXml takes the empty result as a sign to leave the PDF as it was.
    if (close < 0) {
        return {};
    }
    // The + 2 takes in the closing "?>", so the packet is kept whole, from its opening instruction
    // to its final one.
    QString packet = QString::fromUtf8(written.mid(begin, close + 2 - begin));
    // XMP may state the PDF/A part as an attribute or as an element. Both forms are handled, and
    // the one that is absent is left without effect.
    packet.replace(QRegularExpression(u"pdfaid:part=[\"']1[\"']"_s), u"pdfaid:part=\"3\""_s);
    packet.replace(QRegularExpression(u"<pdfaid:part>1</pdfaid:part>"_s), u"<pdfaid:part>3</pdfaid:part>"_s);
    // Goes in just before the closing tag, so that the new descriptions sit beside the writer's
    // own in the same rdf:RDF.
    packet.insert(packet.lastIndexOf(u"</rdf:RDF>"_s), facturxDescriptions(invoice));
    return packet.toUtf8();
}

// A PDF text string: the characters that close or escape it escaped.
QByteArray pdfString(const QByteArray& latin) {
    QByteArray out = latin;
    // The backslash is doubled first. Done last, it would also double those just added before the
    // parentheses: "a(b" must become "(a\(b)".
    out.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
    return '(' + out + ')';
}

// Adds the XML to the PDF as an incremental update: its embedded file and file specification
// (related to the document as its data), new metadata, and the catalogue naming both. The
// document's own objects stay as written.
QByteArray withEmbeddedXml(const QByteArray& written, const Invoice& invoice, const QDateTime& at) {
    // Every early return below gives back the PDF as received, readable but without its XML.
    // Nothing is appended until the trailer, the catalogue and the metadata have all been found,
    // so no half-made update can come out.
    const QByteArray xml = crossIndustryInvoice(invoice);
    // The last trailer and startxref are those of the newest revision when a PDF already holds
    // several. A PDF without both keywords can't be extended this way.
    const qsizetype trailerAt = written.lastIndexOf("trailer");
    const qsizetype startXrefAt = written.lastIndexOf("startxref");
    if (trailerAt < 0 || startXrefAt < 0) {
        return written;
    }
    const QByteArray trailer = written.mid(trailerAt, startXrefAt - trailerAt);
    // Reads the first integer after a key, the object number in the case of a reference: "/Root 5
    // 0 R" gives 5. A missing key gives 0, which the tests below treat as absent.
    const auto number = [&trailer](const char* key) {
        const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+)").arg(QLatin1String(key)));
        return re.match(QString::fromLatin1(trailer)).captured(1).toInt();
    };
    const int size = number("Size");
    const int root = number("Root");
    const int info = number("Info");
    // Captured with its brackets, to be copied whole into the new trailer.
    const QRegularExpression idRe(u"/ID\\s*(\\[[^\\]]*\\])"_s);
    const QString id = idRe.match(QString::fromLatin1(trailer)).captured(1);
    // Skips the nine letters of "startxref" and reads the first line after it:
    // "startxref\n12345\n%%EOF" gives 12345. The new trailer names this offset as /Prev, which is
    // how readers reach the objects left untouched.
    const qint64 previous =
        QString::fromLatin1(written.mid(startXrefAt + 9, 24)).trimmed().section(u'\n', 0, 0).toLongLong();
    const QByteArray rootHead = QByteArray::number(root) + " 0 obj";
    // Searched from the end, so that the latest version of the catalogue is the one copied.
    const qsizetype rootAt = written.lastIndexOf(QByteArray("\n" + rootHead));
    if (size <= 0 || root <= 0 || rootAt < 0) {
        return written;
    }
    const qsizetype dictStart = written.indexOf("<<", rootAt);
    // The last ">>" before endobj closes the catalogue itself; the first one could belong to a
    // dictionary nested in it. Only what lies between the outer marks is kept. Latin-1 maps each
    // byte to one character, so the text goes back to the same bytes later.
    const qsizetype dictEnd = written.lastIndexOf(">>", written.indexOf("endobj", rootAt));
    QString catalog = QString::fromLatin1(written.mid(dictStart + 2, dictEnd - dictStart - 2));
    const QByteArray metadata = facturxMetadata(written, catalog, invoice);
    if (metadata.isEmpty()) {
        return written;
    }
    // Removed only after facturxMetadata has used it. The new reference is added below, and a
    // dictionary must not hold the same key twice.
    catalog.remove(QRegularExpression(u"/Metadata\\s+\\d+\\s+\\d+\\s+R"_s));

    // /Size is one more than the highest object number, so it is the first free one. With a /Size
    // of 12 the new objects are 12, 13 and 14.
    const int fileObject = size;
    const int specObject = size + 1;
    const int metadataObject = size + 2;
    QByteArray out = written;
    if (!out.endsWith('\n')) {
        out.append('\n');
    }
    QList<std::pair<int, qint64>> offsets;
    // Notes the offset before appending. As out begins with the whole original PDF, its size is
    // the absolute position the cross-reference table needs; nothing may be inserted ahead of
    // these objects afterwards.
    const auto object = [&out, &offsets](int n, const QByteArray& body) {
        offsets.append({n, out.size()});
        out += QByteArray::number(n) + " 0 obj\n" + body + "\nendobj\n";
    };
    // The quotes keep D: and Z as literal text. The time is turned to UTC first, as Z states:
    // 09:00 at UTC+1 is written as 080000Z.
    const QByteArray moment = at.toUTC().toString(u"'D:'yyyyMMddHHmmss'Z'"_s).toLatin1();
    // The slash of text/xml is written #2F, since a bare slash would begin another PDF name.
    // /Length counts the XML's bytes alone, without the newlines around it.
    object(fileObject, "<<\n/Type /EmbeddedFile\n/Subtype /text#2Fxml\n/Params << /ModDate (" + moment +
                           ") /Size " + QByteArray::number(xml.size()) + " >>\n/Length " +
                           QByteArray::number(xml.size()) + "\n>>\nstream\n" + xml + "\nendstream");
    const QByteArray name = pdfString(kXmlName.toLatin1());
    object(specObject, "<<\n/Type /Filespec\n/F " + name + "\n/UF " + name + "\n/EF << /F " +
                           QByteArray::number(fileObject) + " 0 R /UF " + QByteArray::number(fileObject) +
                           " 0 R >>\n/Desc (Factur-X)\n/AFRelationship /Data\n>>");
    object(metadataObject, "<<\n/Type /Metadata\n/Subtype /XML\n/Length " +
                               QByteArray::number(metadata.size()) + "\n>>\nstream\n" + metadata +
                               "\nendstream");
    // Written under its old number, the catalogue replaces the former one and /Root needn't
    // change. The attachment is reachable by two ways: /Names lists it among the embedded files,
    // /AF ties it to the document as PDF/A-3 asks. The keys are appended, not merged, so the
    // catalogue copied must not already hold /Names or /AF.
    object(root, "<<" + catalog.toLatin1() + "\n/Metadata " + QByteArray::number(metadataObject) +
                     " 0 R\n/Names << /EmbeddedFiles << /Names [" + name + " " +
                     QByteArray::number(specObject) + " 0 R] >> >>\n/AF [" + QByteArray::number(specObject) +
                     " 0 R]\n>>");

    const qint64 xrefAt = out.size();
    out += "xref\n";
    // The catalogue was added last but has a lower number than the new objects, and the grouping
    // below counts on ascending numbers.
    std::sort(offsets.begin(), offsets.end());
    for (qsizetype i = 0; i < offsets.size();) {
        qsizetype j = i + 1;
        // Extends the run while numbers follow one another, as each run gets its own heading of
        // first number and count. With the catalogue at 1 and new objects 12 to 14, the headings
        // are "1 1" and "12 3".
        while (j < offsets.size() && offsets[j].first == offsets[j - 1].first + 1) {
            ++j;
        }
        out += QByteArray::number(offsets[i].first) + ' ' + QByteArray::number(j - i) + '\n';
        for (qsizetype k = i; k < j; ++k) {
            // Each entry must be exactly 20 bytes: ten digits of offset, then ten characters that
            // include the space before the newline. Readers find entries by multiplying, so none
            // of these characters can go.
            out += QByteArray::number(offsets[k].second).rightJustified(10, '0') + " 00000 n \n";
        }
        i = j;
    }
    // The highest number used is now metadataObject, hence + 1 for the new /Size.
    out += "trailer\n<<\n/Size " + QByteArray::number(metadataObject + 1) + "\n/Root " +
           QByteArray::number(root) + " 0 R\n";
    if (info > 0) {
        out += "/Info " + QByteArray::number(info) + " 0 R\n";
    }
    if (!id.isEmpty()) {
        out += "/ID " + id.toLatin1() + '\n';
    }
    // startxref has to give the position of the new table, noted before it was written; /Prev then
    // leads on to the older one.
    out += "/Prev " + QByteArray::number(previous) + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) +
           "\n%%EOF\n";
    return out;
}

// For the page only: 1234.5 reads "1 234,50 €", with the decimal comma and the group separator of
// the French locale. The XML uses amount instead.
QString euros(double value) {
    return QLocale(QLocale::French, QLocale::France).toString(value, 'f', 2) + u" €"_s;
}

QStringList partyLines(const QString& role, const Party& p) {
    QStringList out{role + u" : "_s + p.name};
    if (!p.street.isEmpty() || !p.city.isEmpty()) {
        out << QString(p.street + u", "_s + p.postcode + u' ' + p.city).trimmed();
    }
    // The SIRET begins with the SIREN, so the shorter number is shown only when the longer is
    // missing.
    if (!p.siret.isEmpty()) {
        out << u"SIRET "_s + p.siret;
    } else if (!p.siren.isEmpty()) {
        out << u"SIREN "_s + p.siren;
    }
    if (!p.vatNumber.isEmpty()) {
        out << u"TVA intracommunautaire "_s + p.vatNumber;
    }
    return out;
}

}  // namespace

void setAddress(Party& party, const QString& address) {
    // The first group is greedy, so the split falls on the last comma followed by five digits and
    // a town: "Bât. A, 12 rue Montorgueil, 75001 Paris" keeps "Bât. A, 12 rue Montorgueil" as its
    // street.
    const QRegularExpression re(u"^(.*),\\s*(\\d{5})\\s+(.+)$"_s);
    const QRegularExpressionMatch m = re.match(address.trimmed());
    if (m.hasMatch()) {
        party.street = m.captured(1).trimmed();
        party.postcode = m.captured(2);
        party.city = m.captured(3).trimmed();
    } else {
        // Without that pattern the whole text becomes the street, and the postcode and city keep
        // the values they had.
        party.street = address.trimmed();
    }
}

QString guidelineOf(const QString& profile) {
    return profileOf(profile).guideline;
}

// Elements are written straight in their final order, so a new one has to be added at its place in
// the schema. Two flags of the profile open the optional parts: lines for the items, the note and
// the line total, breakdown for addresses, payment, VAT by rate and the invoice referred to.
QByteArray crossIndustryInvoice(const Invoice& invoice) {
    const bool lines = profileOf(invoice.profile).lines;
    const bool breakdown = profileOf(invoice.profile).breakdown;
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    // Declared before the root is opened, the namespaces land on it with these prefixes. Otherwise
    // the writer would make up prefixes of its own.
    x.writeNamespace(kRsm, u"rsm"_s);
    x.writeNamespace(kQdt, u"qdt"_s);
    x.writeNamespace(kRam, u"ram"_s);
    x.writeNamespace(kUdt, u"udt"_s);
    x.writeStartElement(kRsm, u"CrossIndustryInvoice"_s);

    x.writeStartElement(kRsm, u"ExchangedDocumentContext"_s);
    x.writeStartElement(kRam, u"GuidelineSpecifiedDocumentContextParameter"_s);
    text(x, u"ID"_s, guidelineOf(invoice.profile));
    x.writeEndElement();
    x.writeEndElement();

    x.writeStartElement(kRsm, u"ExchangedDocument"_s);
    text(x, u"ID"_s, invoice.number);
    text(x, u"TypeCode"_s, invoice.typeCode);
    date102(x, u"IssueDateTime"_s, invoice.issued);
    if (lines && !invoice.note.isEmpty()) {
        x.writeStartElement(kRam, u"IncludedNote"_s);
        text(x, u"Content"_s, invoice.note);
        x.writeEndElement();
    }
    x.writeEndElement();

    x.writeStartElement(kRsm, u"SupplyChainTradeTransaction"_s);
    if (lines) {
        int rank = 0;
        for (const Line& line : invoice.lines) {
            lineItem(x, ++rank, line);
        }
    }
    x.writeStartElement(kRam, u"ApplicableHeaderTradeAgreement"_s);
    party(x, u"SellerTradeParty"_s, invoice.seller, breakdown);
    party(x, u"BuyerTradeParty"_s, invoice.buyer, breakdown);
    x.writeEndElement();
    // Carries no data but keeps its place between agreement and settlement, where the schema
    // requires it.
    x.writeEmptyElement(kRam, u"ApplicableHeaderTradeDelivery"_s);

    x.writeStartElement(kRam, u"ApplicableHeaderTradeSettlement"_s);
    text(x, u"InvoiceCurrencyCode"_s, invoice.currency);
    if (breakdown && !invoice.payeeIban.isEmpty()) {
        x.writeStartElement(kRam, u"SpecifiedTradeSettlementPaymentMeans"_s);
        text(x, u"TypeCode"_s, u"58"_s);  // a SEPA credit transfer
        x.writeStartElement(kRam, u"PayeePartyCreditorFinancialAccount"_s);
        // Spaces are taken out here, while the page prints the IBAN as it was given.
        text(x, u"IBANID"_s, compact(invoice.payeeIban));
        x.writeEndElement();
        x.writeEndElement();
    }
    if (breakdown) {
        for (const Tax& tax : taxesOf(invoice)) {
            x.writeStartElement(kRam, u"ApplicableTradeTax"_s);
            text(x, u"CalculatedAmount"_s, amount(tax.amount));
            text(x, u"TypeCode"_s, u"VAT"_s);
            text(x, u"BasisAmount"_s, amount(tax.base));
            text(x, u"CategoryCode"_s, tax.rate > 0 ? u"S"_s : u"Z"_s);
            text(x, u"RateApplicablePercent"_s, amount(tax.rate));
            x.writeEndElement();
        }
    }
    // Tested as a whole so that the element isn't written empty when there is neither a date nor a
    // text.
    if (breakdown && (invoice.due.isValid() || !invoice.paymentTerms.isEmpty())) {
        x.writeStartElement(kRam, u"SpecifiedTradePaymentTerms"_s);
        if (!invoice.paymentTerms.isEmpty()) {
            text(x, u"Description"_s, invoice.paymentTerms);
        }
        if (invoice.due.isValid()) {
            date102(x, u"DueDateDateTime"_s, invoice.due);
        }
        x.writeEndElement();
    }
    x.writeStartElement(kRam, u"SpecifiedTradeSettlementHeaderMonetarySummation"_s);
    if (lines) {
        double lineTotal = 0;
        for (const Line& line : invoice.lines) {
            lineTotal += line.amount;
        }
        // The sum of the lines as given, or the total before tax when the invoice has none, which
        // avoids stating 0.00 beside a real total.
        text(x, u"LineTotalAmount"_s, amount(invoice.lines.isEmpty() ? invoice.totalBeforeTax : lineTotal));
    }
    text(x, u"TaxBasisTotalAmount"_s, amount(invoice.totalBeforeTax));
    x.writeStartElement(kRam, u"TaxTotalAmount"_s);
    x.writeAttribute(u"currencyID"_s, invoice.currency);
    x.writeCharacters(amount(invoice.totalTax));
    x.writeEndElement();
    text(x, u"GrandTotalAmount"_s, amount(invoice.totalWithTax));
    if (breakdown && invoice.prepaid > 0) {
        text(x, u"TotalPrepaidAmount"_s, amount(invoice.prepaid));
    }
    // Worked out for every profile, though the prepaid amount itself is shown only with the
    // breakdown: 120.00 with 20.00 prepaid leaves 100.00.
    text(x, u"DuePayableAmount"_s, amount(invoice.totalWithTax - invoice.prepaid));
    x.writeEndElement();
    if (breakdown && !invoice.precedingNumber.isEmpty()) {
        x.writeStartElement(kRam, u"InvoiceReferencedDocument"_s);
        text(x, u"IssuerAssignedID"_s, invoice.precedingNumber);
        if (invoice.precedingIssued.isValid()) {
            x.writeStartElement(kRam, u"FormattedIssueDateTime"_s);
            // This date string belongs to the qdt namespace, whereas date102 writes udt, so it is
            // spelled out here.
            x.writeStartElement(kQdt, u"DateTimeString"_s);
            x.writeAttribute(u"format"_s, u"102"_s);
            x.writeCharacters(invoice.precedingIssued.toString(u"yyyyMMdd"_s));
            x.writeEndElement();
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();  // settlement
    x.writeEndElement();  // transaction
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

// The moment given serves only as the attachment's modification date; the dates on the page come
// from the invoice.
QByteArray pdf(const Invoice& invoice, const QDateTime& at) {
    const bool credit = invoice.typeCode == u"381"_s;
    QStringList lines;
    lines << partyLines(u"Émetteur"_s, invoice.seller) << QString() << partyLines(u"Client"_s, invoice.buyer)
          << QString();
    lines << u"Date d'émission\t"_s + invoice.issued.toString(u"dd/MM/yyyy"_s);
    if (invoice.due.isValid()) {
        lines << u"Échéance\t"_s + invoice.due.toString(u"dd/MM/yyyy"_s);
    }
    if (!invoice.precedingNumber.isEmpty()) {
        lines << u"Facture corrigée\t"_s + invoice.precedingNumber;
    }
    lines << QString();
    for (const Line& line : invoice.lines) {
        // All four values go in at once, so a label that itself contains "%1" is left alone. The
        // lone % after the rate has no digit behind it and stays as text.
        lines << u"%1 × %2 (TVA %3 %)\t%4"_s.arg(QLocale(QLocale::French).toString(line.quantity, 'g', 6),
                                                 line.label, QLocale(QLocale::French).toString(line.vatRate),
                                                 euros(line.amount));
    }
    lines << QString();
    for (const Tax& tax : taxesOf(invoice)) {
        lines << u"TVA %1 % sur %2\t%3"_s.arg(QLocale(QLocale::French).toString(tax.rate), euros(tax.base),
                                              euros(tax.amount));
    }
    lines << u"Total HT\t"_s + euros(invoice.totalBeforeTax) << u"Total TVA\t"_s + euros(invoice.totalTax)
          << u"Total TTC\t"_s + euros(invoice.totalWithTax);
    if (invoice.prepaid > 0) {
        lines << u"Déjà réglé\t"_s + euros(invoice.prepaid)
              << u"Reste à payer\t"_s + euros(invoice.totalWithTax - invoice.prepaid);
    }
    if (!invoice.payeeIban.isEmpty()) {
        lines << QString() << u"Règlement par virement : IBAN "_s + invoice.payeeIban;
    }
    if (!invoice.note.isEmpty()) {
        lines << QString() << invoice.note;
    }
    if (!invoice.paymentTerms.isEmpty()) {
        lines << QString() << invoice.paymentTerms;
    }
    // Names the profile as resolved, so page, metadata and XML agree even when the record's own
    // name was unknown and the fallback applied.
    lines << QString()
          << u"Facture électronique Factur-X (profil %1) : ses données sont jointes au document (%2)."_s.arg(
                 profileOf(invoice.profile).conformance, kXmlName);
    const QString title =
        (credit ? u"Avoir "_s : u"Facture "_s) + invoice.number + u" — "_s + invoice.seller.name;
    // The pages are finished before the XML is added, since the update relies on the offsets and
    // object numbers of a complete PDF.
    const QByteArray written = area::textPdf(title, lines, area::PdfKind::archival);
    return withEmbeddedXml(written, invoice, at);
}

}  // namespace tavik::demo::facturx
