#include "features/onboarding/widgets/etablissement_email_card.h"

#include "core/state/current_context_providers.h"
#include "core/utils/etablissement_email.h"
#include "core/utils/etablissement_email_notifier.h"
#include "features/staff/settings/state/resto_settings_controller.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/settings_form_card.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::onboarding {

using namespace Qt::StringLiterals;

EtablissementEmailCard::EtablissementEmailCard(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"etablissementEmailCard"_s);
    const AppColors& c = colors(this);
    stack_ = new QStackedWidget;
    noResto_ = new QLabel(u"Aucun établissement n'est rattaché à ce compte : contactez le support Tavik."_s);
    noResto_->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.error).applyTo(noResto_);
    stack_->addWidget(noResto_);

    auto* readPane = new QWidget;
    auto* readColumn = new QVBoxLayout(readPane);
    readColumn->setContentsMargins(0, 0, 0, 0);
    readError_ =
        new QLabel(u"Impossible de lire les informations de votre établissement, réessayez."_s, readPane);
    readError_->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.error).applyTo(readError_);
    readColumn->addWidget(readError_);
    auto* retry = new QPushButton(u"Réessayer"_s, readPane);
    retry->setObjectName(u"emailRetry"_s);
    TavikButtonStyles::small().applyTo(retry, ButtonKind::text);
    readColumn->addWidget(retry, 0, Qt::AlignLeft);
    stack_->addWidget(readPane);

    auto* formPane = new QWidget;
    auto* form = new QVBoxLayout(formPane);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(space::s8);
    // The card look: the card surface, its focus border in the primary colour, the text kept still;
    // 44 high, as the step was laid out for.
    field_ = new KitTextField(
        {.label = u"Adresse e-mail de votre établissement"_s,
         .objectName = u"etablissementEmail"_s,
         .hints = Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase,
         .placeholder = u"contact@monrestaurant.fr"_s,
         .look = KitTextField::Look::card,
         .spacing = 8,
         .minimumHeight = 44,
         .errorMaxLines = 3},
        formPane);
    form->addWidget(field_);
    auto* help = new QLabel(
        u"Vos clients la verront : elle figure dans vos conditions de vente, et sur les bons de "
        u"commande que vous envoyez à vos fournisseurs. Ce n'est pas l'adresse avec laquelle vous "
        u"vous connectez à Tavik — mais vous pouvez mettre la même si vous n'en avez pas d'autre."_s,
        formPane);
    help->setWordWrap(true);
    textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(help);
    form->addWidget(help);
    shortcut_ = new QPushButton(formPane);
    shortcut_->setObjectName(u"emailShortcut"_s);
    TavikButtonStyle link = TavikButtonStyles::small();
    link.foreground = c.accentStrong;
    link.padding = QMargins(0, 0, 0, 0);
    link.applyTo(shortcut_, ButtonKind::text);
    // The address may be long: its caption wraps on a phone rather than widening the page.
    auto* shortcutRow = new QHBoxLayout(shortcut_);
    shortcutRow->setContentsMargins(0, space::s4, 0, space::s4);
    shortcutText_ = new WrapLabel(shortcut_);
    shortcutText_->setObjectName(u"emailShortcutText"_s);
    shortcutText_->setWordWrap(true);
    shortcutText_->setTextFormat(Qt::PlainText);
    shortcutText_->setAttribute(Qt::WA_TransparentForMouseEvents);
    textStyles(this).bodySmall.weight(600).withColor(c.accentStrong).applyTo(shortcutText_);
    shortcutRow->addWidget(shortcutText_);
    // As high as its wrapped caption, which a button's fixed height would cut.
    QSizePolicy wraps(QSizePolicy::Preferred, QSizePolicy::Minimum);
    wraps.setHeightForWidth(true);
    shortcut_->setSizePolicy(wraps);
    form->addWidget(shortcut_);
    stack_->addWidget(formPane);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new SettingsFormCard(u"Adresse e-mail de votre établissement"_s, QString(), {stack_}));

    auto& notifier = scope_.notifier(etablissementEmailProvider);
    field_->onChanged([&notifier](const QString& text) { notifier.saisir(text); });
    connect(retry, &QPushButton::clicked, this,
            [this] { scope_.invalidate(settings::restoSettingsControllerProvider); });
    connect(shortcut_, &QPushButton::clicked, this,
            [this] { appliquerRaccourci(shortcut_->property("email").toString()); });

    const auto again = [this](const auto&) { refresh(); };
    scope_.listen(etablissementEmailProvider, this, again);
    scope_.listen(settings::restoSettingsControllerProvider, this, again);
    scope_.listen(currentUserProvider, this, again);
    scope_.listen(currentRestoIdProvider, this, again);
    refresh();
}

void EtablissementEmailCard::refresh() {
    const std::optional<UserModel> user = scope_.read(currentUserProvider);
    const QString signInEmail = user && user->email ? user->email->trimmed() : QString();
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        stack_->setCurrentIndex(0);
        return;
    }
    const AsyncValue<settings::Resto> resto = scope_.read(settings::restoSettingsControllerProvider);
    if (resto.hasError() && !resto.hasValue()) {
        if (!readErrorReported_) {
            readErrorReported_ = true;
            QTimer::singleShot(
                0, this, [this] { scope_.notifier(etablissementEmailProvider).signalerLectureImpossible(); });
        }
        stack_->setCurrentIndex(1);
        return;
    }
    stack_->setCurrentIndex(2);
    if (restoId != filledFor_ && resto.hasValue()) {
        filledFor_ = restoId;
        readErrorReported_ = false;
        const QString email = resto.value().email.value_or(QString()).trimmed();
        QTimer::singleShot(0, this, [this, email, id = *restoId] {
            scope_.notifier(etablissementEmailProvider).hydraterDepuisEtablissement(email, id);
            const QString saisie = scope_.read(etablissementEmailProvider).saisie;
            if (field_->text() != saisie) {
                field_->setText(saisie);
                field_->lineEdit()->setCursorPosition(int(saisie.size()));
            }
        });
    }
    const EtablissementEmailEtat etat = scope_.read(etablissementEmailProvider);
    if (field_->text() != etat.saisie && !field_->lineEdit()->hasFocus()) {
        field_->setText(etat.saisie);
    }
    field_->setError(etat.erreur);
    field_->setEditable(!etat.enCours);
    shortcut_->setVisible(!signInEmail.isEmpty());
    shortcut_->setEnabled(!etat.enCours);
    shortcutText_->setText(kEmailEtablissementRaccourci(signInEmail));
    shortcut_->setAccessibleName(shortcutText_->text());
    shortcut_->setProperty("email", signInEmail);
}

void EtablissementEmailCard::appliquerRaccourci(const QString& email) {
    field_->setText(email);
    field_->lineEdit()->setCursorPosition(int(email.size()));
    scope_.notifier(etablissementEmailProvider).saisir(email);
}

}  // namespace tavik::onboarding
