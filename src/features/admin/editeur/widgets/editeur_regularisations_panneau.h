#pragma once

// The regularisations carried by the period on screen: one card each with its correspondence
// text ready to copy into the return, the period's consolidated text, and, while the catch-up
// period is still open, their deletion. The panel holds no state: the page opens and deletes.

#include "features/admin/editeur/models/editeur_periode_tva.h"
#include "features/admin/editeur/models/editeur_regularisation.h"
#include "platform/state/scope.h"

#include <QDateTime>
#include <QHash>
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik::editeur {

class EditeurBoiteTeintee;

class EditeurRegularisationsPanneau : public QWidget {
    Q_OBJECT
  public:
    // `ouvrir` and `supprimer` act on the period and the regularisation shown when pressed.
    EditeurRegularisationsPanneau(Scope scope, const EditeurRegularisationListe& liste,
                                  const QHash<QString, EditeurPeriodeTva>& periodesParId,
                                  const EditeurPeriodeTva& periode, std::function<void()> ouvrir,
                                  std::function<void(const EditeurRegularisation&)> supprimer,
                                  QWidget* parent = nullptr);

    // Shows another list (another period's, or the same one refreshed) in place: the rows stay,
    // by position, and take their new regularisation's texts; a row whose parts differ (a chip,
    // a deadline passed, a text that comes or goes) is built again, and only the difference of
    // counts builds or deletes rows.
    void showRegularisations(const EditeurRegularisationListe& liste,
                             const QHash<QString, EditeurPeriodeTva>& periodesParId,
                             const EditeurPeriodeTva& periode);

  private:
    // What a row shows besides its texts: a row of the same form follows in place.
    struct Forme {
        QString ligneCa3;
        bool supprimable = false;
        bool cadre = false;
        bool butoir = false;
        bool butoirDepasse = false;
        bool nature = false;
        bool fondement = false;
        bool texte = false;
        bool operator==(const Forme&) const = default;
    };
    // The texts of a row that follow its regularisation.
    struct Ligne {
        EditeurBoiteTeintee* boite = nullptr;
        Forme forme;
        QLabel* type = nullptr;
        QLabel* montant = nullptr;
        QLabel* origine = nullptr;
        QLabel* butoir = nullptr;
        QLabel* nature = nullptr;
        QLabel* fondement = nullptr;
        QLabel* texte = nullptr;
    };

    Forme forme(const EditeurRegularisation& r, const QHash<QString, EditeurPeriodeTva>& periodesParId) const;
    Ligne ligne(qsizetype rang, const EditeurRegularisation& r, const Forme& forme, QWidget* parent);
    void showTexts(const Ligne& ligne, const EditeurRegularisation& r);
    // The period's consolidated text and its copy, made when a list first has one.
    void buildFinPeriode();
    QWidget* blocTexte(const QString& texte, QWidget* parent, QLabel** label = nullptr);
    void copier(const QString& texte);

    Scope scope_;
    QDateTime maintenant_;
    std::function<void(const EditeurRegularisation&)> supprimer_;
    std::optional<EditeurRegularisationListe> liste_;
    QHash<QString, EditeurPeriodeTva> periodesParId_;
    std::optional<EditeurPeriodeTva> periode_;
    QVBoxLayout* colonne_ = nullptr;
    QLabel* titre_ = nullptr;
    QPushButton* ouvrir_ = nullptr;
    QLabel* vide_ = nullptr;
    QList<Ligne> lignes_;
    QList<QWidget*> finPeriode_;
    QFrame* trait_ = nullptr;
    QLabel* textePeriode_ = nullptr;
};

}  // namespace tavik::editeur
