#pragma once

// Small views the accounting pages share: the outlined action button, the centred loading
// indicator and the error view with its "Réessayer" button.

#include "platform/state/scope.h"
#include "shared/components/kit_icon.h"

#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

namespace tavik::comptabilite {

// An outlined button with an icon (standard size).
QPushButton* etatsBoutonContour(const QString& label, KitIcon icon, QWidget* parent = nullptr);
// A spinner in the middle of the room it is given.
QWidget* etatsChargement(QWidget* parent = nullptr);
// An error icon, the title and the message centred, then "Réessayer" (object name "etatsRetry").
QWidget* etatsVueErreur(const QString& titre, const QString& message, std::function<void()> reessayer,
                        QWidget* parent = nullptr);
// A text that wraps to its width.
QLabel* etatsTexte(const QString& texte, QWidget* parent = nullptr);
// A control under its caption in small bold capitals ("PÉRIODE"), 6 apart; takes `contenu`.
QWidget* etatsGroupeLegende(const QString& legende, QWidget* contenu, QWidget* parent = nullptr);
// Whether the signed-in user runs the establishment (role patron or admin): the pack, the VAT
// documents and the vault's card are theirs.
bool responsableEtablissement(const Scope& scope);
// `vue` centred in the room it is given, scrolling when it is taller.
QWidget* etatsCentre(QWidget* vue, QWidget* parent = nullptr);
// What a VAT page shows before it may read its establishment: the loading view while the rights
// load, a refusal without the right to read the declarations (`refus` says what was to be
// consulted), a notice when no establishment is chosen (`sansResto`). None once the page may go
// on, the establishment then in `restoId`.
QWidget* etatsAvantTva(const Scope& scope, std::optional<QString>& restoId, const QString& refus,
                       const QString& sansResto);

}  // namespace tavik::comptabilite
