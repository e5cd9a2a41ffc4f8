#pragma once

// The customer terms of "r1" as the stand-in back-end answers them: a template of four passages
// (two mandatory), three values taken over, a mediator, the version in force, and pages of
// published versions.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tavik::test {

struct ConditionsEtatOptions {
    // The "retard" passage is saved (else it is missing and marked in the document).
    bool retardRempli = false;
    // SIRET and the mediator's web site are filled (else both are missing).
    bool champsRemplis = false;
    bool identique = false;
    bool versionActive = true;
    QString urlHtml = QStringLiteral("https://conditions.tavik.example/r1/v2");
    // The mediator's saved web site (empty: none).
    QString siteMediateur = QStringLiteral("https://www.cm2c.net");
};

QJsonObject conditionsEtatJson(const ConditionsEtatOptions& options = {});
// The error body of a refused request with a server code and, when given, its missing items.
QJsonObject conditionsErreurJson(const QString& code, const QJsonArray& manquants = {});
// Versions numbered from `total - offset` down, `count` of them, out of `total`.
QJsonObject conditionsVersionsJson(int offset, int count, int total);
// The full version `numero` ("v<numero>").
QJsonObject conditionsVersionJson(int numero, const QString& markdown);

}  // namespace tavik::test
