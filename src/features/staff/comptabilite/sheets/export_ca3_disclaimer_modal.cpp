/*
 * Warns that the pre-filled CA3 is partial and asks for confirmation before the download.
 * rubriquesCa3Absentes finds which parts of the return have no movement in the trial balance,
 * avertissementCa3 turns such a list into the text, and the modal displays it.
 * showExportCa3Disclaimer wraps this in a coroutine that answers true only for the confirming
 * button.
 */
#include "features/staff/comptabilite/sheets/export_ca3_disclaimer_modal.h"

#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// The four parts of the return the pre-fill leaves to the accountant, each with the accounts
// whose movement in the period shows the books hold it.
struct RubriqueCa3 {
    // Printed as it stands in the warning's list, so it has to read well to the user.
    QString libelle;
    // Compared with the start of account numbers: "61" covers "613200" as well as "615000".
    QStringList prefixesComptes;
};

// Built at the first call and kept for the whole run, so the reference stays valid. Its order is
// the order of the list in the warning.
const QList<RubriqueCa3>& rubriquesCa3() {
    static const QList<RubriqueCa3> rubriques{
        {u"Acquisitions intracommunautaires (cases 03, 17)"_s, {u"445200"_s}},
        {u"TVA sur immobilisations (case 19)"_s, {u"44562"_s}},
        {u"Charges externes (loyer, énergie, télécommunications, location de matériel, honoraires, frais "
         u"bancaires, etc.)"_s,
         {u"61"_s, u"62"_s}},
        {u"Salaires et charges sociales"_s, {u"64"_s}},
    };
    return rubriques;
}

// One line must both match a prefix and have moved. Debit and credit are tested apart, not netted:
// 500 on each side leaves a zero balance but still counts as movement.
bool balanceMouvemente(const BalanceComptable& balance, const QStringList& prefixes) {
    return std::any_of(balance.lignes.begin(), balance.lignes.end(), [&](const BalanceLigne& l) {
        return (l.totalDebit != 0 || l.totalCredit != 0) &&
               std::any_of(prefixes.begin(), prefixes.end(),
                           [&](const QString& prefixe) { return l.compteNum.startsWith(prefixe); });
    });
}

}  // namespace

// Without a balance nothing can be shown to be in the books, so all the parts are reported absent
// and the warning takes its fullest form.
QStringList rubriquesCa3Absentes(const std::optional<BalanceComptable>& balance) {
    QStringList absentes;
    for (const RubriqueCa3& r : rubriquesCa3()) {
        if (!balance || !balanceMouvemente(*balance, r.prefixesComptes)) {
            absentes << r.libelle;
        }
    }
    return absentes;
}

// The number of absent parts picks the wording. With 4 of 4 the text speaks of sales and food
// purchases only and lists them all; with 1 to 3 it speaks of validated entries and lists those;
// with 0 the list is left out.
QString avertissementCa3(const QStringList& rubriquesAbsentes) {
    QString texte =
        u"⚠️ PRÉ-REMPLISSAGE INFORMATIF PARTIEL — CE N'EST PAS UNE DÉCLARATION CA3 ⚠️\n\n"_s;
    // The sales-and-food sentence is only true of books that hold none of the other parts.
    if (rubriquesAbsentes.size() == rubriquesCa3().size()) {
        texte +=
            u"Ce document est généré automatiquement par Tavik à partir des SEULES données comptables "
            u"liées aux VENTES et ACHATS DE NOURRITURE ET BOISSONS de votre établissement.\n\n"_s;
    } else {
        texte +=
            u"Ce document est généré automatiquement par Tavik à partir des écritures comptables "
            u"validées de la période.\n\n"_s;
    }
    if (!rubriquesAbsentes.isEmpty()) {
        texte +=
            u"Tavik ne tient PAS votre comptabilité et NE DISPOSE PAS des informations nécessaires pour "
            u"les rubriques suivantes, qui restent À COMPLÉTER :\n"_s;
        for (const QString& rubrique : rubriquesAbsentes) {
            texte += u"  • "_s + rubrique + u'\n';
        }
        texte +=
            u"\nEN CONSÉQUENCE, ce pré-remplissage est INCOMPLET et fourni À TITRE PUREMENT INFORMATIF. "_s;
    } else {
        texte += u"Ce pré-remplissage est fourni À TITRE PUREMENT INFORMATIF. "_s;
    }
    texte +=
        u"Il NE PEUT PAS être transmis en l'état à l'administration fiscale.\n\n"
        u"Votre expert-comptable DOIT vérifier, corriger et compléter ce document avant toute "
        u"déclaration. Tavik décline toute responsabilité en cas d'erreur, d'omission ou d'usage de ce "
        u"document à des fins déclaratives."_s;
    return texte;
}

namespace {}  // namespace

ExportCa3DisclaimerModal::ExportCa3DisclaimerModal(const QStringList& rubriquesAbsentes, QWidget* parent)
    : CoffreSheetCard(u"exportCa3Disclaimer"_s, kLargeur,
                      {.title = u"CA3 — pré-remplissage informatif partiel"_s, .closeButton = false}, 0,
                      parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QWidget* contenu = bodyContent();

    auto* alerte = new QHBoxLayout;
    alerte->setSpacing(space::s8);
    auto* icone = new QLabel(contenu);
    icone->setPixmap(kitIconPixmap(KitIcon::warningTriangle, 24, c.warning));
    alerte->addWidget(icone);
    alerte->addStretch(1);
    body()->addLayout(alerte);

    // The text scrolls inside its own frame, up to 320 high.
    auto* texteField = new KitTextField({.objectName = u"exportCa3Texte"_s,
                                         .maxLines = 2,
                                         .look = KitTextField::Look::panel,
                                         .bareEdit = true},
                                        contenu);
    auto* texte = texteField->textEdit();
    texte->setReadOnly(true);
    const QString avertissement = avertissementCa3(rubriquesAbsentes);
    texte->setPlainText(avertissement);
    t.bodySmall.withColor(c.textPrimary).applyTo(texte);
    // A separate document measures the wrapped text so the field can be sized to it. It takes the
    // field's font, so this must come after the style is applied.
    QTextDocument mesure;
    mesure.setDefaultFont(texte->font());
    mesure.setPlainText(avertissement);
    // The card's width less the margins on both sides and a further 12; a wider value would wrap
    // into fewer lines and make the field too short.
    mesure.setTextWidth(kLargeur - 2 * 24 - 2 * 8 - 12);
    // A measured height of 80 gives 108 and is raised to 120, 200 gives 228, and anything above
    // the maximum is cut to it and scrolls.
    texte->setFixedHeight(std::clamp(static_cast<int>(mesure.size().height()) + 28, 120, kHauteurTexteMax));
    body()->addWidget(texteField);

    // Both buttons close with a bool inside the std::any, the type showTavikModal<bool> is asked
    // for below.
    pied_ = new TavikSheetFooter({.primaryLabel = u"Télécharger quand même"_s,
                                  .onPrimary = [this] { closeTavikModal(this, std::any(true)); },
                                  .cancelLabel = u"Annuler"_s,
                                  .onCancel = [this] { closeTavikModal(this, std::any(false)); }},
                                 this);
    pied_->setObjectName(u"exportCa3Pied"_s);
    footer()->addWidget(pied_);
}

QCoro::Task<bool> showExportCa3Disclaimer(QWidget* context, QStringList rubriquesAbsentes) {
    auto ouverture =
        showTavikModal<bool>(context, std::make_unique<ExportCa3DisclaimerModal>(rubriquesAbsentes),
                             {.variant = TavikModalVariant::centeredDialog});
    const std::optional<bool> confirme = co_await ouverture;
    // A modal closed without a result counts as a refusal, so only an explicit confirmation
    // returns true.
    co_return confirme.value_or(false);
}

}  // namespace tavik::comptabilite
