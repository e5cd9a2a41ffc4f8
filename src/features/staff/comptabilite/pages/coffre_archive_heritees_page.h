#pragma once

// The inherited-archives vault of the current establishment: its figures, a search field and the
// table of its first 50 documents, with import, preview, properties, download and removal as the
// user's rights allow. The terms of use are read and accepted from the page when the server asks
// for them.

#include "features/staff/comptabilite/models/legacy_document.h"
#include "features/staff/comptabilite/models/legacy_document_stats.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavik {
class ListSearchField;
}

namespace tavik::comptabilite {

class CoffreArchiveHeriteesPage : public QWidget {
    Q_OBJECT
  public:
    explicit CoffreArchiveHeriteesPage(Scope scope, QWidget* parent = nullptr);

    // The search text in force; none when the field is empty.
    const std::optional<QString>& query() const { return query_; }
    bool isBusy() const { return busy_; }
    ListSearchField* searchField() const { return search_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void rebuild();
    QWidget* buildBody();
    void listenToList();
    void showStats(const AsyncValue<LegacyDocumentStats>& valeur);
    void showList(const AsyncValue<LegacyDocumentList>& valeur);
    void showCards(const QString& total, const QString& volume, const QString& periode, bool chargement);
    void showTable(QWidget* contenu);
    QWidget* tableDocuments(const QList<LegacyDocument>& documents, bool placeholder);
    QWidget* blocErreur(const std::exception_ptr& erreur);
    void remplacer(QWidget* vue);

    void reessayer();
    QCoro::Task<> readAndAcceptConditions();
    QCoro::Task<> importDocuments();
    QCoro::Task<> download(LegacyDocument document);
    QCoro::Task<> supprimer(LegacyDocument document);
    QCoro::Task<> apercu(LegacyDocument document);
    QCoro::Task<> proprietes(LegacyDocument document);

    Scope scope_;
    QString restoId_;
    std::optional<QString> query_;
    bool busy_ = false;
    QVBoxLayout* racine_ = nullptr;
    QPointer<QWidget> vue_;
    ListSearchField* search_ = nullptr;
    QWidget* cartes_ = nullptr;
    QVBoxLayout* tableHote_ = nullptr;
    QPointer<QWidget> table_;
    QList<LegacyDocument> documents_;
    std::optional<AsyncValue<LegacyDocumentStats>> stats_;
    std::optional<AsyncValue<LegacyDocumentList>> liste_;
    ProviderSubscription abonnementStats_;
    ProviderSubscription abonnementListe_;
};

// Asks, in a centred dialog that a click outside does not close, whether to take the document out
// of the vault; true only on "Supprimer".
QCoro::Task<bool> confirmerSuppressionDocumentLegacy(QWidget* context, LegacyDocument document);

}  // namespace tavik::comptabilite
