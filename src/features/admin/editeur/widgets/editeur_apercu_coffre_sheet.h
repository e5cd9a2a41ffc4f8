#pragma once

// The preview of one vault document: its title, type, file name and size; the image itself (pan
// and zoom, up to six times) when the document is an image, fetched once per opening and per
// "Réessayer"; any other format is never fetched into the application and opens outside it.
// "Ouvrir / télécharger" opens the link preloaded when the sheet opened or, while it has none,
// closes the sheet and runs the page's own download.

#include "features/admin/editeur/models/editeur_document_fiscal.h"
#include "platform/state/scope.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tavik::editeur {

enum class EtatApercuCoffre { chargement, image, formatNonApercevable, tropVolumineux, echec };

class EditeurApercuCoffreSheet : public QWidget {
    Q_OBJECT
  public:
    EditeurApercuCoffreSheet(Scope scope, EditeurDocumentFiscal document,
                             std::function<void()> repliTelechargement, QWidget* parent = nullptr);

    EtatApercuCoffre etat() const { return etat_; }
    const std::optional<QString>& lienPrecharge() const { return lien_; }
    QPushButton* boutonOuvrir() const { return ouvrir_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void prechargerUrl();
    void startLoading();
    void setEtat(EtatApercuCoffre etat);
    void showCentre();
    void openDocument();

    Scope scope_;
    EditeurDocumentFiscal document_;
    std::function<void()> repli_;
    EtatApercuCoffre etat_ = EtatApercuCoffre::chargement;
    QByteArray octets_;
    std::optional<QString> lien_;
    bool ouverture_ = false;
    int generation_ = 0;
    QVBoxLayout* centre_;
    QPointer<QWidget> vueCentre_;
    QPushButton* ouvrir_;
};

}  // namespace tavik::editeur
