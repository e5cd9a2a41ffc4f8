/*
 * Shows an invoice's credit notes with the actions on their drafts, the sheet that issues a new
 * one, and the button that opens that sheet. The sheet takes a copy of the invoice, works out its
 * lines and any blocking reason once, and builds either a closed notice or a form with two modes.
 * Choices are kept in members, and the widgets are redrawn from them. Issuing goes through
 * validation, a confirmation dialog and the shared controller, whose invalidation makes the list
 * read again. Since widgets can disappear during an await, the coroutines hold guarded pointers
 * and test them before touching a widget.
 */
#include "features/staff/clients_pro/avoirs/widgets/emettre_avoir_sheet.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/clients_pro/avoirs/state/avoirs_providers.h"
#include "features/staff/clients_pro/avoirs/utils/avoir_saisie.h"
#include "features/staff/clients_pro/state/client_pro_detail_providers.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_parts.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/check_box_label.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_notice.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/local_page.h"
#include "shared/widgets/pagination_bar.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

QString ttc(double montant) {
    return formatPriceDoubleToFrench(montant) + u" TTC"_s;
}

// Reads the customer's page again: its invoices, balance and figures, on every account.
void rafraichirFicheClient(const Scope& scope) {
    invalidateEveryClientProFactures(scope);
    invalidateEveryClientProBalance(scope);
    invalidateEveryClientProOverview(scope);
}

// Created hidden, so an empty message takes no room in the layout until showAvoirError has
// something to say.
QLabel* avoirErrorLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    textStyles(parent).bodySmall.withColor(colors(parent).error).applyTo(label);
    label->hide();
    return label;
}

// Sets and clears in one call: a message shows the label, none empties and hides it.
void showAvoirError(QLabel* label, const std::optional<QString>& message) {
    label->setText(message.value_or(QString()));
    label->setVisible(message.has_value());
}

QWidget* avoirBanner(KitIcon icon, const QString& text, const QString& objectName, bool error,
                     QWidget* parent) {
    return new KitNotice({.kind = error ? KitNotice::Kind::error : KitNotice::Kind::information,
                          .icon = icon,
                          .text = text,
                          .margins = {12, 10, 12, 10},
                          .objectName = objectName},
                         parent);
}

}  // namespace

AvoirsFactureListe::AvoirsFactureListe(Scope scope, QString factureId, QWidget* parent)
    : QWidget(parent), scope_(scope), factureId_(std::move(factureId)) {
    setObjectName(u"avoirsFactureListe"_s);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    column->addWidget(kitLabel(u"Avoirs sur cette facture"_s,
                               textStyles(this).bodyMedium.weight(600).withColor(c.textPrimary), this));
    // Must exist before the listen call below: FireImmediately runs show during construction, and
    // show fills this layout.
    body_ = new QVBoxLayout;
    column->addLayout(body_);
    scope_.listen(
        avoirsParFactureProvider(factureId_), this,
        [this](const AsyncValue<QList<AvoirB2B>>& value) { show(value); }, FireImmediately);
}

// Picks one of four bodies: the rows already there during a refresh, an error text, a spinner, or
// the list. The order of the tests decides, since an AsyncValue can carry an old value or error
// while it loads again.
void AvoirsFactureListe::show(const AsyncValue<QList<AvoirB2B>>& value) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // After an action the list is invalidated and read again; leaving the present rows alone
    // avoids replacing them with a spinner and keeps their widgets alive until the new value
    // arrives.
    if (value.isRefreshing() && value.hasValue()) {
        return;
    }
    // An error that is being retried is passed over here, and falls to the spinner if there is no
    // earlier value to show.
    if (value.hasError() && !value.isLoading()) {
        const QString fallback = u"Impossible de charger les avoirs de cette facture."_s;
        const QString message =
            failureMessage(value.error(), {.describe =
                                               [&fallback](const AppException& e) {
                                                   return e.message().isEmpty() ? fallback : e.message();
                                               },
                                           .fault = fallback});
        swapBodyContent(body_, content_, kitLabel(message, t.bodySmall.withColor(c.error), nullptr));
        return;
    }
    if (!value.hasValue()) {
        auto* holder = new QWidget;
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new Spinner(18, 2.0, holder));
        row->addStretch(1);
        swapBodyContent(body_, content_, holder);
        return;
    }
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    if (value.value().isEmpty()) {
        column->addWidget(
            kitLabel(u"Aucun avoir pour le moment."_s, t.bodySmall.withColor(c.textSecondary), list));
    }
    // The rows are new widgets on each rebuild, so a row whose action caused the reading is
    // replaced as well. They carry the invoice's id because the controller needs it to know which
    // list to invalidate.
    for (const AvoirB2B& avoir : value.value()) {
        column->addWidget(new LigneAvoir(scope_, avoir, factureId_, list));
    }
    swapBodyContent(body_, content_, list);
}

LigneAvoir::LigneAvoir(Scope scope, AvoirB2B avoir, QString factureId, QWidget* parent)
    : QWidget(parent), scope_(scope), avoir_(std::move(avoir)), factureId_(std::move(factureId)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setObjectName(u"ligneAvoir"_s);
    setAttribute(Qt::WA_StyledBackground);
    // Three looks come out of two tests: a draft has buttons, an abandoned draft is dimmed, and
    // any other status is presented as issued.
    const bool brouillon = avoir_.statut == StatutFactureB2B::brouillon;
    const bool abandonne = avoir_.statut == StatutFactureB2B::brouillonAnnule;
    if (abandonne) {
        auto* dim = new QGraphicsOpacityEffect(this);
        dim->setOpacity(0.55);
        setGraphicsEffect(dim);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    column->setSpacing(space::s4);
    auto* first = new QHBoxLayout;
    // A draft or an abandoned draft gets a fixed title in place of its numeroFacture; an issued
    // note shows its number.
    first->addWidget(kitLabel(brouillon || abandonne ? u"Brouillon d'avoir"_s : avoir_.numeroFacture,
                              t.bodyMedium.weight(600).withColor(c.textPrimary), this),
                     1);
    first->addWidget(detailAmountCell(u"- "_s + ttc(avoir_.montantTtc), this, true));
    column->addLayout(first);
    const QString statut = brouillon   ? u"Brouillon, pas encore émis"_s
                           : abandonne ? u"Brouillon abandonné"_s
                                       : u"Émis"_s;
    // The issue date wins when there is one; a draft without it shows the day it was created.
    const QDateTime date = avoir_.dateEmission.value_or(avoir_.createdAt);
    auto* second = kitLabel(statut + u" · "_s + formatDateNumeriqueFr(date) + u" · "_s +
                                formatPriceDoubleToFrench(avoir_.montantHt) + u" HT"_s,
                            t.bodySmall.withColor(c.textSecondary), this);
    second->setObjectName(u"ligneAvoirStatut"_s);
    column->addWidget(second);
    if (avoir_.motifAvoir && !avoir_.motifAvoir->isEmpty()) {
        column->addWidget(
            kitLabel(u"Motif : "_s + *avoir_.motifAvoir, t.bodySmall.withColor(c.textSecondary), this));
    }
    // The two buttons exist for a draft alone. For other rows the pointers stay unset, which
    // setOccupe tests.
    if (brouillon) {
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        abandonner_ = new QPushButton(u"Abandonner"_s, this);
        abandonner_->setObjectName(u"ligneAvoirAbandonner"_s);
        TavikButtonStyles::small().applyTo(abandonner_, ButtonKind::text);
        emettre_ = new QPushButton(u"Émettre"_s, this);
        emettre_->setObjectName(u"ligneAvoirEmettre"_s);
        TavikButtonStyles::small().applyTo(emettre_, ButtonKind::text);
        buttons->addWidget(abandonner_);
        buttons->addWidget(emettre_);
        column->addLayout(buttons);
        connect(emettre_, &QPushButton::clicked, this, [this] { emettre(); });
        connect(abandonner_, &QPushButton::clicked, this, [this] { abandonner(); });
    }
}

// Both buttons switch together, so a draft cannot be issued and abandoned at once from the same
// row. They are also created together, so testing one pointer covers both.
void LigneAvoir::setOccupe(bool occupe) {
    if (emettre_) {
        emettre_->setEnabled(!occupe);
        abandonner_->setEnabled(!occupe);
    }
}

// Runs the issue and tells its outcome from a place that still exists. The controller invalidates
// the list before it returns, success or not, so this row may be destroyed during the await; what
// is needed afterwards is therefore copied into locals or held in guarded pointers first.
void LigneAvoir::emettre() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<LigneAvoir> self(this);
        const Scope scope = scope_;
        // The parent is the list body that holds the row; it serves as a second choice for the
        // toast if the row alone has gone.
        QPointer<QWidget> toastContext(parentWidget());
        setOccupe(true);
        // The listener does nothing: the subscription is there to keep the AutoDispose controller
        // alive until this coroutine ends.
        ProviderSubscription keep = scope.listen(avoirControllerProvider, [](const auto&) {});
        std::exception_ptr failure;
        std::optional<AvoirB2B> emis;
        try {
            auto issuing = scope.notifier(avoirControllerProvider).emettreBrouillon(avoir_.id, factureId_);
            emis = co_await issuing;
        } catch (...) {  // held: told once it is known whether this row is still there
            failure = std::current_exception();
        }
        // The list is read again by the controller: this row may be gone.
        QWidget* context = self ? static_cast<QWidget*>(self.data()) : toastContext.data();
        // Row and list are both gone, for instance because the sheet was closed, so there is
        // nowhere left to show the outcome.
        if (!context) {
            co_return;
        }
        if (!failure) {
            // An issued note changes the customer's figures, which the controller does not
            // refresh; it invalidates the invoice's list and nothing else.
            rafraichirFicheClient(scope);
            Toast::success(context, u"Avoir "_s + emis->numeroFacture + u" émis"_s);
            co_return;
        }
        // The buttons are given back for another try, but through the guarded pointer: setOccupe
        // on a destroyed row would touch freed memory.
        if (self) {
            setOccupe(false);
        }
        // Told over the list when this row went meanwhile.
        showFailure(context, failure,
                    {.title = u"L'avoir n'a pas été émis"_s, .describe = [](const AppException& e) {
                         return e.message().isEmpty() ? u"L'émission a été refusée."_s : e.message();
                     }});
    });
}

// Asks first, then follows the same course as emettre: lock the row, hold the controller, keep the
// failure, and speak from whichever widget is left. On success it leaves the customer's page as it
// is, since no issued credit note has been added.
void LigneAvoir::abandonner() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<LigneAvoir> self(this);
        const Scope scope = scope_;
        QPointer<QWidget> toastContext(parentWidget());
        auto asking = showConfirmDialog(
            this, {.title = u"Abandonner ce brouillon ?"_s,
                   .message =
                       u"Le brouillon d'avoir sera archivé et ne pourra plus être émis. La facture d'origine "
                       u"reste inchangée."_s,
                   .confirmLabel = u"Abandonner"_s,
                   .isDestructive = true});
        const bool confirmed = co_await asking;
        // The dialog can stay open for a long time. If the row went meanwhile, the members used
        // below went with it, so the action stops before any request.
        if (!confirmed || !self) {
            co_return;
        }
        setOccupe(true);
        // Subscribed after the confirmation, because the controller is not needed while the dialog
        // is open.
        ProviderSubscription keep = scope.listen(avoirControllerProvider, [](const auto&) {});
        std::exception_ptr failure;
        try {
            auto abandoning =
                scope.notifier(avoirControllerProvider).abandonnerBrouillon(avoir_.id, factureId_);
            co_await abandoning;
        } catch (...) {  // held: told once it is known whether this row is still there
            failure = std::current_exception();
        }
        QWidget* context = self ? static_cast<QWidget*>(self.data()) : toastContext.data();
        if (!context) {
            co_return;
        }
        if (!failure) {
            Toast::success(context, u"Brouillon d'avoir abandonné"_s);
            co_return;
        }
        if (self) {
            setOccupe(false);
        }
        // Told over the list when this row went meanwhile.
        showFailure(context, failure,
                    {.title = u"Abandon impossible"_s, .describe = [](const AppException& e) {
                         return e.message().isEmpty() ? u"Ce brouillon n'a pas pu être abandonné."_s
                                                      : e.message();
                     }});
    });
}

// Builds the sheet from top to bottom: title, scrolled body, footer. A blocked invoice gets a
// notice in place of the form, so the form's widgets are never created and the methods that may
// meet them unset test their pointers. The list of existing credit notes is shown in both cases.
EmettreAvoirSheet::EmettreAvoirSheet(Scope scope, FactureB2B facture, QWidget* parent)
    : QWidget(parent), scope_(scope), facture_(std::move(facture)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setObjectName(u"emettreAvoirSheet"_s);
    setAttribute(Qt::WA_StyledBackground);
    setMaximumWidth(560);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The frame's red border depends on the dynamic property "erreur", which showErreurs sets. The
    // #ligneAvoir rule reaches the rows of the list embedded further down, so renaming either
    // object breaks its styling.
    setStyleSheet(
        u"#emettreAvoirSheet { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(block) "; }"
        u"#avoirLignesFrame { border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; }"
        u"#avoirLignesFrame[erreur=\"true\"] { border-color: %3; }"
        u"#ligneAvoir { border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; }"
        u"#emettreAvoirScroll, #emettreAvoirScroll > QWidget > QWidget { background: transparent; }"_s.arg(
            sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.error)));
    // These three are computed before any widget, because the build methods and the footer read
    // them. Lines are the starting mode unless the invoice has none, in which case the free amount
    // is chosen.
    lignes_ = lignesAvoirables(facture_);
    blocage_ = blocageAvoir(facture_);
    mode_ = lignes_.isEmpty() ? ModeAvoir::montantLibre : ModeAvoir::lignes;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s20, space::s18, space::s20, space::s18);
    column->setSpacing(space::s12);
    auto* header = new QHBoxLayout;
    header->setSpacing(space::s10);
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(KitIcon::undo, 22, c.accent));
    header->addWidget(icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    titles->addWidget(
        kitLabel(u"Émettre un avoir"_s, t.titleLarge.weight(700).withColor(c.textPrimary), this));
    titles->addWidget(
        kitLabel(u"Facture "_s + facture_.numeroFacture, t.bodySmall.withColor(c.textSecondary), this));
    header->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, this, 36);
    close_ = close;
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(u"emettreAvoirScroll"_s);
    auto* inner = new QWidget;
    scroll->setWidget(inner);
    auto* body = new QVBoxLayout(inner);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(space::s12);
    body->addWidget(buildRecap());
    // The reason is worked out once, at opening, from the copy of the invoice that the sheet
    // holds.
    if (blocage_) {
        body->addWidget(avoirBanner(KitIcon::lockOutline, *blocage_, u"avoirBlocage"_s, true, inner));
    } else {
        body->addWidget(
            avoirBanner(KitIcon::gavel,
                        u"Un avoir corrige une erreur réelle ou acte un geste commercial. Il ne sert jamais "
                        u"à annuler une facture pour la refaire : la facture d'origine reste en place, "
                        u"l'avoir vient en déduction."_s,
                        u"avoirRappelFiscal"_s, false, inner));
        body->addWidget(buildModeSelector());
        lignesPart_ = buildLignes();
        montantPart_ = buildMontant();
        body->addWidget(lignesPart_);
        body->addWidget(montantPart_);
        auto* motifCaption = new QLabel(u"Motif de l'avoir (obligatoire)"_s, inner);
        t.labelLarge.weight(600).withColor(c.textPrimary).applyTo(motifCaption);
        body->addWidget(motifCaption);
        auto* motifField = new KitTextField({.objectName = u"avoirMotif"_s,
                                             .maxLines = 2,
                                             .look = KitTextField::Look::standard,
                                             .bareEdit = true},
                                            inner);
        motif_ = motifField->textEdit();
        // Tab moves on to the next field instead of typing a tab into the reason.
        motif_->setTabChangesFocus(true);
        // Room for three lines of text plus 20 pixels: a line spacing of 17 gives 3 * 17 + 20 =
        // 71.
        motif_->setFixedHeight(3 * motif_->fontMetrics().lineSpacing() + 20);
        body->addWidget(motifField);
        body->addWidget(kitLabel(u"Il figure sur l'avoir remis au client et reste consultable."_s,
                                 t.bodySmall.withColor(c.textSecondary), inner));
        erreurMotifLabel_ = avoirErrorLabel(u"avoirErreurMotif"_s, inner);
        body->addWidget(erreurMotifLabel_);
        connect(motif_, &QPlainTextEdit::textChanged, this, [this] {
            // Cuts a long paste back to 2000 characters. setPlainText fires textChanged again, but
            // 2000 is not above 2000, so the nested call does not cut a second time.
            if (motif_->toPlainText().size() > 2000) {
                motif_->setPlainText(motif_->toPlainText().left(2000));
            }
            // The first edit after a refusal removes the message; the reason is not judged again
            // until the next attempt to issue.
            if (erreurMotif_) {
                erreurMotif_.reset();
                showErreurs();
            }
        });
    }
    body->addWidget(new AvoirsFactureListe(scope_, facture_.id, inner));
    body->addStretch(1);
    column->addWidget(scroll, 1);

    TavikSheetFooter::Config footer{.primaryLabel = u"Émettre l'avoir"_s,
                                    .cancelLabel = blocage_ ? u"Fermer"_s : u"Annuler"_s,
                                    .onCancel = [this] { closeTavikModal(this); }};
    // A blocked sheet gives its footer no primary action. confirmerPuisEmettre tests the reason as
    // well, so the rule does not rest on the button.
    if (!blocage_) {
        footer.onPrimary = [this] { confirmerPuisEmettre(); };
    }
    footer_ = new TavikSheetFooter(footer, this);
    column->addWidget(footer_);
    // Comes last because setMode checks the mode buttons, hides one of the two parts and refreshes
    // the error labels, which must all have been built.
    if (!blocage_) {
        setMode(mode_);
    }
}

// Sums up the invoice in two or three rows. The last one uses the same cents calculation as the
// validation, so the figure displayed is the one the entry is measured against.
QWidget* EmettreAvoirSheet::buildRecap() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* recap = new QWidget;
    recap->setObjectName(u"avoirRecap"_s);
    auto* column = new QVBoxLayout(recap);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s4);
    auto line = [&](const QString& label, const QString& value, bool bold, const QString& objectName) {
        auto* row = new QHBoxLayout;
        const AppTextStyle style = bold ? t.bodyMedium.weight(700).withColor(c.textPrimary)
                                        : t.bodyMedium.withColor(c.textSecondary);
        auto* caption = new QLabel(label, recap);
        style.applyTo(caption);
        row->addWidget(caption, 1);
        auto* amount = new QLabel(value, recap);
        amount->setObjectName(objectName);
        style.applyTo(amount);
        row->addWidget(amount);
        column->addLayout(row);
    };
    line(u"Total de la facture"_s, ttc(facture_.montantTtc), false, u"avoirRecapTotal"_s);
    // Compared in cents, so a residue such as 0.004 rounds to 0 and adds no row.
    if (centimes(facture_.montantAvoirsTotal) > 0) {
        line(u"Déjà avoiré"_s, u"- "_s + ttc(facture_.montantAvoirsTotal), false, u"avoirRecapDejaAvoire"_s);
    }
    // Goes back from cents to euros for display: 100.00 less 30.00 gives 7000 cents, shown from
    // 70.0.
    line(u"Reste avoirable"_s, ttc(double(resteAvoirableCentimes(facture_)) / 100.0), true,
         u"avoirRecapReste"_s);
    return recap;
}

// Offers the two modes as checkable buttons. An unavailable mode is faded but stays enabled, so
// its clicks still arrive and have to be turned away in the handler.
QWidget* EmettreAvoirSheet::buildModeSelector() {
    const AppColors& c = colors(this);
    auto* selector = new QWidget;
    auto* column = new QVBoxLayout(selector);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s8);
    const std::pair<ModeAvoir, QString> modes[] = {{ModeAvoir::lignes, u"Annuler des lignes"_s},
                                                   {ModeAvoir::montantLibre, u"Montant libre"_s}};
    for (const auto& entry : modes) {
        const ModeAvoir mode = entry.first;
        auto* button = new QPushButton(entry.second, selector);
        button->setObjectName(mode == ModeAvoir::lignes ? u"avoirModeLignes"_s : u"avoirModeMontant"_s);
        button->setCheckable(true);
        // Settled once for the sheet's life: it depends on the lines and the VAT summary of the
        // sheet's own copy of the invoice.
        const bool available =
            mode == ModeAvoir::lignes ? !lignes_.isEmpty() : montantLibrePossible(facture_);
        TavikButtonStyles::standard().applyTo(button, ButtonKind::outlined);
        if (!available) {
            auto* faded = new QGraphicsOpacityEffect(button);
            faded->setOpacity(0.45);
            button->setGraphicsEffect(faded);
            button->setProperty("indisponible", true);
        }
        // A checkable button flips itself before clicked is emitted. The handler first puts the
        // mark back in line with mode_, so clicking the current mode does not uncheck it and
        // clicking a refused one does not leave it checked; setMode then makes the real change.
        connect(button, &QPushButton::clicked, this, [this, mode, available, button] {
            button->setChecked(
                mode_ ==
                (button->objectName() == u"avoirModeLignes"_s ? ModeAvoir::lignes : ModeAvoir::montantLibre));
            if (!available || envoiEnCours_) {
                return;
            }
            setMode(mode);
        });
        modeButtons_.append(button);
        row->addWidget(button, 1);
    }
    column->addLayout(row);
    if (!montantLibrePossible(facture_)) {
        column->addWidget(
            kitLabel(u"La facture porte plusieurs taux de TVA : le montant libre est impossible, la "
                     u"TVA de l'avoir ne serait "
                     u"pas ventilable. Choisissez les lignes à annuler."_s,
                     textStyles(this).bodySmall.withColor(c.textSecondary), selector));
    }
    return selector;
}

// The one place where the mode changes, with the buttons, the visible part and the messages
// brought into line. It drops the errors on lines and amount, which belong to a mode, and keeps
// the one on the reason, which applies to both. The chosen lines and the typed amount are kept, so
// switching back finds them again.
void EmettreAvoirSheet::setMode(ModeAvoir mode) {
    mode_ = mode;
    erreurLignes_.reset();
    erreurMontant_.reset();
    for (QPushButton* button : modeButtons_) {
        // True when both sides agree: in free amount mode the amount button compares false with
        // false and is current, while the lines button compares true with false and is not.
        const bool current = (button->objectName() == u"avoirModeLignes"_s) == (mode == ModeAvoir::lignes);
        button->setChecked(current);
        // The current mode is filled; two buttons, styled again on a change of mode only.
        TavikButtonStyles::standard().applyTo(button, current ? ButtonKind::filled : ButtonKind::outlined);
    }
    if (lignesPart_) {
        lignesPart_->setVisible(mode == ModeAvoir::lignes);
        montantPart_->setVisible(mode == ModeAvoir::montantLibre);
    }
    showErreurs();
}

// Builds the selectable lines with their count, error and total. For an invoice without lines it
// returns early and leaves those labels and the frame unset; refreshTotals, totalShown and
// showErreurs check for that.
QWidget* EmettreAvoirSheet::buildLignes() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* part = new QWidget;
    part->setObjectName(u"avoirChoixLignes"_s);
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    if (lignes_.isEmpty()) {
        column->addWidget(kitLabel(u"Cette facture n'a pas de ligne détaillée : utilisez le montant libre."_s,
                                   t.bodySmall.withColor(c.textSecondary), part));
        return part;
    }
    auto* title = new QHBoxLayout;
    auto* caption = new QLabel(u"Lignes à annuler"_s, part);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(caption);
    title->addWidget(caption, 1);
    compte_ = new QLabel(part);
    compte_->setObjectName(u"avoirLignesCompte"_s);
    t.bodySmall.withColor(c.textSecondary).applyTo(compte_);
    title->addWidget(compte_);
    column->addLayout(title);
    lignesFrame_ = new QWidget(part);
    lignesFrame_->setObjectName(u"avoirLignesFrame"_s);
    lignesFrame_->setAttribute(Qt::WA_StyledBackground);
    pageRows_ = new QVBoxLayout(lignesFrame_);
    pageRows_->setContentsMargins(space::s10, space::s6, space::s10, space::s6);
    column->addWidget(lignesFrame_);
    erreurLignesLabel_ = avoirErrorLabel(u"avoirErreurLignes"_s, part);
    column->addWidget(erreurLignesLabel_);
    total_ = new QLabel(part);
    total_->setObjectName(u"avoirLignesTotal"_s);
    t.bodyMedium.weight(700).withColor(c.textPrimary).applyTo(total_);
    column->addWidget(total_);
    // Needs pageRows_ to be in place, as refreshTotals needs compte_ and total_; both calls
    // therefore close the method.
    rebuildPage();
    refreshTotals();
    return part;
}

// Builds the widgets of the current page and swaps them in for the old ones. The selection lives
// in lignesChoisies_, not in the boxes, so lines ticked on another page stay chosen and come back
// ticked.
void EmettreAvoirSheet::rebuildPage() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const qsizetype n = lignes_.size();
    const qsizetype offset = localPageOffset(debutPage_, n, kPageSize);
    // The last page may be short: with pages of 10, 23 lines and an offset of 20, min(10, 3) gives
    // 3 rows.
    const qsizetype shown = std::min<qsizetype>(kPageSize, n - offset);
    auto* page = new QWidget;
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(space::s6);
    // Forgets the old page's boxes before that page is swapped out, so choisirLigne and setEnvoi
    // do not reach widgets that are no longer shown.
    pageBoxes_.clear();
    for (qsizetype i = offset; i < offset + shown; ++i) {
        const AvoirLigneSource& l = lignes_.at(i);
        auto* row = new QWidget(page);
        auto* cells = new QHBoxLayout(row);
        cells->setContentsMargins(0, space::s4, 0, space::s4);
        cells->setSpacing(space::s10);
        auto* box = new QCheckBox(row);
        // choisirLigne finds a box again by this name, so the two formats must stay the same. The
        // number is the line's place in the invoice, not its row on the page.
        box->setObjectName(u"avoirLigne_%1"_s.arg(l.index));
        // Set before toggled is connected, so restoring a tick does not count as a new choice.
        box->setChecked(lignesChoisies_.contains(l.index));
        // The pagination bar still works while a request is running; a page built at that moment
        // must come up with its boxes locked.
        box->setEnabled(!envoiEnCours_);
        cells->addWidget(box, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::s2);
        auto* libelle = kitLabel(l.libelle, t.bodyMedium.withColor(c.textPrimary), row);
        texts->addWidget(libelle);
        QStringList parts;
        if (l.dateConsommation) {
            parts << formatDateNumeriqueFr(*l.dateConsommation);
        }
        if (l.consommateurProNom && !l.consommateurProNom->isEmpty()) {
            parts << *l.consommateurProNom;
        }
        parts << ttc(l.montantTtc) << formatPriceDoubleToFrench(l.montantHt) + u" HT"_s;
        texts->addWidget(kitLabel(parts.join(u" · "_s), t.bodySmall.withColor(c.textSecondary), row));
        cells->addLayout(texts, 1);
        toggleOnLabelClick(box, libelle);
        // The index is captured by value because the row's line is a loop reference that ends with
        // the iteration.
        connect(box, &QCheckBox::toggled, this,
                [this, index = l.index](bool on) { choisirLigne(index, on); });
        pageBoxes_.append(box);
        rows->addWidget(row);
    }
    if (n > kPageSize) {
        auto* bar = new PaginationBar(offset, shown, n, kPageSize, page);
        bar->setObjectName(u"avoirLignesPagination"_s);
        connect(bar, &PaginationBar::previousRequested, this, [this] { pagePrecedente(); });
        connect(bar, &PaginationBar::nextRequested, this, [this] { pageSuivante(); });
        rows->addWidget(bar);
    }
    swapBodyContent(pageRows_, pageContent_, page);
}

void EmettreAvoirSheet::pageSuivante() {
    // The stored offset goes through localPageOffset before the step, and rebuildPage passes the
    // result through it again, so this method makes no end-of-list test of its own.
    debutPage_ = localPageOffset(debutPage_, lignes_.size(), kPageSize) + kPageSize;
    rebuildPage();
}

void EmettreAvoirSheet::pagePrecedente() {
    // Stepping back from offset 0 would give a negative start; max holds it at 0.
    debutPage_ = std::max<qsizetype>(0, localPageOffset(debutPage_, lignes_.size(), kPageSize) - kPageSize);
    rebuildPage();
}

// Records a choice and brings the box, the error and the totals into line with it. It can be
// called by a box or directly: in the second case the box on the current page is ticked from here,
// and a line on another page gets its tick when that page is built.
void EmettreAvoirSheet::choisirLigne(int index, bool choisie) {
    // Also ends the loop with the box: setChecked below emits toggled, which calls this method
    // again, and by then the set already agrees.
    if (choisie == lignesChoisies_.contains(index)) {
        return;
    }
    if (choisie) {
        lignesChoisies_.insert(index);
    } else {
        lignesChoisies_.remove(index);
    }
    for (QCheckBox* box : std::as_const(pageBoxes_)) {
        if (box->objectName() == u"avoirLigne_%1"_s.arg(index) && box->isChecked() != choisie) {
            box->setChecked(choisie);
        }
    }
    if (erreurLignes_) {
        erreurLignes_.reset();
        showErreurs();
    }
    refreshTotals();
}

QString EmettreAvoirSheet::totalShown() const {
    return total_ ? total_->text() : QString();
}

// Recomputes from all the lines rather than the visible page, so choices on other pages count. Two
// chosen lines of 12.50 and 7.50 give "2 lignes sélectionnées" and a total of 20.0; with no choice
// the count is blank and the total is 0.
void EmettreAvoirSheet::refreshTotals() {
    if (!total_) {
        return;
    }
    double total = 0;
    for (const AvoirLigneSource& l : lignes_) {
        if (lignesChoisies_.contains(l.index)) {
            total += l.montantTtc;
        }
    }
    const qsizetype n = lignesChoisies_.size();
    compte_->setText(n == 0   ? QString()
                     : n == 1 ? u"1 ligne sélectionnée"_s
                              : u"%1 lignes sélectionnées"_s.arg(n));
    total_->setText(u"Montant de l'avoir "_s + ttc(total));
}

// Builds the free amount field. It is created even when the invoice does not allow this mode, but
// disabled, and setEnvoi follows the same condition when it unlocks the form.
QWidget* EmettreAvoirSheet::buildMontant() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* part = new QWidget;
    part->setObjectName(u"avoirMontantLibre"_s);
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s4);
    auto* caption = new QLabel(u"Montant de l'avoir (TTC)"_s, part);
    t.labelLarge.weight(600).withColor(c.textPrimary).applyTo(caption);
    column->addWidget(caption);
    auto* row = new QHBoxLayout;
    auto* montantField = new KitTextField(
        {.objectName = u"avoirMontant"_s, .look = KitTextField::Look::standard, .bareEdit = true}, part);
    montant_ = montantField->lineEdit();
    montant_->setMinimumHeight(40);
    montant_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Filters characters, not form: digits, points and commas can be typed in any order, so
    // "1.2.3" gets into the field. Whether the text is an amount is decided by validerSaisieAvoir.
    montant_->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.,]*"_s), montant_));
    montant_->setEnabled(montantLibrePossible(facture_));
    row->addWidget(montantField, 1);
    auto* euro = new QLabel(u"€"_s, part);
    t.bodyMedium.withColor(c.textSecondary).applyTo(euro);
    row->addWidget(euro);
    column->addLayout(row);
    // The line about VAT appears when there is exactly one rate and it is a number or a text;
    // otherwise it is left out.
    if (const std::optional<QString> taux = tauxUniqueFacture(facture_)) {
        column->addWidget(
            kitLabel(u"TVA ventilée au taux de la facture ("_s + *taux + u" %), jamais recalculée."_s,
                     t.bodySmall.withColor(c.textSecondary), part));
    }
    erreurMontantLabel_ = avoirErrorLabel(u"avoirErreurMontant"_s, part);
    column->addWidget(erreurMontantLabel_);
    // textEdited reports the user's typing and not changes made by code, so the message goes away
    // when the user corrects the amount.
    connect(montant_, &QLineEdit::textEdited, this, [this] {
        if (erreurMontant_) {
            erreurMontant_.reset();
            showErreurs();
        }
    });
    return part;
}

// Copies the three stored errors to their labels. The tests on the labels allow for an invoice
// without lines and for calls made before the whole form is built.
void EmettreAvoirSheet::showErreurs() {
    if (erreurLignesLabel_) {
        showAvoirError(erreurLignesLabel_, erreurLignes_);
        lignesFrame_->setProperty("erreur", erreurLignes_.has_value());
        // Qt does not apply property selectors again when a dynamic property changes; without this
        // call the frame would keep its former border.
        restyle(lignesFrame_);
    }
    if (erreurMontantLabel_) {
        showAvoirError(erreurMontantLabel_, erreurMontant_);
    }
    if (erreurMotifLabel_) {
        showAvoirError(erreurMotifLabel_, erreurMotif_);
    }
}

// Locks or frees the form around a request. The mode buttons are not disabled here: their handler
// reads envoiEnCours_ instead. The flag is set first, and rebuildPage uses it for pages built
// meanwhile.
void EmettreAvoirSheet::setEnvoi(bool enCours) {
    envoiEnCours_ = enCours;
    footer_->setSubmitting(enCours);
    close_->setEnabled(!enCours);
    for (QCheckBox* box : std::as_const(pageBoxes_)) {
        box->setEnabled(!enCours);
    }
    if (montant_) {
        // Unlocking must not open the field on an invoice without a single VAT rate, so the
        // condition from buildMontant is applied again.
        montant_->setEnabled(!enCours && montantLibrePossible(facture_));
    }
    if (motif_) {
        motif_->setEnabled(!enCours);
    }
}

// Gathers the entry, validates it, has it confirmed, then creates and issues the credit note in
// the chosen mode. The part before launch runs at once and can stop on errors; the rest is a
// coroutine that works on captured values.
void EmettreAvoirSheet::confirmerPuisEmettre() {
    if (envoiEnCours_ || blocage_) {
        return;
    }
    // Summed again from the lines' own amounts rather than read back from the label, whose text is
    // formatted for display.
    double total = 0;
    for (const AvoirLigneSource& l : lignes_) {
        if (lignesChoisies_.contains(l.index)) {
            total += l.montantTtc;
        }
    }
    // One snapshot serves both the validation and the amount, so the two cannot see different
    // contents.
    const AvoirSaisie saisie{.mode = mode_,
                             .motif = motif_->toPlainText(),
                             .lignesChoisies = int(lignesChoisies_.size()),
                             .totalLignesChoisies = total,
                             .montant = montant_ ? montant_->text() : QString()};
    const AvoirSaisieErreurs erreurs = validerSaisieAvoir(facture_, saisie);
    // Assigned even when there is no error, which wipes the messages of an earlier attempt.
    erreurMotif_ = erreurs.motif;
    erreurLignes_ = erreurs.lignes;
    erreurMontant_ = erreurs.montant;
    showErreurs();
    if (!erreurs.valide()) {
        return;
    }
    // In line mode this amount is used for the confirmation text alone: the request carries the
    // line indices and not the sum.
    const double montant = montantAvoirEnvoye(saisie);
    QList<int> indices(lignesChoisies_.begin(), lignesChoisies_.end());
    // Puts the lines in invoice order whatever order they were ticked in: a choice of 4, 0, 2 is
    // sent as 0, 2, 4.
    std::sort(indices.begin(), indices.end());
    const QString motif = saisie.motif.trimmed();
    // Amount, lines, reason and mode are captured by value, so what goes out is what was validated
    // and confirmed, whatever the form holds by then.
    launch(this, [this, montant, indices, motif, mode = mode_]() -> QCoro::Task<> {
        QPointer<EmettreAvoirSheet> self(this);
        const Scope scope = scope_;
        const QString factureId = facture_.id;
        auto asking = showConfirmDialog(
            this, {.title = u"Émettre cet avoir ?"_s,
                   .message = u"L'avoir de "_s + ttc(montant) +
                              u" sera numéroté, scellé et comptabilisé sur la facture "_s +
                              facture_.numeroFacture + u". Il ne pourra plus être modifié ni supprimé."_s,
                   .confirmLabel = u"Émettre l'avoir"_s});
        const bool confirmed = co_await asking;
        // The sheet may have gone while the dialog was open; its members must not be used after
        // that.
        if (!confirmed || !self) {
            co_return;
        }
        setEnvoi(true);
        // Keeps the AutoDispose controller alive over both requests, and with it the reference
        // taken just below.
        ProviderSubscription keep = scope.listen(avoirControllerProvider, [](const auto&) {});
        std::exception_ptr failure;
        std::optional<AvoirB2B> emis;
        try {
            AvoirController& controller = scope.notifier(avoirControllerProvider);
            if (mode == ModeAvoir::lignes) {
                auto issuing = controller.emettreParSelection(factureId, indices, motif);
                emis = co_await issuing;
            } else {
                auto issuing = controller.emettreMontantLibre(factureId, motif, montant);
                emis = co_await issuing;
            }
        } catch (...) {  // held: told below once the sheet is known to be still there
            failure = std::current_exception();
        }
        if (!self) {
            co_return;
        }
        // Closing comes last, because the toast uses the sheet as its context. The amount
        // announced is the one the server returned, not the one computed here.
        if (!failure) {
            rafraichirFicheClient(scope);
            Toast::success(this, u"Avoir "_s + emis->numeroFacture + u" émis"_s,
                           ttc(emis->montantTtc) + u" portés au crédit du client."_s);
            closeTavikModal(this);
            co_return;
        }
        try {
            // Thrown again to sort the failure by type: an AppException is worded for the user,
            // anything else is reported and shown as a general message. Both branches unlock the
            // form, so the entry is still there for another try.
            std::rethrow_exception(failure);
        } catch (const AppException& e) {  // a draft may have been left: the page and the list read again
            setEnvoi(false);
            rafraichirFicheClient(scope);
            Toast::error(this, u"L'avoir n'a pas été émis"_s, messageRefusAvoir(e));
        } catch (...) {  // reported under the credit notes' logger, as their other faults are
            ErrorReporter::reportCaughtError(failure, log_names::kAvoirs,
                                             u"Émission avoir B2B — erreur inattendue"_s);
            setEnvoi(false);
            Toast::error(this, u"Erreur"_s, unexpectedFailureMessage());
        }
    });
}

// The modal receives the sheet through a unique_ptr, and the task ends when the modal has closed.
// The sheet reports its own outcome, so no result is passed back.
QCoro::Task<> showEmettreAvoirSheet(QWidget* context, Scope scope, FactureB2B facture) {
    auto shown = showTavikModal<bool>(
        context, std::make_unique<EmettreAvoirSheet>(scope, std::move(facture)),
        TavikModalOptions{.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_await shown;
}

AvoirFactureBouton::AvoirFactureBouton(Scope scope, FactureB2B facture, QWidget* parent) : QWidget(parent) {
    setObjectName(u"avoirFactureBouton"_s);
    // The width is fixed before the rights are checked, so a row without a button takes the same
    // room and columns stay aligned.
    setFixedWidth(44);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // User and permission are read once, with read and not watch: a button already built does not
    // follow a later change of rights.
    const std::optional<UserModel> user = scope.read(currentUserProvider);
    const bool manage = scope.read(hasPermissionProvider(PermissionCode::facturesManage));
    // Without a known user the role is passed as none, which the rule refuses; the widget then
    // stays empty and button_ unset.
    if (!peutEmettreUnAvoir(facture, manage, user ? std::optional<UserRole>(user->role) : std::nullopt)) {
        return;
    }
    auto* button = new IconButton(KitIcon::undo, u"Émettre un avoir"_s, this, 40);
    button->setIconColor(colors(this).accent);
    row->addWidget(button, 0, Qt::AlignCenter);
    button_ = button;
    // The invoice is captured by value, so each click opens a new sheet on the record as it was
    // when this button was built.
    connect(button, &QToolButton::clicked, this,
            [this, scope, facture] { launch(this, showEmettreAvoirSheet(this, scope, facture)); });
}

}  // namespace tavik::clients_pro
