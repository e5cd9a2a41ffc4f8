/*
 * Builds the sheet that edits the subject and body of a reminder mail template, and returns both
 * texts, or nothing when it is closed without saving. The fields scroll inside an inner widget
 * while the footer stays below the scroll area, always in reach. Each variable chip appends its
 * placeholder to the body through insertVariable(). save() checks the subject, then closes the
 * modal with the texts as they stand; placeholders are kept literally and are not replaced here.
 */
#include "features/staff/clients_pro/widgets/mail_template_edit_sheet.h"

#include "core/utils/validators.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/transparent_scroll_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// The letter spacing is set on a copy of the style, before the colour is added and the result
// applied to the label.
QLabel* templateSheetCaption(const QString& text, QWidget* parent) {
    AppTextStyle style = textStyles(parent).labelMedium.weight(700);
    style.letterSpacing = 0.5;
    auto* label = new QLabel(text, parent);
    style.withColor(colors(parent).textSecondary).applyTo(label);
    return label;
}

}  // namespace

// The strings are inserted in the body exactly as written, braces included, and their order is
// that of the chips. The information text of the sheet quotes {numero_facture}, {montant_restant}
// and {bouton_paiement_html}, so renaming one of these means changing it there too.
QStringList mailTemplateVariables() {
    return {u"{numero_facture}"_s,        u"{date_emission}"_s,
            u"{date_echeance}"_s,         u"{montant_ttc}"_s,
            u"{montant_paye}"_s,          u"{montant_restant}"_s,
            u"{jours_retard}"_s,          u"{nom_de_notre_etablissement}"_s,
            u"{raison_sociale_client}"_s, u"{siret_emetteur}"_s,
            u"{bouton_paiement_html}"_s};
}

// A missing subject or body starts as an empty field showing its placeholder text. The difference
// between missing and empty is then lost, since save() returns whatever the fields hold.
MailTemplateEditSheet::MailTemplateEditSheet(const QString& libelleNiveau,
                                             const std::optional<QString>& objet,
                                             const std::optional<QString>& corps, QWidget* parent)
    : QWidget(parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setObjectName(u"mailTemplateEditSheet"_s);
    setAttribute(Qt::WA_StyledBackground);
    setMaximumWidth(900);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The adjacent literals form a single string before arg() is applied: %1 and %2 serve the
    // sheet itself, %3 the information box.
    setStyleSheet(
        u"#mailTemplateEditSheet { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(sheet) "; }"
        u"#mailTemplateInfo { background: %3; border-radius: " TAVIK_SHEET_RADIUS(card) "; }"_s.arg(
            sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.surfaceMuted)));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = framelessScrollArea(this);
    auto* inner = new QWidget;
    transparentScrollArea(inner, scroll);
    // The body paints nothing either: the sheet's rounded corners show through it.
    inner->setAutoFillBackground(false);
    // The stretch gives the spare height to the scroll area, and the footer keeps its own.
    outer->addWidget(scroll, 1);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s12);
    column->setSpacing(space::s8);

    column->addWidget(kitLabel(u"Modifier le template - "_s + libelleNiveau,
                               t.titleLarge.weight(700).withColor(c.textPrimary), inner));
    column->addWidget(kitLabel(u"Cliquez sur une variable pour l'insérer"_s,
                               t.bodySmall.withColor(c.textSecondary), inner));
    column->addSpacing(space::s8);

    column->addWidget(templateSheetCaption(u"OBJET DU MAIL"_s, inner));
    auto* objetField = new KitTextField(
        {.objectName = u"mailTemplateObjet"_s, .look = KitTextField::Look::standard, .bareEdit = true},
        inner);
    objet_ = objetField->lineEdit();
    objet_->setText(objet.value_or(QString()));
    objet_->setPlaceholderText(u"Entrez un objet de mail..."_s);
    objet_->setMinimumHeight(40);
    column->addWidget(objetField);
    objetError_ = new QLabel(inner);
    objetError_->setObjectName(u"mailTemplateObjetError"_s);
    objetError_->setWordWrap(true);
    t.bodySmall.withColor(c.error).applyTo(objetError_);
    objetError_->hide();
    column->addWidget(objetError_);
    // Any edit hides the message without checking again; the next verdict comes with the next
    // save. It is connected after the initial text is set, so filling the field does not trigger
    // it.
    connect(objet_, &QLineEdit::textChanged, this, [this] { objetError_->hide(); });

    column->addSpacing(space::s8);
    column->addWidget(templateSheetCaption(u"CORPS DU MAIL"_s, inner));
    // The body uses the multi-line editor, hence textEdit() where the subject uses lineEdit(). The
    // minimum height set below, rather than the two lines, gives it its room.
    auto* corpsField = new KitTextField({.objectName = u"mailTemplateCorps"_s,
                                         .maxLines = 2,
                                         .look = KitTextField::Look::standard,
                                         .bareEdit = true},
                                        inner);
    corps_ = corpsField->textEdit();
    corps_->setPlainText(corps.value_or(QString()));
    corps_->setPlaceholderText(u"Tapez le contenu du mail..."_s);
    corps_->setMinimumHeight(180);
    column->addWidget(corpsField);

    column->addSpacing(space::s8);
    column->addWidget(templateSheetCaption(u"INSÉRER UNE VARIABLE"_s, inner));
    auto* chips = new QWidget(inner);
    auto* flow = new FlowLayout(chips, 8, 8);
    for (const QString& variable : mailTemplateVariables()) {
        auto* chip = new KitButton(variable, chips);
        chip->setObjectName(u"mailTemplateVariable"_s);
        TavikButtonStyles::small().applyTo(chip, ButtonKind::outlined);
        // A click on a chip must not take the focus, which insertVariable() gives to the body.
        chip->setFocusPolicy(Qt::NoFocus);
        // The variable is captured by value: the list it comes from is a temporary that is gone by
        // the time a chip is clicked.
        connect(chip, &QPushButton::clicked, this, [this, variable] { insertVariable(variable); });
        flow->addWidget(chip);
    }
    column->addWidget(chips);

    auto* info = new QWidget(inner);
    info->setObjectName(u"mailTemplateInfo"_s);
    info->setAttribute(Qt::WA_StyledBackground);
    auto* infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
    auto* infoIcon = new QLabel(info);
    infoIcon->setPixmap(kitIconPixmap(KitIcon::infoCircle, 18, c.textSecondary));
    infoRow->addWidget(infoIcon, 0, Qt::AlignTop);
    infoRow->addWidget(
        kitLabel(
            u"Cliquez sur une variable pour l'insérer (ex. {numero_facture}). Au moment de l'envoi, Tavik "
            u"remplace "
            u"automatiquement chaque variable par la vraie info du client : {numero_facture} devient "
            u"FAC-2026-0042, "
            u"{montant_restant} devient 1 234,56 etc.\n\nSi vous avez opté pour le paiement stripe, la "
            u"variable "
            u"{bouton_paiement_html} affichera un bouton de paiement dans le mail, le client n'aura plus "
            u"qu'à "
            u"cliquer dessus et payer en quelques secondes via la plateforme sécurisée Stripe."_s,
            t.bodySmall.withColor(c.textSecondary), info),
        1);
    column->addSpacing(space::s8);
    column->addWidget(info);

    // The footer lies outside the scrolled column and gets none of its margins, so it brings its
    // own insets.
    footer_ = new TavikSheetFooter({.primaryLabel = u"Enregistrer"_s,
                                    .onPrimary = [this] { save(); },
                                    .onCancel = [this] { closeTavikModal(this); },
                                    .insets = QMargins(24, 12, 24, 24)},
                                   this);
    outer->addWidget(footer_);
}

// The placeholder is surrounded by spaces so it cannot stick to the words around it: "Bonjour"
// followed by {montant_ttc} becomes "Bonjour {montant_ttc} ". Two insertions in a row leave two
// spaces between them.
void MailTemplateEditSheet::insertVariable(const QString& variable) {
    // Always at the end of the body, whichever field has the focus.
    corps_->setPlainText(corps_->toPlainText() + u' ' + variable + u' ');
    corps_->setFocus(Qt::OtherFocusReason);
    QPointer<QPlainTextEdit> corps(corps_);
    // setPlainText() puts the cursor back at the start. It is moved to the end on the next turn of
    // the event loop, once the focus change is done, so typing continues after the variable. The
    // guarded pointer covers an editor destroyed in between.
    QTimer::singleShot(0, this, [corps] {
        if (corps) {
            QTextCursor cursor = corps->textCursor();
            cursor.movePosition(QTextCursor::End);
            corps->setTextCursor(cursor);
        }
    });
}

void MailTemplateEditSheet::save() {
    // Only the subject can block saving, with a length from 1 to 255; an empty body is accepted.
    // On a refusal the sheet stays open with the message under the field.
    if (const std::optional<QString> message =
            Validators::longueur(u"Objet du mail"_s, 1, 255)(objet_->text())) {
        objetError_->setText(*message);
        objetError_->show();
        return;
    }
    // Both texts are returned untrimmed, including the space left after an inserted variable.
    closeTavikModal(this, MailTemplate{.corps = corps_->toPlainText(), .objet = objet_->text()});
}

// The level's label only completes the title and is not part of the result, so the caller must
// remember which template it opened.
QCoro::Task<std::optional<MailTemplate>> showMailTemplateEditSheet(QWidget* context, QString libelleNiveau,
                                                                   std::optional<QString> objet,
                                                                   std::optional<QString> corps) {
    auto editing = showTavikModal<MailTemplate>(
        context, std::make_unique<MailTemplateEditSheet>(libelleNiveau, objet, corps),
        TavikModalOptions{.isScrollControlled = true});
    co_return co_await editing;
}

}  // namespace tavik::clients_pro
