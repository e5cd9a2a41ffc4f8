/*
 * Lays out the form in the constructor, then keeps what the user chose in plain members (dates,
 * blockings, errors, saving flag) that refresh() copies into the widgets. The date buttons launch
 * choisirDate(), which stores its day through choisirJour(); the switches write their flags
 * directly. Saving goes from enregistrer() through valider() to the closures controller, and a
 * refusal comes back through afficherErreurServeur() into the error row under the dates. A handler
 * that changes a member has to be followed by refresh(), or the dialog keeps showing the previous
 * state. The coroutines check a QPointer after each wait because the dialog can be gone by then.
 */
#include "features/staff/settings/widgets/closure_edit_sheet.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/date_format.h"
#include "features/staff/settings/data/resto_closures_api.h"
#include "features/staff/settings/state/resto_closures_controller.h"
#include "features/staff/settings/widgets/settings_text_field.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/settings_switch_row.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

// Used for a refusal that carries no message and for failures that are not an AppException.
const QString kClosureErreurGenerique = unexpectedFailureMessage();

// Returns the row and hands its label back through text, because the caller needs both: refresh()
// writes the label and shows or hides the whole row, icon included.
QWidget* closureErrorRow(const QString& name, QLabel** text, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(space::s6);
    auto* glyph = new QLabel(row);
    glyph->setPixmap(kitIconPixmap(KitIcon::errorCircle, 16, c.danger));
    line->addWidget(glyph, 0, Qt::AlignTop);
    *text = new QLabel(row);
    (*text)->setWordWrap(true);
    textStyles(parent).bodySmall.withColor(c.danger).applyTo(*text);
    line->addWidget(*text, 1);
    // Hidden explicitly so that the row takes no room in the layout until refresh() finds an error
    // to show.
    row->hide();
    return row;
}

// The button is left without text here; refresh() writes the date into it. The caption doubles as
// its accessible name, since the visible text would be just a date.
QWidget* closureDateField(const QString& label, const QString& name, QPushButton** box, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* field = new QWidget(parent);
    auto* column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s4);
    auto* caption = new QLabel(label, field);
    textStyles(parent).labelMedium.withColor(c.textSecondary).applyTo(caption);
    column->addWidget(caption);
    *box = new QPushButton(field);
    (*box)->setObjectName(name);
    (*box)->setAccessibleName(label);
    (*box)->setIcon(kitIconForButton(KitIcon::clock, 18, c.textSecondary, c.textTertiary));
    TavikButtonStyles::standard().applyTo(*box, ButtonKind::outlined);
    (*box)->setMinimumHeight(44);
    column->addWidget(*box);
    return field;
}

}  // namespace

QString ClosureSheetMessages::chevauchement(const QDate& debut, const QDate& fin) {
    return u"Cette période chevauche la fermeture du "_s + formatDateNumeriqueFr(debut) + u" au "_s +
           formatDateNumeriqueFr(fin);
}

// Sets the members first, then builds the widgets from them, and calls refresh() last, once each
// widget it touches exists. A new closure starts as a single day, today, with both blockings on.
ClosureEditSheet::ClosureEditSheet(Scope scope, std::optional<RestoClosure> existante, QWidget* parent)
    : KitCard(Fill::surface, 520, 20, parent), scope_(scope), existante_(std::move(existante)) {
    setObjectName(u"closureEditSheet"_s);
    // The day is taken in local time: late in the evening UTC, a restaurant east of Greenwich is
    // already on the next date. It is read once, so the limits of the pickers don't move while the
    // dialog stays open.
    today_ = scope_.read(clockProvider)->now().toLocalTime().date();
    debut_ = existante_ ? existante_->startDate : today_;
    fin_ = existante_ ? existante_->endDate : today_;
    bloqueReservations_ = existante_ ? existante_->blockReservations : true;
    bloqueCommandes_ = existante_ ? existante_->blockOnlineOrdering : true;
    const AppColors& c = colors(this);

    auto* body = new QWidget(this);
    auto* outer = new QVBoxLayout(body);
    outer->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    outer->setSpacing(space::s16);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(existante_ ? u"Modifier la fermeture"_s : u"Ajouter une fermeture"_s, body);
    title->setObjectName(u"closureSheetTitle"_s);
    title->setWordWrap(true);
    textStyles(this).titleMedium.withColor(c.textPrimary).applyTo(title);
    header->addWidget(title, 1);
    auto* closeButton = new IconButton(KitIcon::close, u"Fermer"_s, body);
    closeButton->setObjectName(u"closureSheetClose"_s);
    connect(closeButton, &QToolButton::clicked, this, [this] { closeTavikModal(this, false); });
    // The header gives close_ no initial value, so it is cleared here; refresh() tests it before
    // use.
    close_ = nullptr;
    header->addWidget(closeButton, 0, Qt::AlignTop);
    outer->addLayout(header);

    auto* scroll = new FittingScrollArea(body);
    scroll->setObjectName(u"closureSheetScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    scroll->setWidget(content);
    // Has to come after setWidget(), which turns the background fill of its widget on. With the
    // fill off here and on the viewport, the card's own surface shows through.
    content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);

    auto* dates = new QHBoxLayout;
    dates->setSpacing(space::s12);
    dates->addWidget(closureDateField(u"Du"_s, u"closure-sheet-date-debut"_s, &debutBox_, content), 1);
    dates->addWidget(closureDateField(u"Au"_s, u"closure-sheet-date-fin"_s, &finBox_, content), 1);
    column->addLayout(dates);
    connect(debutBox_, &QPushButton::clicked, this, [this] { launch(this, choisirDate(true)); });
    connect(finBox_, &QPushButton::clicked, this, [this] { launch(this, choisirDate(false)); });
    auto* hint = new QLabel(u"Dernier jour de fermeture inclus"_s, content);
    textStyles(this).bodySmall.withColor(c.textTertiary).applyTo(hint);
    column->addWidget(hint);
    dateErrorRow_ = closureErrorRow(u"closure-sheet-date-error"_s, &dateErrorText_, content);
    column->addWidget(dateErrorRow_);

    message_ = new KitTextField(
        settingsFieldConfig(
            settingsInputDecoration(
                u"Message affiché à vos clients (facultatif)"_s, {},
                u"Exemple : Nous sommes en congés jusqu’au 2 janvier. Merci de votre fidélité, à très "
                u"vite !"_s),
            {.objectName = u"closure-sheet-message"_s,
             .maxLines = 4,
             .maxLength = 500,
             .hints = Qt::ImhMultiLine}),
        content);
    // A closure without a message opens with an empty field, and enregistrer() turns an empty
    // field back into no message.
    message_->setText(existante_ ? existante_->message.value_or(QString()) : QString());
    column->addWidget(message_);

    reservations_ = new SettingsSwitchRow(u"Bloquer les réservations en ligne"_s, {}, content);
    reservations_->toggle()->setObjectName(u"closure-sheet-bloque-reservations"_s);
    // The state is set before the signal is connected. The other way round, the handler could call
    // refresh() while commandes_ and footer_ are not built yet.
    reservations_->toggle()->setChecked(bloqueReservations_);
    connect(reservations_->toggle(), &ToggleSwitch::toggled, this, [this](bool on) {
        bloqueReservations_ = on;
        // The error is about the two switches together, so moving either one clears it; the rule
        // is checked again at the next save.
        blocageError_.reset();
        refresh();
    });
    column->addWidget(reservations_);
    commandes_ =
        new SettingsSwitchRow(u"Bloquer les commandes en ligne (QR code et Click & Collect)"_s, {}, content);
    commandes_->toggle()->setObjectName(u"closure-sheet-bloque-commandes"_s);
    commandes_->toggle()->setChecked(bloqueCommandes_);
    connect(commandes_->toggle(), &ToggleSwitch::toggled, this, [this](bool on) {
        bloqueCommandes_ = on;
        blocageError_.reset();
        refresh();
    });
    column->addWidget(commandes_);
    blocageErrorRow_ = closureErrorRow(u"closure-sheet-blocage-error"_s, &blocageErrorText_, content);
    column->addWidget(blocageErrorRow_);
    // Takes the spare height, so the fields stay together at the top when the content is shorter
    // than the scroll area.
    column->addStretch();
    outer->addWidget(scroll, 1);

    footer_ = new TavikSheetFooter({.primaryLabel = u"Enregistrer"_s,
                                    .onPrimary = [this] { enregistrer(); },
                                    .cancelLabel = u"Annuler"_s,
                                    .onCancel = [this] { closeTavikModal(this, false); }},
                                   body);
    outer->addWidget(footer_);
    setContent(body);
    // The close button follows the saving flag with the rest.
    close_ = closeButton;
    refresh();
}

// Earliest day on offer: today, or the start of the edited closure if it has already begun, so
// that its own start stays selectable. With today at 10/01/2027 and a closure begun on 24/12/2026,
// the pickers run from 24/12/2026 to 24/12/2029, as derniereDate() counts its three years from
// this day.
QDate ClosureEditSheet::premiereDate() const {
    if (existante_ && existante_->startDate < today_) {
        return existante_->startDate;
    }
    return today_;
}

QCoro::Task<> ClosureEditSheet::choisirDate(bool premier) {
    if (saving_) {
        co_return;
    }
    // The sheet can be deleted while the picker is open, so members must not be touched after the
    // wait until this pointer has been checked.
    QPointer<ClosureEditSheet> self(this);
    const QDate first = premiereDate();
    const QDate last = derniereDate();
    const QDate current = premier ? debut_ : fin_;
    // Both pickers get the same range, so a last day earlier than the first can be picked;
    // valider() reports it. The starting day is raised to the lower limit if it falls before it.
    auto picking = showDayPicker(
        this, current < first ? first : current, first, last,
        DayPickerTexts{.help = premier ? u"Premier jour de fermeture"_s : u"Dernier jour de fermeture"_s,
                       .confirm = u"Valider"_s});
    const std::optional<QDate> day = co_await picking;
    if (!self || !day) {
        co_return;
    }
    choisirJour(premier, *day);
}

// Moving the first day past the last one drags the last one along: with 24/12 to 02/01, choosing
// 05/01 as first day gives 05/01 to 05/01. Choosing a last day does not move the first.
void ClosureEditSheet::choisirJour(bool premier, const QDate& day) {
    if (premier) {
        debut_ = day;
        if (fin_ < debut_) {
            fin_ = debut_;
        }
    } else {
        fin_ = day;
    }
    // Also removes a server refusal, which is kept in the same member and spoke of the earlier
    // dates.
    dateError_.reset();
    refresh();
}

// Works out both errors before returning, so the user sees them together, and replaces whatever an
// earlier attempt left. Equal dates pass: that is a closure of one day, as the last day is
// included.
bool ClosureEditSheet::valider() {
    dateError_ = fin_ < debut_ ? std::optional<QString>(u"La date de fin doit être après la date de début"_s)
                               : std::nullopt;
    blocageError_ = !bloqueReservations_ && !bloqueCommandes_
                        ? std::optional<QString>(u"Choisissez au moins un blocage"_s)
                        : std::nullopt;
    refresh();
    return !dateError_ && !blocageError_;
}

// Looks for the conflicting closure in the list the controller already holds, without a request.
// Returns nothing if no list is held or none of its closures overlaps; the caller then uses a
// message without dates.
std::optional<RestoClosure> ClosureEditSheet::chevauchementConnu() const {
    const AsyncValue<QList<RestoClosure>> held = scope_.read(restoClosuresControllerProvider);
    if (!held.hasValue()) {
        return std::nullopt;
    }
    for (const RestoClosure& closure : held.value()) {
        // The closure being edited would overlap its own former dates.
        if (existante_ && closure.id == existante_->id) {
            continue;
        }
        // Both ends are inclusive, so a shared day counts. A closure from 24/12 to 02/01 against a
        // form from 02/01 to 05/01: 24/12 <= 05/01 and 02/01 >= 02/01, hence an overlap.
        if (closure.startDate <= fin_ && closure.endDate >= debut_) {
            return closure;
        }
    }
    return std::nullopt;
}

// Puts each refusal in the date error, including those that are not about dates. It just stores
// the text; enregistrer() calls refresh() afterwards. An error without a code reaches the last
// branch, which prefers the server's own message.
void ClosureEditSheet::afficherErreurServeur(const AppException& error) {
    const QString code = error.code().value_or(QString());
    if (code == u"CLOSURE_OVERLAP"_s) {
        const std::optional<RestoClosure> known = chevauchementConnu();
        dateError_ = known ? ClosureSheetMessages::chevauchement(known->startDate, known->endDate)
                           : u"Cette période chevauche une fermeture déjà enregistrée"_s;
    } else if (code == u"CLOSURE_IN_PAST"_s) {
        dateError_ = u"Une fermeture ne peut pas commencer dans le passé"_s;
    } else if (code == u"CLOSURE_NOT_FOUND"_s) {
        dateError_ = u"Cette fermeture n'existe plus. Fermez cette fenêtre et rechargez la liste."_s;
    } else {
        dateError_ = error.message().isEmpty() ? kClosureErreurGenerique : error.message();
    }
}

void ClosureEditSheet::enregistrer() {
    // The flag is tested first, so a second press during a save neither sends again nor changes
    // the errors on screen.
    if (saving_ || !valider()) {
        return;
    }
    const QString text = message_->text().trimmed();
    // A message made of spaces is empty once trimmed and is sent as no message.
    Json body = RestoClosuresApi::buildRequestBody(
        debut_, fin_, text.isEmpty() ? std::nullopt : std::optional<QString>(text), bloqueReservations_,
        bloqueCommandes_);
    // Locks the form before the request starts, so the values on screen stay those being sent.
    saving_ = true;
    refresh();
    launch(this, [this, body = std::move(body)]() mutable -> QCoro::Task<> {
        QPointer<ClosureEditSheet> self(this);
        const Scope scope = scope_;
        // A copy held by the coroutine, so the id passed to replace() stays valid during the wait
        // even if the sheet is deleted. No id means a creation.
        const std::optional<QString> id = existante_ ? std::optional<QString>(existante_->id) : std::nullopt;
        try {
            RestoClosuresController& closures = scope.notifier(restoClosuresControllerProvider);
            if (id) {
                auto saving = closures.replace(*id, std::move(body));
                co_await saving;
            } else {
                auto saving = closures.create(std::move(body));
                co_await saving;
            }
            if (self) {
                // This path returns without refresh(), so the fields stay disabled while the
                // dialog closes. The true passed on becomes the result of showClosureEditSheet().
                self->saving_ = false;
                closeTavikModal(self, true);
            }
            co_return;
        } catch (const AppException& e) {
            if (self) {
                afficherErreurServeur(e);
            }
        } catch (const std::exception&) {
            // Logged even when the sheet is gone; refusals caught above are not logged here.
            ErrorReporter::log(u"closure save"_s, log_names::kTavik, std::current_exception());
            if (self) {
                dateError_ = kClosureErreurGenerique;
            }
        }
        // Reached after a failure: unlocks the form and shows the error the handlers have just
        // stored, with the user's entries kept for another try.
        if (self) {
            saving_ = false;
            refresh();
        }
    });
}

// Can be called at any time after construction, as it derives everything from the members and
// changes none of them. A new input that must be locked during a save belongs here too.
void ClosureEditSheet::refresh() {
    debutBox_->setText(formatDateNumeriqueFr(debut_));
    finBox_->setText(formatDateNumeriqueFr(fin_));
    debutBox_->setEnabled(!saving_);
    finBox_->setEnabled(!saving_);
    message_->setEditable(!saving_);
    reservations_->toggle()->setEnabled(!saving_);
    commandes_->toggle()->setEnabled(!saving_);
    if (close_) {
        close_->setEnabled(!saving_);
    }
    footer_->setSubmitting(saving_);
    dateErrorText_->setText(dateError_.value_or(QString()));
    dateErrorRow_->setVisible(dateError_.has_value());
    blocageErrorText_->setText(blocageError_.value_or(QString()));
    blocageErrorRow_->setVisible(blocageError_.has_value());
}

// The modal receives ownership of the sheet. The value passed to closeTavikModal() inside the
// sheet is what the caller gets here.
QCoro::Task<std::optional<bool>> showClosureEditSheet(QWidget* context, Scope scope,
                                                      std::optional<RestoClosure> existante) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto shown = showTavikModal<bool>(
        context, std::make_unique<ClosureEditSheet>(scope, std::move(existante)), options);
    co_return co_await shown;
}

}  // namespace tavik::settings
