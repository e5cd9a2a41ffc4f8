#pragma once

// Suppliers, stock articles and company suggestions as the server sends them, for the supplier
// screens' tests.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>

class QWidget;

namespace tavik::test {

struct FournisseurSample {
    QString id;
    QString nom;
    bool actif = true;
    int bonsEnCours = 0;
    int articles = 0;
    QString siret{};
};

QJsonObject fournisseurJson(const FournisseurSample& sample);
QJsonArray fournisseursJson(const QList<FournisseurSample>& samples);

// `count` active articles without a preferred supplier, labelled "Article 001"...
QJsonArray articlesSansFournisseurJson(int count);
QJsonObject articleJson(const QString& id, const QString& libelle, bool actif, const QString& fournisseurId);

QJsonObject suggestionJson(const QString& source, const QString& nom, const QString& siret);

// Opens `content` in a centred dialog over `window`, as the supplier screens open their modals.
void openCenteredModal(QWidget* window, std::unique_ptr<QWidget> content);

}  // namespace tavik::test
