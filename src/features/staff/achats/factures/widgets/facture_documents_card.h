#pragma once

// The documents card of a purchase: its stored files, with adding a photo or a PDF, opening and
// deleting one. Each running action marks only its own button or row.

#include "features/staff/achats/documents/models/document_stock.h"
#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/widgets/details_facture_cards.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <QSet>

class QBoxLayout;
class QVBoxLayout;

namespace tavik {
class KitButton;
}

namespace tavik::achats {

class FactureDocumentsCard : public DetailFactureCardFrame {
    Q_OBJECT
  public:
    FactureDocumentsCard(Scope scope, Facture facture, QWidget* parent = nullptr);

    // The purchase reloaded: its kind and document flags may have changed.
    void setFacture(const Facture& facture);
    // On a narrow screen the two add buttons stack.
    void setEtroit(bool etroit);

    QCoro::Task<> onUploadPdf();
    QCoro::Task<> onUploadPhoto();
    QCoro::Task<> onDownloadDoc(DocumentStock document);
    QCoro::Task<> onDeleteDoc(DocumentStock document);

    bool photoEnCours() const { return photoEnCours_; }
    bool fichierEnCours() const { return fichierEnCours_; }

  private:
    void refresh();
    QWidget* ligneDocument(const DocumentStock& document);
    // Sends a picked file; `flag` is the upload flag already set by the caller.
    QCoro::Task<> upload(QByteArray bytes, QString nom, bool* flag, QString succes, const char* action);
    void echec(const std::exception_ptr& error, bool telechargement, const char* action);

    Scope scope_;
    Facture facture_;
    AsyncValue<QList<DocumentStock>> documents_;
    QWidget* listHost_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QBoxLayout* buttons_ = nullptr;
    KitButton* photo_ = nullptr;
    KitButton* fichier_ = nullptr;
    bool photoEnCours_ = false;
    bool fichierEnCours_ = false;
    QSet<QString> telechargements_;
    QSet<QString> suppressions_;
};

}  // namespace tavik::achats
