/*
 * Builds the supplier form from a list of field declarations, then lets a notifier's state drive
 * its errors and its busy look. In creation, typing in the name or SIRET field starts a timer, the
 * timer sets a query, and the query's subscription fills the suggestion panel under that field.
 * Picking a suggestion writes into the form and empties both panels. Submitting checks the form
 * locally first, then saves in a coroutine that closes the modal on success and leaves it open on
 * failure. In edit mode the panels, the duplicate notice and the timers stay null, and the
 * handlers that edits and focus changes reach test for that.
 */
#include "features/staff/achats/fournisseurs/widgets/fournisseur_creation_modal.h"

#include "features/staff/achats/fournisseurs/state/banque_fournisseurs_providers.h"
#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/modal_busy_guard.h"
#include "shared/components/suggestion_list_panel.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/forms/kit_form.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::achats {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The timer starts at an edit, so the lookup waits for this pause instead of running on every
// keystroke.
constexpr auto kLookupPause = 350ms;
// When a field loses the focus its panel is emptied only after this delay, which leaves a click on
// a suggestion time to find its entry.
constexpr auto kSuggestionsLinger = 250ms;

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

// The body and footer are created here because the base class needs them as constructor arguments
// and the main constructor needs them too. `fournisseur` is copied, not moved: the footer's label
// reads it in the same argument list, whose evaluation order is not fixed.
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

    // In creation an empty supplier takes the place of the stored one, so a single path builds the
    // fields and the form for both modes.
    const Fournisseur stored = fournisseur_.value_or(Fournisseur{});
    QList<FournisseurField> fields = fournisseurFields(stored);
    // The form gets its specs before the sort, so it keeps the declared order; sorting by `place`
    // only changes the order on screen. The sort is stable: fields with the same place stay in
    // declared order.
    form_ = new KitForm(fournisseurSpecs(fields), stored, this);
    std::stable_sort(fields.begin(), fields.end(),
                     [](const FournisseurField& a, const FournisseurField& b) { return a.place < b.place; });
    for (const FournisseurField& field : fields) {
        column->addWidget(addField(field));
        if (!creating) {
            continue;
        }
        if (field.spec.key == kFournisseurNomKey) {
            // The panel reports the index of the picked row, which is looked up in `nomFound_`;
            // lookUp() therefore has to fill that list and the panel's entries in the same order.
            // QList::value() returns a copy, and an empty suggestion for an index out of range.
            nomSuggestions_ = new SuggestionListPanel(
                u"nomSuggestions"_s, u"nomSuggestion"_s, SuggestionListPanel::DetailPlacement::Below,
                [this](qsizetype i) { applySuggestion(nomFound_.value(i), false); });
            nomSuggestions_->setMaximumWidth(500);
            nomSuggestions_->hide();
            column->addWidget(nomSuggestions_);
        } else if (field.spec.key == kFournisseurSiretKey) {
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
    }
    column->addStretch();
    // The error is removed from the notifier's state rather than from the field, since render()
    // shows whatever errors that state holds.
    connect(form_, &KitForm::mended, this, [this](const QString& key) {
        scope_.notifier(fournisseurFormNotifierProvider).clearFieldError(key);
    });
    connect(form_, &KitForm::edited, this, &FournisseurCreationModal::onEdited);

    footer_->setOnPrimary([this] { submit(); });
    footer_->setOnCancel([this] { closeTavikModal(this); });
    guard_ = new ModalBusyGuard(this);

    if (creating) {
        const std::shared_ptr<Clock> clock = scope_.read(clockProvider);
        nomDebounce_ = clock->createTimer(this, TimerMode::SingleShot, kLookupPause,
                                          [this] { setNomQuery(form_->text(kFournisseurNomKey)); });
        // An empty query closes the lookup and hides the panel.
        nomFocusLoss_ = clock->createTimer(this, TimerMode::SingleShot, kSuggestionsLinger,
                                           [this] { setNomQuery(QString()); });
        siretDebounce_ = clock->createTimer(this, TimerMode::SingleShot, kLookupPause, [this] {
            // The lookup asks for the 9-digit SIREN and keeps it while the rest is typed.
            const QString digits = digitsOnly(form_->text(kFournisseurSiretKey));
            // "123 456 789 01" gives the query "123456789". The digits typed after the ninth give
            // the same query again, which lookUp() ignores while its subscription is active; under
            // 9 digits the query is empty.
            setSiretQuery(digits.size() >= 9 ? digits.left(9) : QString());
        });
        siretFocusLoss_ = clock->createTimer(this, TimerMode::SingleShot, kSuggestionsLinger,
                                             [this] { setSiretQuery(QString()); });
        form_->field(kFournisseurNomKey)->edit()->installEventFilter(this);
        form_->field(kFournisseurSiretKey)->edit()->installEventFilter(this);
        // The supplier list can change after the SIRET was typed, so each new value of it runs the
        // duplicate check again.
        scope_.listen(
            fournisseursWithStatsProvider, this, [this](const auto&) { refreshDoublonNotice(); },
            FireImmediately);
    }
    // This comes last because FireImmediately calls render() at once, and render() uses the
    // footer, the guard and the form without testing them.
    scope_.listen(
        fournisseurFormNotifierProvider, this, [this](const auto&) { render(); }, FireImmediately);
}

// Returns the widget to put in the column: the field itself, or for the address a holder around
// it.
QWidget* FournisseurCreationModal::addField(const FournisseurField& declared) {
    const QString& key = declared.spec.key;
    const bool adresse = key == kFournisseurAdresseKey;
    KitTextField* field =
        form_->make(key, nullptr,
                    {.objectName = adresse ? u"fournisseurAdresse"_s : u"fournisseur_"_s + key,
                     .look = KitTextField::Look::standard,
                     .caption = KitTextField::Caption::strong,
                     .minimumHeight = adresse ? -1 : 40,
                     .bareEdit = adresse});
    if (!adresse) {
        field->setMaximumWidth(declared.width);
        return field;
    }
    // Three lines always: the address is a block of lines, never a growing one.
    QPlainTextEdit* edit = field->textEdit();
    // The height follows the font: with a line spacing of 17, it is 3 * 17 + 20 = 71.
    edit->setFixedHeight(3 * edit->fontMetrics().lineSpacing() + 20);
    // A bare field takes its edit's bounds as its own: its holder keeps it to the form's width.
    auto* holder = new QWidget;
    holder->setMaximumWidth(declared.width);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(field);
    return holder;
}

void FournisseurCreationModal::onEdited(const QString& key) {
    if (key == kFournisseurNomKey && nomDebounce_) {
        nomDebounce_->start();
    } else if (key == kFournisseurSiretKey && siretDebounce_) {
        // The duplicate check does not wait for the pause: it reads the supplier list already held
        // and starts no lookup.
        siretDebounce_->start();
        refreshDoublonNotice();
    }
}

// Only starts timers and passes the event on, so the edits keep their own focus handling. The four
// timers are created together, so testing one of them is enough to know the modal is in creation.
bool FournisseurCreationModal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && nomFocusLoss_) {
        if (watched == form_->field(kFournisseurNomKey)->edit()) {
            nomFocusLoss_->start();
        } else if (watched == form_->field(kFournisseurSiretKey)->edit()) {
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

// Serves both fields: `fromSiret` picks the panel, subscription, results and current query, which
// must all belong to the same side. The references point at members, so assigning through them
// updates the modal.
void FournisseurCreationModal::lookUp(bool fromSiret, const QString& query) {
    SuggestionListPanel* panel = fromSiret ? siretSuggestions_ : nomSuggestions_;
    ProviderSubscription& lookup = fromSiret ? siretLookup_ : nomLookup_;
    QList<EntrepriseSuggestion>& found = fromSiret ? siretFound_ : nomFound_;
    const QString trimmed = query.trimmed();
    QString& current = fromSiret ? siretQuery_ : nomQuery_;
    // A repeated query of 3 characters or more is skipped only while its subscription is active;
    // otherwise it is looked up again.
    if (trimmed == current && (trimmed.size() < 3 || lookup.isActive())) {
        return;  // the same query: its suggestions stay as they are
    }
    current = trimmed;
    // The previous lookup is closed before anything else shows, so a late answer to an older query
    // cannot replace the newer suggestions.
    lookup.close();
    // Stores the results before showing them, as the panel's callback finds the picked row by its
    // index in `found`. An empty list hides the panel.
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
    // "ab" only empties the panel, while "abc" starts a lookup.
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

// A suggestion completes what the user typed. The field it was picked from may be overwritten, the
// others are filled only when blank. The callers pass a copy, so emptying the result lists below
// does not touch `s`.
void FournisseurCreationModal::applySuggestion(const EntrepriseSuggestion& s, bool fromSiret) {
    // Written by the form, not typed: no error cleared, no lookup started.
    const auto fillIfBlank = [this](const QString& key, const std::optional<QString>& value) {
        if (!isBlank(value) && form_->text(key).trimmed().isEmpty()) {
            form_->setText(key, *value);
        }
    };
    if (fromSiret) {
        // A SIRET of 14 digits or more is kept. A shorter one, such as the 9 digits that found the
        // company, is replaced by the suggestion's SIRET, or emptied when it has none.
        if (digitsOnly(form_->text(kFournisseurSiretKey)).size() < 14) {
            form_->setText(kFournisseurSiretKey, isBlank(s.siret) ? QString() : s.siret->trimmed());
        }
        fillIfBlank(kFournisseurNomKey, s.nom);
    } else {
        form_->setText(kFournisseurNomKey, s.nom);
        fillIfBlank(kFournisseurSiretKey, s.siret);
    }
    fillIfBlank(u"tva_intra_communautaire"_s, s.tvaIntra);
    fillIfBlank(kFournisseurAdresseKey, adresseComplete(s));
    fillIfBlank(u"telephone"_s, s.telephone);
    fillIfBlank(u"email"_s, s.email);
    // A pause still running would read the field again and reopen the panel just after the pick,
    // so both timers stop before the queries are emptied.
    nomDebounce_->stop();
    siretDebounce_->stop();
    setNomQuery(QString());
    setSiretQuery(QString());
    // Losing the focus starts the linger timer through eventFilter(); its empty query then equals
    // the current one and changes nothing.
    form_->field(fromSiret ? kFournisseurSiretKey : kFournisseurNomKey)->edit()->clearFocus();
    // Needed here because text written by the form does not go through onEdited(), which otherwise
    // refreshes the notice.
    refreshDoublonNotice();
}

void FournisseurCreationModal::refreshDoublonNotice() {
    if (!doublon_) {
        return;
    }
    const AsyncValue<QList<Fournisseur>> all = scope_.read(fournisseursWithStatsProvider);
    const QString digits = digitsOnly(form_->text(kFournisseurSiretKey));
    std::optional<QString> existing;
    // Only a complete SIRET is compared, and by digits alone, so "123 456 789 00012" matches a
    // stored "12345678900012". The first match gives the name shown; with no list yet, the notice
    // stays hidden.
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
    form_->showErrors(s.fieldErrors);
}

void FournisseurCreationModal::submit() {
    // Ignores a second submit while the first is still being saved.
    if (scope_.read(fournisseurFormNotifierProvider).isSubmitting) {
        return;
    }
    const OrderedFormFieldErrors local =
        fournisseurClientErrors(form_->check(), form_->texts(), fournisseur_.value_or(Fournisseur{}));
    if (!local.isEmpty()) {
        FormFieldErrors byKey;
        for (const auto& [key, message] : local) {
            byKey.insert(key, message);
        }
        // Local errors go through the notifier, so they are shown by render() and cleared by the
        // `mended` signal. Nothing is sent.
        scope_.notifier(fournisseurFormNotifierProvider).setFieldErrors(byKey);
        return;
    }
    // The form's values are read while the lambda is created, so the save works on what was
    // entered at the time of the submit.
    launch(this, [this, fields = form_->body()]() -> QCoro::Task<> {
        // The modal can be destroyed while the save is awaited. `self` tells whether it still
        // exists, and no member may be used after the await before that test.
        QPointer<FournisseurCreationModal> self(this);
        const Scope scope = scope_;
        const bool creating = !fournisseur_;
        auto saving = scope.notifier(fournisseurFormNotifierProvider).submit(fields, fournisseur_);
        const bool saved = co_await saving;
        if (!self) {
            co_return;
        }
        if (saved) {
            // The window is taken before the modal closes because the toast is shown on it
            // afterwards.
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
        // The modal stays open with its input. Field errors already show through render(), so only
        // a global error needs a toast.
        if (state.globalError) {
            Toast::error(this, u"Erreur"_s, *state.globalError);
        }
    });
}

}  // namespace tavik::achats
