#pragma once

// The anti-fraud VAT attestation of an establishment as the publisher issues it: a PDF stating
// every field of its record, sealed once with the record (its size and SHA-256 are the file's).

#include <QByteArray>
#include <QJsonObject>

namespace tavik::demo::attestation_pdf {

// The attestation's PDF: the publisher and its representative, the software and its versions, the
// establishment, the scope covered and not covered, where and when it was issued, its signature.
QByteArray attestationPdf(const QJsonObject& attestation);

// The record with its PDF made and kept ("_pdf"), and its size and fingerprint set from it.
QJsonObject sealed(QJsonObject attestation);

// The PDF kept with the record.
QByteArray pdfOf(const QJsonObject& attestation);

}  // namespace tavik::demo::attestation_pdf
