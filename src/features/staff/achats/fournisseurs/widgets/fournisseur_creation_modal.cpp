#include "features/staff/achats/fournisseurs/widgets/fournisseur_creation_modal.h"

#include "core/utils/validators.h"
#include "features/staff/achats/fournisseurs/state/banque_fournisseurs_providers.h"
#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"
#include "features/staff/achats/fournisseurs/utils/fournisseur_form_checks.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/labelled_field.h"
#include "shared/components/modal_busy_guard.h"
#include "shared/components/suggestion_list_panel.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/forms/field_errors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr auto kLookupPause = 350ms;
constexpr auto kSuggestionsLinger = 250ms;

const QString kNom = u"nom"_s;
const QString kDescription = u"description"_s;
const QString kSiret = u"siret"_s;
const QString kTva = u"tva_intra_communautaire"_s;
const QString kIban = u"iban"_s;
const QString kBic = u"bic"_s;
const QString kTelephone = u"telephone"_s;
const QString kEmail = u"email"_s;
const QString kAdresse = u"adresse"_s;
const QString kRcs = u"rcs"_s;

bool isBlank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

// The second line of a suggestion: the first of SIRET, address and VAT number given.
std::optional<QString> suggestionDetail(const EntrepriseSuggestion& s) {
    for (const std::optional<QString>& value : {s.siret, s.adresse, s.tvaIntra}) {
        if (value) {
            return value->trimmed().isEmpty() ? std::nullopt : value;
        }
    }
    return std::nullopt;
}

}  // namespace

FournisseurCreationModal::FournisseurCreationModal(Scope scope, std::optional<Fournisseur> fournisseur,
                                                   QWidget* parent)
    : FournisseurCreationModal(
          scope, fournisseur, new QWidget,
          new TavikSheetFooter({.primaryLabel = fournisseur ? u"Modifier"_s : u"Créer"_s}), parent) {}

FournisseurCreationModal::FournisseurCreationModal(Scope scope, std::optional<Fournisseur> fournisseur,
                                                   QWidget* body, TavikSheetFooter* footer, QWidget* parent)
    : KitDialogCard(body, footer, 700, 900, parent),
      scope_(scope),
      fournisseur_(std::move(fournisseur)),
      footer_(footer) {
    setObjectName(u"fournisseurCreationModal"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool creating = !fournisseur_;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s24);

    auto* title = new QLabel(creating ? u"Nouveau fournisseur"_s : u"Modifier fournisseur"_s);
    title->setObjectName(u"fournisseurModalTitle"_s);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);

    const auto place = [column](QWidget* w) { column->addWidget(w); };
    place(addField(kNom, u"Nom"_s, 500));
    if (creating) {
        nomSuggestions_ = new SuggestionListPanel(
            u"nomSuggestions"_s, u"nomSuggestion"_s, SuggestionListPanel::DetailPlacement::Below,
            [this](qsizetype i) { applySuggestion(nomFound_.value(i), false); });
        nomSuggestions_->setMaximumWidth(500);
        nomSuggestions_->hide();
        column->addWidget(nomSuggestions_);
    }
    place(addField(kDescription, u"Description (Ex: Vins & Spiritueux, Viandes etc...)"_s, 500));
    place(addField(kSiret, u"SIRET"_s, 500));
    if (creating) {
        siretSuggestions_ = new SuggestionListPanel(
            u"siretSuggestions"_s, u"siretSuggestion"_s, SuggestionListPanel::DetailPlacement::Below,
            [this](qsizetype i) { applySuggestion(siretFound_.value(i), true); });
        siretSuggestions_->setMaximumWidth(500);
        siretSuggestions_->hide();
        column->addWidget(siretSuggestions_);
        doublon_ = new QLabel;
        doublon_->setObjectName(u"siretDoublon"_s);
        doublon_->setWordWrap(true);
        doublon_->setMaximumWidth(500);
        t.bodyMedium.weight(600).withColor(c.warning).applyTo(doublon_);
        doublon_->hide();
        column->addWidget(doublon_);
    }
    place(addField(kTva, u"Num. TVA Intra communautaire"_s, 500));
    place(addField(kIban, u"IBAN"_s, 500));
    place(addField(kBic, u"BIC"_s, 300));
    place(addField(kTelephone, u"Tel."_s, 300));
    fields_[kTelephone]->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    place(addField(kEmail, u"Email"_s, 500));
    fields_[kEmail]->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);

    auto* adresseBox = new QWidget;
    adresseBox->setMaximumWidth(500);
    auto* adresseColumn = new QVBoxLayout(adresseBox);
    adresseColumn->setContentsMargins(0, 0, 0, 0);
    adresseColumn->setSpacing(space::s6);
    auto* adresseLabel = new QLabel(u"Adresse"_s);
    t.labelLarge.weight(600).withColor(c.textPrimary).applyTo(adresseLabel);
    adresseColumn->addWidget(adresseLabel);
    auto* adresseField = new KitTextField({.objectName = u"fournisseurAdresse"_s,
                                           .maxLines = 2,
                                           .look = KitTextField::Look::standard,
                                           .bareEdit = true});
    adresse_ = adresseField->textEdit();
    adresse_->setTabChangesFocus(true);
    adresse_->setFixedHeight(3 * adresse_->fontMetrics().lineSpacing() + 20);
    adresseColumn->addWidget(adresseField);
    adresseError_ = new QLabel;
    adresseError_->setObjectName(u"fournisseurAdresseError"_s);
    adresseError_->setWordWrap(true);
    t.bodySmall.withColor(c.error).applyTo(adresseError_);
    adresseError_->hide();
    adresseColumn->addWidget(adresseError_);
    column->addWidget(adresseBox);
    connect(adresse_, &QPlainTextEdit::textChanged, this, [this] {
        if (!programmatic_) {
            scope_.notifier(fournisseurFormNotifierProvider).clearFieldError(kAdresse);
        }
    });
    place(addField(kRcs, u"RCS (Ex: Paris 552 044 992)"_s, 500));
    column->addStretch();

    footer_->setOnPrimary([this] { submit(); });
    footer_->setOnCancel([this] { closeTavikModal(this); });
    guard_ = new ModalBusyGuard(this);

    if (fournisseur_) {
        const Fournisseur& f = *fournisseur_;
        programmatic_ = true;
        const std::pair<QString, std::optional<QString>> prefill[] = {
            {kNom, f.nom},
            {kDescription, f.description},
            {kSiret, f.siret},
            {kTva, f.tvaIntraCommunautaire},
            {kIban, f.iban},
            {kBic, f.bic},
            {kTelephone, f.telephone},
            {kEmail, f.email},
            {kRcs, f.rcs},
        };
        for (const auto& [key, value] : prefill) {
            fields_[key]->lineEdit()->setText(value.value_or(QString()));
        }
        adresse_->setPlainText(f.adresse.value_or(QString()));
        programmatic_ = false;
        initialIban_ = Validators::compactBank(f.iban.value_or(QString()));
        initialBic_ = Validators::compactBank(f.bic.value_or(QString()));
    } else {
        const std::shared_ptr<Clock> clock = scope_.read(clockProvider);
        QLineEdit* nom = fields_[kNom]->lineEdit();
        QLineEdit* siret = fields_[kSiret]->lineEdit();
        nomDebounce_ = clock->createTimer(this, TimerMode::SingleShot, kLookupPause,
                                          [this, nom] { setNomQuery(nom->text()); });
        nomFocusLoss_ = clock->createTimer(this, TimerMode::SingleShot, kSuggestionsLinger,
                                           [this] { setNomQuery(QString()); });
        siretDebounce_ = clock->createTimer(this, TimerMode::SingleShot, kLookupPause, [this, siret] {
            // The lookup asks for the 9-digit SIREN and keeps it while the rest is typed.
            const QString digits = digitsOnly(siret->text());
            setSiretQuery(digits.size() >= 9 ? digits.left(9) : QString());
        });
        siretFocusLoss_ = clock->createTimer(this, TimerMode::SingleShot, kSuggestionsLinger,
                                             [this] { setSiretQuery(QString()); });
        connect(nom, &QLineEdit::textChanged, this, [this] {
            if (!programmatic_) {
                nomDebounce_->start();
            }
        });
        connect(siret, &QLineEdit::textChanged, this, [this] {
            if (!programmatic_) {
                siretDebounce_->start();
            }
            refreshDoublonNotice();
        });
        nom->installEventFilter(this);
        siret->installEventFilter(this);
        scope_.listen(
            fournisseursWithStatsProvider, this, [this](const auto&) { refreshDoublonNotice(); },
            FireImmediately);
    }
    scope_.listen(
        fournisseurFormNotifierProvider, this, [this](const auto&) { render(); }, FireImmediately);
}

KitTextField* FournisseurCreationModal::addField(const QString& key, const QString& label, int width) {
    auto* field = newLabelledField(label, u"fournisseur_"_s + key);
    field->setMaximumWidth(width);
    // Long captions ("Description (Ex: …)") wrap on a phone rather than being cut.
    if (auto* caption = field->findChild<QLabel*>()) {
        caption->setWordWrap(true);
    }
    fields_.insert(key, field);
    connect(field->lineEdit(), &QLineEdit::textChanged, this, [this, key] {
        if (!programmatic_) {
            scope_.notifier(fournisseurFormNotifierProvider).clearFieldError(key);
        }
    });
    return field;
}

FournisseurFormTexts FournisseurCreationModal::texts() const {
    const auto text = [this](const QString& key) { return fields_.value(key)->text(); };
    return {
        .nom = text(kNom),
        .description = text(kDescription),
        .siret = text(kSiret),
        .tvaIntraCommunautaire = text(kTva),
        .iban = text(kIban),
        .bic = text(kBic),
        .telephone = text(kTelephone),
        .email = text(kEmail),
        .adresse = adresse_->toPlainText(),
        .rcs = text(kRcs),
    };
}

bool FournisseurCreationModal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && nomFocusLoss_) {
        if (watched == fields_[kNom]->lineEdit()) {
            nomFocusLoss_->start();
        } else if (watched == fields_[kSiret]->lineEdit()) {
            siretFocusLoss_->start();
        }
    }
    return KitDialogCard::eventFilter(watched, event);
}

void FournisseurCreationModal::setNomQuery(const QString& query) {
    lookUp(false, query);
}

void FournisseurCreationModal::setSiretQuery(const QString& query) {
    lookUp(true, query);
}

void FournisseurCreationModal::lookUp(bool fromSiret, const QString& query) {
    SuggestionListPanel* panel = fromSiret ? siretSuggestions_ : nomSuggestions_;
    ProviderSubscription& lookup = fromSiret ? siretLookup_ : nomLookup_;
    QList<EntrepriseSuggestion>& found = fromSiret ? siretFound_ : nomFound_;
    const QString trimmed = query.trimmed();
    QString& current = fromSiret ? siretQuery_ : nomQuery_;
    if (trimmed == current && (trimmed.size() < 3 || lookup.isActive())) {
        return;  // the same query: its suggestions stay as they are
    }
    current = trimmed;
    lookup.close();
    const auto show = [panel, &found](const QList<EntrepriseSuggestion>& suggestions) {
        found = suggestions;
        QList<SuggestionEntry> entries;
        for (const EntrepriseSuggestion& s : suggestions) {
            entries.append({s.nom, suggestionDetail(s),
                            s.source == u"banque" ? u"Banque Tavik"_s : u"Annuaire officiel"_s});
        }
        panel->setEntries(entries);
        panel->setVisible(!entries.isEmpty());
    };
    if (trimmed.size() < 3) {
        show({});
        return;
    }
    lookup = scope_.listen(
        banqueFournisseursSearchProvider(trimmed),
        [show](const AsyncValue<QList<EntrepriseSuggestion>>& value) {
            // While it looks up, after a failure or with nothing found, nothing shows.
            show(value.isData() ? value.value() : QList<EntrepriseSuggestion>());
        },
        FireImmediately);
}

void FournisseurCreationModal::applySuggestion(const EntrepriseSuggestion& s, bool fromSiret) {
    programmatic_ = true;
    const auto fillIfBlank = [](QLineEdit* edit, const std::optional<QString>& value) {
        if (!isBlank(value) && edit->text().trimmed().isEmpty()) {
            edit->setText(*value);
        }
    };
    QLineEdit* nom = fields_[kNom]->lineEdit();
    QLineEdit* siret = fields_[kSiret]->lineEdit();
    if (fromSiret) {
        if (digitsOnly(siret->text()).size() < 14) {
            siret->setText(isBlank(s.siret) ? QString() : s.siret->trimmed());
        }
        fillIfBlank(nom, s.nom);
    } else {
        nom->setText(s.nom);
        fillIfBlank(siret, s.siret);
    }
    fillIfBlank(fields_[kTva]->lineEdit(), s.tvaIntra);
    if (adresse_->toPlainText().trimmed().isEmpty()) {
        if (const std::optional<QString> adresse = adresseComplete(s)) {
            adresse_->setPlainText(*adresse);
        }
    }
    fillIfBlank(fields_[kTelephone]->lineEdit(), s.telephone);
    fillIfBlank(fields_[kEmail]->lineEdit(), s.email);
    programmatic_ = false;
    nomDebounce_->stop();
    siretDebounce_->stop();
    setNomQuery(QString());
    setSiretQuery(QString());
    (fromSiret ? siret : nom)->clearFocus();
    refreshDoublonNotice();
}

void FournisseurCreationModal::refreshDoublonNotice() {
    if (!doublon_) {
        return;
    }
    const AsyncValue<QList<Fournisseur>> all = scope_.read(fournisseursWithStatsProvider);
    const QString digits = digitsOnly(fields_[kSiret]->text());
    std::optional<QString> existing;
    if (all.hasValue() && digits.size() == 14) {
        for (const Fournisseur& f : all.value()) {
            if (f.siret && digitsOnly(*f.siret) == digits) {
                existing = f.nom;
                break;
            }
        }
    }
    doublon_->setText(existing ? u"Ce SIRET existe déjà : "_s + *existing : QString());
    doublon_->setVisible(existing.has_value());
}

void FournisseurCreationModal::render() {
    const FournisseurFormState s = scope_.read(fournisseurFormNotifierProvider);
    footer_->setSubmitting(s.isSubmitting);
    guard_->setBusy(s.isSubmitting);
    showFieldErrors(fields_, s.fieldErrors);
    adresseError_->setText(s.fieldErrors.value(kAdresse));
    adresseError_->setVisible(s.fieldErrors.contains(kAdresse));
}

void FournisseurCreationModal::submit() {
    if (scope_.read(fournisseurFormNotifierProvider).isSubmitting) {
        return;
    }
    const FournisseurFormTexts typed = texts();
    auto& form = scope_.notifier(fournisseurFormNotifierProvider);
    const QMap<QString, QString> local = fournisseurClientErrors(typed, initialIban_, initialBic_);
    if (!local.isEmpty()) {
        form.setFieldErrors(local);
        return;
    }
    launch(this, [this, typed]() -> QCoro::Task<> {
        QPointer<FournisseurCreationModal> self(this);
        const Scope scope = scope_;
        const bool creating = !fournisseur_;
        auto saving = scope.notifier(fournisseurFormNotifierProvider).submit(typed, fournisseur_);
        const bool saved = co_await saving;
        if (!self) {
            co_return;
        }
        if (saved) {
            QPointer<QWidget> window = this->window();
            closeTavikModal(this);
            if (creating) {
                Toast::success(window, u"Fournisseur ajouté"_s, u"Fournisseur créé avec succès"_s);
            } else {
                Toast::success(window, u"Enregistré"_s);
            }
            co_return;
        }
        const FournisseurFormState state = scope.read(fournisseurFormNotifierProvider);
        if (state.globalError) {
            Toast::error(this, u"Erreur"_s, *state.globalError);
        }
    });
}

}  // namespace tavik::achats
