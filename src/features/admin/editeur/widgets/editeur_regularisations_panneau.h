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

namespace tavik::editeur {

class EditeurRegularisationsPanneau : public QWidget {
    Q_OBJECT
  public:
    EditeurRegularisationsPanneau(Scope scope, const EditeurRegularisationListe& liste,
                                  const QHash<QString, EditeurPeriodeTva>& periodesParId,
                                  const EditeurPeriodeTva& periode, std::function<void()> ouvrir,
                                  std::function<void(const EditeurRegularisation&)> supprimer,
                                  QWidget* parent = nullptr);

  private:
    QWidget* ligne(const EditeurRegularisation& r, bool supprimable, QWidget* parent);
    QWidget* blocTexte(const QString& texte, QWidget* parent);
    void copier(const QString& texte);

    Scope scope_;
    QDateTime maintenant_;
    std::function<void(const EditeurRegularisation&)> supprimer_;
};

}  // namespace tavik::editeur
