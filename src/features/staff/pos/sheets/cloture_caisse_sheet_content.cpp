/*
 * Builds and runs the form that closes the open cash session and then leads to its Z ticket. Three
 * state listeners drive the display: the session recap fills the labels through showRecap, while
 * the pending cash payments and the submission state go through refreshForm, which also runs on
 * each edit. A click on the close button enters cloturer, which applies its checks in order,
 * awaits the closing, then opens the ticket or hands over to proposerReemissionZ. Results arrive
 * after a suspension, so the coroutines hold the sheet by QPointer and carry their own copies of
 * the scope and session id.
 */
#include "features/staff/pos/sheets/cloture_caisse_sheet_content.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/offline/offline_providers.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/pos/state/cloture_caisse_notifier.h"
#include "features/staff/pos/state/cloture_caisse_providers.h"
#include "features/staff/pos/utils/caisse_form_rules.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_notice.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/centred_state_panel.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::pos {
namespace {

// The exception's own message, unless it is only its kind's default text.
QString clotureMessageOr(const AppException& e, const QString& fallback) {
    // Trimmed first, so that a message made of spaces counts as empty and a default text with
    // stray spaces still matches the list below.
    const QString message = e.message().trimmed();
    // Built once, on the first call. A message is compared whole with these texts: an exception
    // carrying exactly kConflict gives the caller's fallback, while one with a more specific
    // sentence keeps that sentence.
    static const QStringList kDefaults{QString::fromUtf16(app_error_messages::kUnauthorized),
                                       QString::fromUtf16(app_error_messages::kForbidden),
                                       QString::fromUtf16(app_error_messages::kNotFound),
                                       QString::fromUtf16(app_error_messages::kConflict),
                                       QString::fromUtf16(app_error_messages::kValidation),
                                       QString::fromUtf16(app_error_messages::kServer),
                                       QString::fromUtf16(app_error_messages::kNetwork),
                                       QString::fromUtf16(app_error_messages::kUnknown)};
    return message.isEmpty() || kDefaults.contains(message) ? fallback : message;
}

// Title and body of an error toast, returned as a pair so that choosing the wording stays apart
// from showing it, which needs a live widget.
struct ClotureToast {
    QString title;
    QString description;
};

// Picks the toast for a failed closing by rethrowing the stored exception and letting its type
// select the handler. The title is fixed for a given type; the description is the exception's own
// message when it says more than the default text.
ClotureToast clotureFailureToast(std::exception_ptr failure) {
    try {
        // Rethrowing is how a std::exception_ptr gives back its typed exception. It must not be
        // null here, so the caller tests the failure before calling.
        std::rethrow_exception(failure);
    } catch (const ConflictException& e) {
        return {QStringLiteral("Clôture impossible"),
                clotureMessageOr(e, QStringLiteral("Session déjà fermée ou paiements espèces en attente."))};
    } catch (const NotFoundException& e) {
        return {QStringLiteral("Session introuvable"),
                clotureMessageOr(e, QStringLiteral("Session de caisse introuvable."))};
    } catch (const ValidationException& e) {
        return {QStringLiteral("Saisie invalide"),
                clotureMessageOr(e, QStringLiteral("Le montant compté est invalide (doit être >= 0)."))};
    } catch (const ForbiddenException& e) {
        return {QStringLiteral("Permission refusée"),
                clotureMessageOr(e, QStringLiteral("Vous n'avez pas la permission de clôturer."))};
    } catch (const AppException& e) {
        // The base class comes after its specialised types: handlers are tried in order, and
        // placed first it would take conflicts, missing sessions, invalid input and refusals too.
        return {QStringLiteral("Erreur"),
                clotureMessageOr(e, QStringLiteral("Une erreur est survenue. Réessayez."))};
    } catch (...) {
        // Anything that is not an AppException is unexpected at this point, so it is logged with
        // its exception; the application errors above are shown without being logged here.
        ErrorReporter::log(QStringLiteral("Unhandled exception in _ClotureCaisseSheetContentState._cloturer"),
                           log_names::kCaisse, failure);
        return {QStringLiteral("Erreur inattendue"), QStringLiteral("Une erreur est survenue. Réessayez.")};
    }
}

// Same rethrow technique for a failed reissue, but with fixed texts: the exception's message is
// never shown. By this point the session is already closed, so the wording points to the sales
// records or the publisher instead of a new closing.
ClotureToast reemissionFailureToast(std::exception_ptr failure) {
    // Declared outside the try because two handlers return it: the unrecognised application error
    // and the unexpected exception.
    const ClotureToast fallback{
        QStringLiteral("Le ticket Z n'a pas pu être généré"),
        QStringLiteral("Vos ventes et votre caisse sont intactes. Réessayez depuis Ventes ▸ "
                       "Tickets Z.")};
    try {
        std::rethrow_exception(failure);
    } catch (const ForbiddenException&) {
        return {QStringLiteral("Autorisation manquante"),
                QStringLiteral(
                    "Votre compte n'a pas le droit de générer un ticket Z. Demandez au responsable de le "
                    "faire depuis Ventes ▸ Tickets Z.")};
    } catch (const NotFoundException&) {
        return {
            QStringLiteral("Caisse introuvable"),
            QStringLiteral("Cette session de caisse n'a pas été retrouvée. Ouvrez Ventes ▸ Tickets Z pour "
                           "vérifier son état.")};
    } catch (const AppException& e) {
        // Conflict and validation exceptions also arrive here, having no handler of their own
        // above. The code is tested before the status, so a chronology refusal keeps its own
        // explanation even if it comes with status 400.
        if (e.code() == QStringLiteral("TICKET_Z_HORS_CHRONOLOGIE")) {
            return {QStringLiteral("Journée à régulariser par l’éditeur"),
                    QStringLiteral(
                        "Un ticket Z plus récent a déjà été enregistré : générer celui de cette journée "
                        "romprait la suite des tickets Z. Vos ventes et votre caisse sont intactes. "
                        "Contactez l’éditeur pour régulariser cette journée.")};
        }
        // A 400 without the chronology code is taken as a ticket that may already exist, hence the
        // cautious wording and the advice to check. Another status, such as 500, goes on to the
        // fallback.
        if (e.statusCode() == 400) {
            return {QStringLiteral("Caisse déjà traitée"),
                    QStringLiteral(
                        "Un ticket Z a peut-être déjà été généré pour cette journée. Vérifiez dans Ventes "
                        "▸ Tickets Z.")};
        }
        return fallback;
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral("Unhandled exception in _ClotureCaisseSheetContentState._proposerReemissionZ"),
            log_names::kCaisse, failure);
        return fallback;
    }
}

// Navigation goes through the scope and passes no widget to launch, because the sheet may already
// be closing, or gone, when this runs.
void pushFromCloture(const Scope& scope, const QString& location) {
    launch(nullptr, scope.read(appRouterProvider)->router().push(location));
}

void goFromCloture(const Scope& scope, const QString& location) {
    launch(nullptr, scope.read(appRouterProvider)->router().go(location));
}

// The scope is captured by value: the toast's button can be pressed after this function has
// returned and the sheet has closed.
ToastAction ticketsZAction(const Scope& scope) {
    return ToastAction(QStringLiteral("Tickets Z"),
                       [scope] { goFromCloture(scope, RouteNames::staffVentesTicketsZ); });
}

// The session closed without its Z ticket: issue it now, or later from the sales records.
QCoro::Task<> proposerReemissionZ(QPointer<QWidget> screen, Scope scope, QString sessionId) {
    // The parameters are taken by value because a coroutine copies them into its frame; references
    // could dangle after the first suspension. As long as the screen still exists, each way out
    // closes the sheet, so the caller must not close it again.
    ConfirmQuestion question;
    question.title = QStringLiteral("Ticket Z non généré");
    question.message = QStringLiteral(
        "Votre caisse est bien fermée et vos ventes sont enregistrées, mais le ticket Z de la journée n'a "
        "pas pu être "
        "généré.\n\nCe bouton relance uniquement cette dernière étape : il regroupe les ventes de la journée "
        "et génère "
        "le ticket Z. Aucun encaissement n'est rejoué.");
    question.confirmLabel = QStringLiteral("Générer le ticket Z");
    question.cancelLabel = QStringLiteral("Plus tard");
    auto asked = showConfirmDialog(screen, question);
    const bool generate = co_await asked;
    // The sheet can be destroyed while the question is open. Nothing is left to show a toast on or
    // to close, so the reissue is not started either.
    if (!screen) {
        co_return;
    }
    // Declining leaves the day closed without its ticket. The warning says so and carries a direct
    // link to the Z tickets before the sheet goes away.
    if (!generate) {
        Toast::warning(
            screen, QStringLiteral("Ticket Z à générer"),
            QStringLiteral("La journée est fermée sans ticket Z. Vous pourrez le générer depuis Ventes ▸ "
                           "Tickets Z."),
            ticketsZAction(scope));
        closeTavikModal(screen);
        co_return;
    }
    // The failure is kept and handled after the try block, so that the screen is checked first, in
    // one place, for success and failure alike.
    std::exception_ptr failure;
    TicketZRef ticket;
    try {
        // Asks for the ticket of the session that was just closed; the closing is not sent a
        // second time.
        ticket = co_await scope.notifier(clotureCaisseNotifierProvider).reemettreTicketZ(sessionId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!screen) {
        co_return;
    }
    // Even on failure the sheet closes: its session is closed, so the form has no further use, and
    // the toast's link leads to where the ticket can be issued later.
    if (failure) {
        const ClotureToast toast = reemissionFailureToast(failure);
        Toast::error(screen, toast.title, toast.description, ticketsZAction(scope));
        closeTavikModal(screen);
        co_return;
    }
    Toast::success(screen, QStringLiteral("Ticket Z généré"),
                   QStringLiteral("La journée est clôturée et son ticket Z est enregistré."));
    closeTavikModal(screen);
    // The success toast does not depend on the id. With an empty id the sheet closes and no detail
    // page is opened.
    if (!ticket.id.isEmpty()) {
        pushFromCloture(scope, RouteNames::staffVentesTicketZDetailFor(ticket.id));
    }
}

// One item of the recap, a small capitalised label over its value, side by side with the others
// and wrapping to the next line on a narrow sheet.
QLabel* clotureRecapItem(FlowLayout* items, const QString& label, QWidget* parent, const QString& name) {
    // Returns the value label, created empty, for the caller to keep; showRecap writes its text
    // once a session is known. The parent is passed explicitly because the flow layout is not yet
    // attached to a widget when the items are added.
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* item = new QWidget(parent);
    item->setMinimumWidth(150);
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s2);
    column->addWidget(
        kitLabel(label, t.labelSmall.withColor(c.textSecondary).weight(700), item, LabelWrap::oneLine));
    QLabel* value =
        kitLabel({}, t.bodyMedium.withColor(c.textPrimary).weight(700), item, name, LabelWrap::oneLine);
    column->addWidget(value);
    items->addWidget(item);
    return value;
}

}  // namespace

// The selectors match the object names given to the two frames in buildRecap, so a rename must be
// made in both places. The border colour fills %1 in both rules, and the surface colour fills %2
// in the second.
QString clotureCaisseRules(const AppColors& c) {
    return QStringLiteral(
               "QFrame#clotureRecapCard { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n"
               "QFrame#clotureTheoriqueBox { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(card) "; background: %2; }\n")
        .arg(sheetColor(c.border), sheetColor(c.surface));
}

// The order matters: the state pages and the recap are built before the listeners are registered,
// since those fire at once and write to the labels, fields and button that buildRecap creates.
ClotureCaisseSheetContent::ClotureCaisseSheetContent(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("clotureCaisseSheetContent"));
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    states_ = new KitPageStates(this);

    auto* loading = new QWidget;
    (new QVBoxLayout(loading))->addWidget(new Spinner(32, 3, loading), 0, Qt::AlignCenter);
    states_->setLoading(loading);

    // The retry action invalidates the session provider; the new loading and result then come back
    // through the listener below, with no direct call to showRecap.
    QWidget* failed = centredStatePanel(
        KitIcon::errorCircle, c.error, QStringLiteral("Impossible de charger la session de caisse."), {},
        [this] { scope_.invalidate(clotureSessionRecapProvider); }, QStringLiteral("clotureFailed"));
    states_->setError(failed);

    QWidget* none =
        centredStatePanel(KitIcon::infoCircle, c.textSecondary,
                          QStringLiteral("Aucune session de caisse ouverte sur ce terminal."), {}, {});
    // The empty page stands for a successful answer without an open session, which showRecap keeps
    // distinct from a failed load. It offers no action.
    states_->setEmpty(none);

    states_->setContent(buildRecap());
    column->addWidget(states_);

    scope_.listen(
        clotureSessionRecapProvider, this,
        [this](const AsyncValue<std::optional<SessionCaisse>>& value) { showRecap(value); }, FireImmediately);
    // The value itself is ignored: refreshForm reads the list again through pendingCount, so there
    // is a single path whichever event caused the refresh.
    scope_.listen(
        clotureCashPendingProvider, this,
        [this](const AsyncValue<QList<CashPendingPayment>>&) { refreshForm(); }, FireImmediately);
    // Follows the submission flag, so the button turns busy when a closing starts and is released
    // when it ends, without cloturer touching it.
    scope_.listen(
        clotureCaisseNotifierProvider, this, [this](const ClotureCaisseState&) { refreshForm(); },
        FireImmediately);
}

// Creates the form and stores the widgets that are updated later. Amounts, names and errors start
// out empty; showRecap and refreshForm fill them.
QWidget* ClotureCaisseSheetContent::buildRecap() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* recap = new QWidget;
    auto* column = new QVBoxLayout(recap);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s10);

    auto* card = new QFrame(recap);
    card->setObjectName(QStringLiteral("clotureRecapCard"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    auto* items = new FlowLayout(nullptr, 24, 10);
    periode_ = clotureRecapItem(items, QStringLiteral("PÉRIODE"), card, QStringLiteral("cloturePeriode"));
    ouvertPar_ = clotureRecapItem(items, QStringLiteral("SESSION OUVERTE PAR"), card,
                                  QStringLiteral("clotureOuvertPar"));
    fond_ = clotureRecapItem(items, QStringLiteral("FOND OUVERTURE"), card, QStringLiteral("clotureFond"));
    cardColumn->addLayout(items);
    auto* theoriqueBox = new QFrame(card);
    theoriqueBox->setObjectName(QStringLiteral("clotureTheoriqueBox"));
    auto* theoriqueColumn = new QVBoxLayout(theoriqueBox);
    theoriqueColumn->addWidget(kitLabel(QStringLiteral("ESPÈCES THÉORIQUES (CALCUL AUTO)"),
                                        t.labelSmall.withColor(c.textSecondary).weight(700), theoriqueBox));
    theorique_ = kitLabel({}, t.headlineSmall.withColor(c.textPrimary).weight(800), theoriqueBox,
                          QStringLiteral("clotureTheorique"));
    theoriqueColumn->addWidget(theorique_);
    // Stands in for the missing explanation when the theoretical cash is unknown; showRecap hides
    // it as soon as the session carries that amount.
    theoriqueNote_ =
        kitLabel(QStringLiteral("Montant indisponible. Comptez le tiroir : la caisse sera vérifiée par le "
                                "serveur à la fermeture."),
                 t.bodySmall.withColor(c.textSecondary), theoriqueBox);
    theoriqueColumn->addWidget(theoriqueNote_);
    cardColumn->addWidget(theoriqueBox);
    column->addWidget(card);

    // The label and its button on one line: the close button stays within a laptop's height.
    auto* drawerRow = new QHBoxLayout;
    drawerRow->setSpacing(space::s12);
    drawerRow->addWidget(kitLabel(QStringLiteral("OUVRIR LA CAISSE ÉLECTRIQUEMENT"),
                                  t.labelMedium.withColor(c.textSecondary).weight(700), recap),
                         1);
    auto* drawer = new QPushButton(QStringLiteral("Ouvrir"), recap);
    drawer->setObjectName(QStringLiteral("clotureOuvrirTiroir"));
    drawer->setIcon(kitIconForButton(KitIcon::lockOpen, 16, c.textPrimary, c.textTertiary));
    TavikButtonStyles::small().applyTo(drawer, ButtonKind::outlined);
    // The device id is read at the click, not when the form is built, so the current context
    // decides which device is addressed.
    connect(drawer, &QPushButton::clicked, this, [this] {
        launch(this, scope_.notifier(clotureCaisseNotifierProvider)
                         .openDrawer(scope_.read(clotureCaisseContextProvider).deviceId));
    });
    drawerRow->addWidget(drawer);
    column->addLayout(drawerRow);

    column->addWidget(kitLabel(QStringLiteral("MONTANT TOTAL COMPTÉ"),
                               t.labelMedium.withColor(c.textSecondary).weight(700), recap));
    auto* comptageField = new KitTextField({.objectName = QStringLiteral("comptageField"),
                                            .look = KitTextField::Look::standard,
                                            .bareEdit = true},
                                           recap);
    comptage_ = comptageField->lineEdit();
    comptage_->setPlaceholderText(QStringLiteral("Entrez un montant..."));
    // A hint for on-screen keyboards only: other text can still be typed or pasted, which is why
    // validateComptage checks the content.
    comptage_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    comptage_->setMinimumHeight(44);
    comptage_->addAction(QIcon(kitIconPixmap(KitIcon::euro, 18, c.textSecondary)),
                         QLineEdit::TrailingPosition);
    // Each keystroke recomputes the error, the gap and the button, so the gap line follows the
    // amount while it is being typed.
    connect(comptage_, &QLineEdit::textChanged, this, [this] { refreshForm(); });
    column->addWidget(comptageField);
    comptageError_ = kitLabel({}, t.bodySmall.withColor(c.error), recap, QStringLiteral("comptageError"));
    column->addWidget(comptageError_);
    ecart_ = kitLabel({}, t.bodyMedium.weight(700), recap, QStringLiteral("ecartVif"));
    column->addWidget(ecart_);

    column->addWidget(
        kitLabel(QStringLiteral("COMMENTAIRE"), t.labelMedium.withColor(c.textSecondary).weight(700), recap));
    auto* commentField = new KitTextField({.objectName = QStringLiteral("clotureCommentField"),
                                           .maxLines = 2,
                                           .look = KitTextField::Look::standard,
                                           .bareEdit = true},
                                          recap);
    comment_ = commentField->textEdit();
    comment_->setPlaceholderText(QStringLiteral(
        "Ex : Origine de l'écart, pourboires conservés en caisse, erreur de rendu de monnaie..."));
    // Five lines shown at least, growing with the text rather than taking the whole sheet.
    comment_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Called once here because textChanged has not fired for the empty field, whose height would
    // otherwise stay unset until the first edit.
    fitCommentHeight();
    connect(comment_, &QPlainTextEdit::textChanged, this, [this] {
        fitCommentHeight();
        refreshForm();
    });
    column->addWidget(commentField);
    commentError_ = kitLabel({}, t.bodySmall.withColor(c.error), recap, QStringLiteral("commentError"));
    column->addWidget(commentError_);

    tiles_ = new QGridLayout;
    tiles_->setSpacing(space::s10);
    // The kit's notices: the information's box (its colours are the tile's), and the warning's,
    // whose text stays bold as the count of payments it tells must be read first.
    infoTile_ = new KitNotice(
        {.kind = KitNotice::Kind::information,
         .text =
             QStringLiteral("Vous êtes sur le point de fermer cette session de caisse. Vérifiez les "
                            "informations ci-dessus, notamment le comptage et l'écart final. La fermeture "
                            "est irréversible et émet automatiquement le Ticket Z fiscal scellé du service."),
         .margins = {14, 11, 11, 11},
         .objectName = QStringLiteral("clotureInfoTile")},
        recap);
    // Created without text: refreshForm supplies the wording with the number of payments, and
    // hides the tile when there are none.
    pendingTile_ = new KitNotice({.kind = KitNotice::Kind::warning,
                                  .margins = {14, 11, 11, 11},
                                  .objectName = QStringLiteral("cloturePending")},
                                 recap);
    t.bodySmall.withColor(c.warningText).weight(600).applyTo(pendingTile_->textLabel());
    close_ = new KitButton(QStringLiteral("Clôturer la caisse et générer le Z"), recap);
    close_->setObjectName(QStringLiteral("clotureButton"));
    close_->setIcon(kitIconForButton(KitIcon::padlock, 18, c.onPrimary, c.textTertiary));
    TavikButtonStyle closeStyle = TavikButtonStyles::large();
    closeStyle.fullWidth = true;
    closeStyle.applyTo(close_, ButtonKind::filled);
    connect(close_, &QPushButton::clicked, this, [this] { cloturer(); });
    column->addLayout(tiles_);
    // The two notices and the button must exist by now, as placeTiles handles the three together.
    // The window may not have its final width yet; resizeEvent places them again.
    placeTiles();
    return recap;
}

// Lays out the notices and the button for the current window width, and can be called any number
// of times. The first call finds nothing in the grid, and removing an absent widget has no effect.
void ClotureCaisseSheetContent::placeTiles() {
    // The width tested is the window's, not the sheet's own: a narrow sheet in a desktop-wide
    // window still gets two columns.
    const bool wide = window() && isDesktop(window()->width());
    for (QWidget* tile : {static_cast<QWidget*>(infoTile_), static_cast<QWidget*>(pendingTile_),
                          static_cast<QWidget*>(close_)}) {
        // Taken out first because the cells differ between the two arrangements: the button moves
        // from row 0, column 1 to row 2, column 0. Removal from the layout leaves the widget and
        // its parent as they are.
        tiles_->removeWidget(tile);
    }
    if (wide) {
        // Two columns: the notices on the left, the button on the right beside them.
        tiles_->addWidget(infoTile_, 0, 0);
        tiles_->addWidget(pendingTile_, 1, 0);
        // Spans both rows, so the button stays centred beside the notices whether or not the
        // pending warning is visible.
        tiles_->addWidget(close_, 0, 1, 2, 1, Qt::AlignVCenter);
        tiles_->setColumnStretch(0, 1);
        tiles_->setColumnStretch(1, 1);
    } else {
        // Clears the stretch left by an earlier wide pass; otherwise the now empty second column
        // would keep taking half of the width.
        tiles_->setColumnStretch(1, 0);
        tiles_->addWidget(infoTile_, 0, 0);
        tiles_->addWidget(pendingTile_, 1, 0);
        tiles_->addWidget(close_, 2, 0);
    }
}

void ClotureCaisseSheetContent::fitCommentHeight() {
    // QPlainTextEdit's document layout measures height in lines, not pixels. The result is held
    // between 5 and 12: two lines of text give 5, seven give 7, twenty give 12 and the field
    // scrolls.
    const int lines = std::clamp(int(comment_->document()->size().height()), 5, 12);
    // With a line spacing of 18 pixels, seven lines give 7 × 18 + 16 = 142 pixels. The height is
    // fixed, so it has to be set again after each edit.
    comment_->setFixedHeight(comment_->fontMetrics().lineSpacing() * lines + 16);
}

void ClotureCaisseSheetContent::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTiles();
}

// Turns the provider's value into one of four pages: error, loading, empty or content. The order
// of the tests decides what a mixed state shows.
void ClotureCaisseSheetContent::showRecap(const AsyncValue<std::optional<SessionCaisse>>& value) {
    // The error page needs an error with no value to fall back on and no load under way. A refresh
    // that fails while an earlier value is held therefore leaves the recap on screen.
    if (!value.hasValue() && value.hasError() && !value.isLoading()) {
        states_->showError();
        return;
    }
    // A refresh that still holds a value passes this test and keeps the form visible, so the
    // cashier's typed amount is not hidden behind the spinner. Other loads show it.
    if (!value.hasValue() || (value.isLoading() && !value.isRefreshing())) {
        states_->showLoading();
        return;
    }
    // Stored before the emptiness test, so that an answer without a session also clears the
    // previous one and cloturer then refuses to run.
    session_ = value.value();
    if (!session_) {
        states_->showEmpty();
        return;
    }
    states_->showContent();
    periode_->setText(formatFRDateHourMin(session_->ouverteAt.toString(Qt::ISODateWithMs)) +
                      QStringLiteral(" → Maintenant"));
    ouvertPar_->setText(session_->userOuverturePrenom.value_or(QString()) + u' ' +
                        session_->userOuvertureNom.value_or(QString()));
    fond_->setText(formatPriceDoubleToFrench(session_->fondOuverture));
    theorique_->setText(session_->soldeTheorique ? formatPriceDoubleToFrench(*session_->soldeTheorique)
                                                 : QStringLiteral("—"));
    // The absence of a theoretical amount is not an error: the dash and this note replace the
    // figure, and the drawer can still be counted and closed.
    theoriqueNote_->setVisible(!session_->soldeTheorique);
    // The gap depends on the session's theoretical cash as well as on the field, so an amount
    // typed earlier is compared again with the new figure.
    refreshForm();
}

// Counts the cash payments awaiting deposit. A list that is not available as data counts as 0, so
// it neither shows the warning nor disables the button.
int ClotureCaisseSheetContent::pendingCount() const {
    const AsyncValue<QList<CashPendingPayment>> pending = scope_.read(clotureCashPendingProvider);
    return pending.isData() ? static_cast<int>(pending.value().size()) : 0;
}

// Recomputes the errors, gap, warning and button from the current fields and providers. It keeps
// no state of its own and may be called in any order once buildRecap has run.
void ClotureCaisseSheetContent::refreshForm() {
    const AppColors& c = colors(this);
    const std::optional<QString> comptageError = validateComptage(comptage_->text());
    comptageError_->setText(comptageError.value_or(QString()));
    comptageError_->setVisible(comptageError.has_value());
    const std::optional<QString> commentError = validateCommentaireCloture(comment_->toPlainText());
    commentError_->setText(commentError.value_or(QString()));
    commentError_->setVisible(commentError.has_value());

    // Without a session or a theoretical amount there is nothing to compare with; the gap line is
    // hidden whenever readEcart returns no reading.
    const std::optional<EcartReading> ecart =
        readEcart(comptage_->text(), session_ ? session_->soldeTheorique : std::nullopt);
    ecart_->setVisible(ecart.has_value());
    if (ecart) {
        // An exact count takes the success colour and a surplus the warning colour; the remaining
        // kind takes the error colour.
        const QColor tone = ecart->kind == EcartKind::juste    ? c.success
                            : ecart->kind == EcartKind::enTrop ? c.warning
                                                               : c.error;
        ecart_->setText(ecart->text);
        textStyles(this).bodyMedium.weight(700).withColor(tone).applyTo(ecart_);
    }
    const int pending = pendingCount();
    pendingTile_->setVisible(pending > 0);
    pendingTile_->setText(pending > 0 ? pendingCashWarning(pending) : QString());
    const bool submitting = scope_.read(clotureCaisseNotifierProvider).isSubmitting;
    close_->setBusy(submitting);
    // With two payments pending the button is disabled and the warning is shown; once the list is
    // empty the listener runs this again and frees it. Invalid input does not disable the button:
    // cloturer stops on it instead.
    close_->setEnabled(!submitting && pending == 0);
}

// Checks the session, then the permissions, the offline sales and the fields, and returns at the
// first obstacle. Pending cash payments are not tested here, as refreshForm disables the button
// for them.
void ClotureCaisseSheetContent::cloturer() {
    if (!session_) {
        return;
    }
    // Both permissions are required because a single action closes the session and issues its Z
    // ticket.
    if (!readPermissionOptimistic(scope_, PermissionCode::cashSessionClose) ||
        !readPermissionOptimistic(scope_, PermissionCode::ticketZClose)) {
        Toast::error(this, QStringLiteral("Accès non autorisé"),
                     QStringLiteral("Vous n'avez pas l'autorisation de clôturer la caisse."));
        return;
    }
    // Counted for the current restaurant at the moment of the click. A single unsynchronised sale
    // is enough to stop the closing.
    const int unsynced =
        scope_.read(offlineOutboxStoreProvider)->unsyncedCount(scope_.read(currentRestoIdProvider));
    if (unsynced >= 1) {
        // The toast can outlive the sheet, so its action holds a copy of the scope and a guarded
        // pointer. If the sheet is already gone, the sync page still opens.
        const Scope scope = scope_;
        // The sync page opens under the sheet: the sheet closes first, or the page stays hidden.
        Toast::warning(
            this, QStringLiteral("Encaissements hors-ligne à régler"),
            QString::number(unsynced) +
                QStringLiteral(" encaissement(s) hors-ligne non réglé(s). Synchronisez-les ou arbitrez-les "
                               "avant de clôturer."),
            ToastAction(QStringLiteral("Voir"), [scope, self = QPointer<QWidget>(this)] {
                if (self) {
                    closeTavikModal(self);
                }
                pushFromCloture(scope, RouteNames::staffOfflineSync);
            }));
        return;
    }
    // Stops without a toast because refreshForm already shows the same validation messages under
    // the fields.
    if (validateComptage(comptage_->text()) || validateCommentaireCloture(comment_->toPlainText())) {
        return;
    }
    const double comptage = parseComptage(comptage_->text()).value_or(0);
    // A comment made only of spaces or line breaks is sent as no comment, not as an empty string.
    const QString trimmed = comment_->toPlainText().trimmed();
    const std::optional<QString> commentaire =
        trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    // Copied because showRecap can replace session_ during the wait; a reissue must still target
    // the session that was closed.
    const QString sessionId = session_->id;
    // The captures live in the closure, not in the coroutine's frame, so launch receives the
    // closure itself and has to keep it alive until the coroutine ends.
    launch(this,
           [self = QPointer<QWidget>(this), scope = scope_, sessionId, comptage,
            commentaire]() -> QCoro::Task<> {
               std::exception_ptr failure;
               CloseSessionCaisseResponse closed;
               try {
                   closed = co_await scope.notifier(clotureCaisseNotifierProvider)
                                .close(commentaire, sessionId, comptage);
               } catch (...) {
                   failure = std::current_exception();
               }
               // If the sheet was destroyed during the call, no toast, question or ticket page
               // follows, even though the closing may have succeeded.
               if (!self) {
                   co_return;
               }
               // The sheet stays open after a failure, with the amount and comment intact, so the
               // cashier can correct them and try again.
               if (failure) {
                   const ClotureToast toast = clotureFailureToast(failure);
                   Toast::error(self, toast.title, toast.description);
                   co_return;
               }
               // The closing succeeded but its ticket did not. This comes before the normal ending
               // because the sheet must remain as the host of the question; proposerReemissionZ
               // then closes it.
               if (closed.ticketZError && !closed.ticketZError->isEmpty()) {
                   co_await proposerReemissionZ(self, scope, sessionId);
                   co_return;
               }
               // Closed before the ticket page is pushed, so that the page does not open beneath
               // the sheet. The push uses the captured scope and does not need the widget.
               closeTavikModal(self);
               if (closed.ticketZ && !closed.ticketZ->id.isEmpty()) {
                   pushFromCloture(scope, RouteNames::staffVentesTicketZDetailFor(closed.ticketZ->id));
               }
           });
}

}  // namespace tavik::pos
