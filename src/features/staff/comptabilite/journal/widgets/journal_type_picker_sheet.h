#pragma once

// The dialog in which the user picks the event type that filters the journal: a search over the
// types' labels, codes and categories, "Tous les évènements", then one section per category.
// Tapping a row selects it; "Appliquer" closes with the selection, "Annuler" without a result.

#include "features/staff/comptabilite/widgets/coffre_sheet_card.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace tavik::comptabilite {

class JournalTypePickerSheet : public CoffreSheetCard {
    Q_OBJECT
  public:
    static constexpr int kLargeur = 520;
    static constexpr int kHauteur = 640;

    // `courant`: the filter's type, none for every type.
    explicit JournalTypePickerSheet(const std::optional<QString>& courant, QWidget* parent = nullptr);

    // The empty text for every type.
    const QString& selection() const { return selection_; }
    QLineEdit* recherche() const { return recherche_; }

  private:
    void rebuild();
    void choisir(const QString& code);

    QString selection_;
    QLineEdit* recherche_;
    QWidget* liste_ = nullptr;
    QVBoxLayout* listeHote_;
};

// Completes with the chosen code, the empty text for "Tous les évènements", or none when the
// dialog was cancelled or dismissed.
QCoro::Task<std::optional<QString>> showJournalTypePicker(QWidget* context, std::optional<QString> courant);

}  // namespace tavik::comptabilite
