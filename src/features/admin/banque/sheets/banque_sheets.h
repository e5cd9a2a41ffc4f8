#pragma once

// A sheet of the reference catalogue: opened on a sheet, a read-only consultation whose only
// action is the definitive deletion (confirmed by retyping the label); opened without one, the
// creation form, checked on the device then sent. Both close their modal with true after a
// creation or a deletion, false on "Annuler" or "Fermer"; while busy they cannot be closed.

#include "features/admin/banque/models/banque_records.h"
#include "platform/state/scope.h"
#include "shared/components/kit_icon.h"

#include <QColor>

#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QLineEdit;

namespace tavik {
class KitTextField;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::banque {

class BanqueBandeau;
class BanqueSelecteur;

// The deletion confirmation: the question, the warning, the label to retype and the delete
// button, enabled only on the exact label (spaces around ignored, letter case kept).
class BanqueConfirmationSuppression : public QWidget {
    Q_OBJECT
  public:
    BanqueConfirmationSuppression(const QString& label, const QString& question, QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    TavikSheetFooter* footer() const { return footer_; }

  private:
    QString label_;
    QLineEdit* field_;
    TavikSheetFooter* footer_;
};

// True only when confirmed; none when dismissed counts as no.
QCoro::Task<std::optional<bool>> confirmerSuppressionBanque(QWidget* context, QString label,
                                                            QString question);

// The common frame of both sheets: the busy flag, the global message and the footer.
class BanqueSheetBase : public QWidget {
    Q_OBJECT
  public:
    TavikSheetFooter* footer() const { return footer_; }
    bool isBusy() const { return busy_; }
    const std::optional<QString>& messageGlobal() const { return message_; }

  protected:
    BanqueSheetBase(Scope scope, QWidget* parent);
    void setBusy(bool busy);
    // Shows or clears the danger banner ("Création impossible" or "Action impossible").
    void setMessageGlobal(const std::optional<QString>& message, const QString& title);
    // Sends a creation: busy meanwhile, closed with true on success, the message in the banner
    // and a toast on failure (logged under `logMessage`).
    void envoyerCreation(std::function<QCoro::Task<>(Scope)> call, QString logMessage);
    // Asks for the label retyped, then deletes the same way.
    void confirmerEtSupprimer(QString label, QString question, std::function<QCoro::Task<>(Scope)> call,
                              QString logMessage);
    // Logs why a creation or a deletion failed and, while the sheet is open, says so in it and in a
    // toast, the sheet ready for another try.
    static void echecEnvoi(const QPointer<BanqueSheetBase>& self, const Scope& scope,
                           const std::exception_ptr& error, const QString& logMessage,
                           const QString& parDefaut, const QString& titreFiche, const QString& titreToast);
    void placeFooter(QWidget* surfaceContent, const QString& primary, KitIcon icon,
                     const std::optional<QColor>& color, const QString& cancel,
                     std::function<void()> onPrimary);

    Scope scope_;
    QPointer<BanqueBandeau> banner_;
    QWidget* bannerSlot_ = nullptr;
    TavikSheetFooter* footer_ = nullptr;
    bool busy_ = false;
    std::optional<QString> message_;
};

class BanqueFournisseurSheet : public BanqueSheetBase {
    Q_OBJECT
  public:
    BanqueFournisseurSheet(Scope scope, std::optional<BanqueFournisseurFiche> fiche,
                           QWidget* parent = nullptr);

    KitTextField* champ(const QString& key) const { return champs_.value(key); }
    QWidget* derivationBanner() const { return derivation_; }

  private:
    void buildForm(QWidget* surface);
    void buildConsultation(QWidget* surface, const BanqueFournisseurFiche& fiche);
    void creer();
    void supprimer();

    std::optional<BanqueFournisseurFiche> fiche_;
    QMap<QString, KitTextField*> champs_;
    QWidget* derivation_ = nullptr;
};

class BanqueProduitSheet : public BanqueSheetBase {
    Q_OBJECT
  public:
    BanqueProduitSheet(Scope scope, std::optional<BanqueProduitFiche> fiche, QWidget* parent = nullptr);

    KitTextField* champ(const QString& key) const { return champs_.value(key); }
    BanqueSelecteur* uniteSelecteur() const { return unite_; }

  private:
    void buildForm(QWidget* surface);
    void buildConsultation(QWidget* surface, const BanqueProduitFiche& fiche);
    void creer();
    void supprimer();

    std::optional<BanqueProduitFiche> fiche_;
    QMap<QString, KitTextField*> champs_;
    BanqueSelecteur* unite_ = nullptr;
    QString uniteChoisie_ = QStringLiteral("u");
    BanqueTypeProduit type_ = BanqueTypeProduit::autre;
    BanqueCategorieFiscale categorie_ = BanqueCategorieFiscale::autre;
    std::optional<QString> tvaChoisie_;
    std::optional<QString> compteChoisi_;
    ProviderSubscription tvaOptions_;
    ProviderSubscription comptes_;
};

}  // namespace tavik::banque
