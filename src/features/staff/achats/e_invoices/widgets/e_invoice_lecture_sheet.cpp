/*
 * Shows one received e-invoice in a modal card and follows the state of eInvoiceDetailProvider.
 * Each state reaches showState, which builds a complete new widget tree (waiting, error or
 * content) and hands it to remplacer to swap for the previous one. The loaded record is kept in
 * detail_, where downloadPdf finds the invoice number. The download flag belongs to the sheet and
 * not to the footer, because the footer is rebuilt with the content and must start in the right
 * state.
 */
#include "features/staff/achats/e_invoices/widgets/e_invoice_lecture_sheet.h"

#include "core/api/app_exception.h"
#include "core/observability/log_names.h"
#include "core/utils/money.h"
#include "features/staff/achats/e_invoices/data/e_invoices_api.h"
#include "features/staff/achats/e_invoices/state/e_invoices_recues_providers.h"
#include "features/staff/achats/e_invoices/utils/e_invoice_textes.h"
#include "features/staff/achats/e_invoices/widgets/e_invoice_badges.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

QWidget* separateurLecture(QWidget* parent) {
    return new KitDivider(parent, &AppColors::border);
}

// A rounded bordered box for the amounts and the lines.
class LectureBoite : public QWidget {
  public:
    explicit LectureBoite(QWidget* parent) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colors(this).border, 1));
        // A 1 px pen is centred on its path, so the half-pixel inset keeps the stroke inside the
        // widget: at a width of 200 the path runs from 0.5 to 199.5 and the stroke covers 0 to 1
        // and 199 to 200.
        drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card);
    }
};

}  // namespace

EInvoiceLectureSheet::EInvoiceLectureSheet(Scope scope, QString id, QWidget* parent)
    : QWidget(parent), scope_(scope), id_(std::move(id)) {
    setObjectName(u"eInvoiceLectureSheet"_s);
    setMaximumSize(520, 720);
    host_ = new QVBoxLayout(this);
    host_->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    // Must come after host_ is set: the callback may run at once, and it ends in remplacer, which
    // adds to host_. The provider is keyed with id_ because the id parameter has already been
    // moved from.
    scope_.listen(
        eInvoiceDetailProvider(id_), this,
        [this](const AsyncValue<EInvoiceDetail>& value) { showState(value); }, FireImmediately);
}

void EInvoiceLectureSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The fill and the border share this path, so their rounded corners coincide; the half-pixel
    // inset keeps the border within the widget.
    addRounded(path, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::block);
    painter.fillPath(path, colors(this).surface);
    painter.setPen(QPen(colors(this).border, 1));
    painter.drawPath(path);
}

// Swaps the single child of host_. The new widget is built by the caller beforehand, so for a
// short time both trees exist. On the first call contenu_ is null and there is nothing to remove.
void EInvoiceLectureSheet::remplacer(QWidget* contenu) {
    if (contenu_) {
        // Hidden at once so it takes no room in the layout, but deleted later: the swap can be
        // triggered by a button inside the old tree, whose click handler may still be running.
        contenu_->hide();
        contenu_->deleteLater();
    }
    contenu_ = contenu;
    host_->addWidget(contenu);
}

// Picks the view for a provider state. The error is tested first, so it wins over a value, and a
// state with neither gives the spinner.
void EInvoiceLectureSheet::showState(const AsyncValue<EInvoiceDetail>& value) {
    if (value.hasError()) {
        // With no detail_, downloadPdf returns at once, so nothing can be downloaded for an
        // invoice that is no longer displayed.
        detail_.reset();
        remplacer(erreur(value.error()));
        return;
    }
    if (!value.hasValue()) {
        auto* attente = new QWidget(this);
        attente->setObjectName(u"eInvoiceLectureChargement"_s);
        auto* centre = new QVBoxLayout(attente);
        centre->setContentsMargins(space::s48, space::s48, space::s48, space::s48);
        auto* spinner = new Spinner(32, 3.0, attente);
        spinner->setColor(colors(this).primary);
        centre->addWidget(spinner, 0, Qt::AlignCenter);
        remplacer(attente);
        return;
    }
    // Stored before building, so the view is made from the sheet's own copy and downloadPdf later
    // works on the same record.
    detail_ = value.value();
    remplacer(contenu(*detail_));
}

// Title row shared by the content and error views. The title takes all the spare width and may
// wrap; the cross is aligned to the top so that it stays level with the first line.
QWidget* EInvoiceLectureSheet::barreTitre(QWidget* parent, const QString& titre) {
    const AppColors& c = colors(this);
    auto* barre = new QWidget(parent);
    auto* ligne = new QHBoxLayout(barre);
    ligne->setContentsMargins(0, 0, 0, 0);
    auto* label = new WrapLabel(titre, barre);
    label->setObjectName(u"eInvoiceLectureNumero"_s);
    label->setWordWrap(true);
    textStyles(this).titleMedium.weight(700).withColor(c.textPrimary).applyTo(label);
    ligne->addWidget(label, 1);
    auto* croix = new QToolButton(barre);
    croix->setObjectName(u"eInvoiceLectureFermer"_s);
    croix->setAutoRaise(true);
    croix->setToolTip(u"Fermer"_s);
    croix->setIcon(kitIconForButton(KitIcon::close, 20, c.textSecondary, c.textTertiary));
    connect(croix, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    ligne->addWidget(croix, 0, Qt::AlignTop);
    return barre;
}

// Chooses the message by rethrowing the stored exception and catching it by type. The pointer must
// not be null, as std::rethrow_exception requires; showState calls this only when the state has an
// error. Any type without its own message keeps the general one set first.
QWidget* EInvoiceLectureSheet::erreur(const std::exception_ptr& error) {
    const AppColors& c = colors(this);
    QString texte = u"Une erreur est survenue. Réessayez dans un moment."_s;
    try {
        std::rethrow_exception(error);
    } catch (const NotFoundException&) {
        texte = u"Cette facture est introuvable."_s;
    } catch (const ForbiddenException&) {
        texte = u"Vous n'avez pas l'autorisation de consulter cette facture."_s;
    } catch (const NetworkException&) {
        texte = u"Connexion impossible. Vérifiez votre réseau et réessayez."_s;
    } catch (...) {
    }
    auto* box = new QWidget(this);
    box->setObjectName(u"eInvoiceLectureErreur"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    column->addWidget(barreTitre(box, u"Facture reçue"_s));
    auto* icone = new QLabel(box);
    icone->setPixmap(kitIconPixmap(KitIcon::errorCircle, 36, c.error));
    column->addWidget(icone, 0, Qt::AlignCenter);
    auto* label = new WrapLabel(texte, box);
    label->setObjectName(u"eInvoiceLectureErreurTexte"_s);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(label);
    column->addWidget(label);
    auto* reessayer = new QPushButton(u"Réessayer"_s, box);
    reessayer->setObjectName(u"eInvoiceLectureReessayer"_s);
    TavikButtonStyles::standard().applyTo(reessayer, ButtonKind::outlined);
    // Only invalidates the provider: the new state comes back through the listener and showState,
    // which replaces this box and the button with it.
    connect(reessayer, &QPushButton::clicked, this,
            [this] { scope_.invalidate(eInvoiceDetailProvider(id_)); });
    column->addWidget(reessayer, 0, Qt::AlignCenter);
    return box;
}

// Builds the full view from top to bottom: title, supplier and badges, then a scrolled body, then
// the footer. Title and footer stay outside the scroll area so that they remain in view with a
// long invoice. The local lambdas capture by reference and are used only during this call; the
// footer's callbacks outlive it and capture just the sheet.
QWidget* EInvoiceLectureSheet::contenu(const EInvoiceDetail& e) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Read once per build, so the date form chosen here stays until the next state rebuilds the
    // view.
    const bool compact = !isDesktop(window() ? window()->width() : width());
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s10);
    column->addWidget(barreTitre(box, e.numeroFacture));
    auto* fournisseur = new WrapLabel(e.fournisseurNom, box);
    fournisseur->setWordWrap(true);
    t.bodyMedium.weight(600).withColor(c.textSecondary).applyTo(fournisseur);
    column->addWidget(fournisseur);
    auto* badges = new QHBoxLayout;
    badges->setSpacing(space::s6);
    badges->addWidget(newEInvoiceTypeBadge(e.typeDocument, box));
    badges->addWidget(newEInvoiceStatutBadge(e.statut, box));
    badges->addStretch(1);
    column->addLayout(badges);
    column->addWidget(separateurLecture(box));

    auto* scroll = new FittingScrollArea(box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* corps = new QWidget;
    scroll->setWidget(corps);
    // Has to follow setWidget, because QScrollArea turns automatic background filling on for the
    // widget it receives; left on, it would paint over the card's own surface.
    corps->setAutoFillBackground(false);
    auto* body = new QVBoxLayout(corps);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(space::s16);

    // Amounts.
    auto* montants = new LectureBoite(corps);
    montants->setObjectName(u"eInvoiceLectureMontants"_s);
    auto* mColumn = new QVBoxLayout(montants);
    mColumn->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    mColumn->setSpacing(space::s8);
    // Adds one label and amount row. A strong row (fort) is heavier and its amount is set at 15
    // instead of 14; the size is changed on a local copy of the style, so the theme's style is
    // untouched.
    const auto ligneMontant = [&](const QString& libelle, double montant, bool fort) {
        auto* ligne = new QHBoxLayout;
        auto* l = new QLabel(libelle, montants);
        auto* v = new QLabel(formatPriceDoubleToFrench(montant), montants);
        if (fort) {
            t.bodyMedium.weight(700).withColor(c.textPrimary).applyTo(l);
            AppTextStyle s = t.bodyMedium.weight(800).withColor(c.textPrimary);
            s.size = 15;
            s.applyTo(v);
        } else {
            t.bodyMedium.withColor(c.textSecondary).applyTo(l);
            AppTextStyle s = t.bodyMedium.weight(600).withColor(c.textPrimary);
            s.size = 14;
            s.applyTo(v);
        }
        ligne->addWidget(l, 1);
        ligne->addWidget(v);
        mColumn->addLayout(ligne);
    };
    ligneMontant(u"Total HT"_s, e.montantHt, false);
    ligneMontant(u"TVA"_s, e.montantTva, false);
    mColumn->addWidget(separateurLecture(montants));
    ligneMontant(u"Total TTC"_s, e.montantTtc, true);
    body->addWidget(montants);

    // Information rows.
    auto* infos = new QVBoxLayout;
    infos->setSpacing(space::s6);
    const auto info = [&](const QString& libelle, const QString& valeur) {
        auto* ligne = new QHBoxLayout;
        ligne->setSpacing(space::s8);
        auto* l = new QLabel(libelle, corps);
        // Each row is a separate layout, so the fixed label width is what lines the values up in
        // one column.
        l->setFixedWidth(150);
        t.bodySmall.withColor(c.textSecondary).applyTo(l);
        auto* v = new WrapLabel(valeur, corps);
        v->setWordWrap(true);
        t.bodySmall.weight(500).withColor(c.textPrimary).applyTo(v);
        ligne->addWidget(l, 0, Qt::AlignTop);
        ligne->addWidget(v, 1);
        infos->addLayout(ligne);
    };
    info(u"Date de facture"_s, dateEInvoiceFr(e.dateFacture, compact));
    // The due date is optional, and its row is left out when there is none.
    if (e.dateEcheance) {
        info(u"À payer avant le"_s, dateEInvoiceFr(*e.dateEcheance, compact));
    }
    info(u"Reçue le"_s, dateEInvoiceFr(e.receivedAt, compact));
    // A missing SIRET and an empty one are treated alike: no row.
    if (e.fournisseurSiret && !e.fournisseurSiret->isEmpty()) {
        info(u"SIRET du fournisseur"_s, *e.fournisseurSiret);
    }
    // The currency is mentioned only when it is not the euro, whatever the case of the code: "eur"
    // adds no row, while "usd" adds one showing the code as it was received.
    if (e.devise.toUpper() != u"EUR"_s) {
        info(u"Devise"_s, e.devise);
    }
    body->addLayout(infos);

    // What could not be read.
    if (!e.warnings.isEmpty()) {
        auto* avert = new QWidget(corps);
        avert->setObjectName(u"eInvoiceLectureAvertissements"_s);
        // A plain QWidget paints its palette's Window colour only when automatic filling is on, so
        // the tint set below depends on this.
        avert->setAutoFillBackground(true);
        QPalette p = avert->palette();
        p.setColor(QPalette::Window, withOpacity(c.warning, 0.10));
        avert->setPalette(p);
        auto* aColumn = new QVBoxLayout(avert);
        aColumn->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
        aColumn->setSpacing(space::s4);
        auto* aTitre = new QHBoxLayout;
        auto* icone = new QLabel(avert);
        icone->setPixmap(kitIconPixmap(KitIcon::warningTriangle, 16, c.warning));
        aTitre->addWidget(icone);
        auto* titre = new WrapLabel(u"Ce que Tavik n'a pas su lire"_s, avert);
        titre->setWordWrap(true);
        t.bodySmall.weight(700).withColor(c.warning).applyTo(titre);
        aTitre->addWidget(titre, 1);
        aColumn->addLayout(aTitre);
        for (const QString& w : e.warnings) {
            auto* l = new WrapLabel(u"• "_s + w, avert);
            l->setWordWrap(true);
            t.bodySmall.withColor(c.textSecondary).applyTo(l);
            aColumn->addWidget(l);
        }
        body->addWidget(avert);
    }

    // Lines.
    if (!e.lignes.isEmpty()) {
        auto* titre = new QLabel(u"Détail des lignes"_s, corps);
        t.bodyMedium.weight(700).withColor(c.textPrimary).applyTo(titre);
        body->addWidget(titre);
        auto* lignes = new LectureBoite(corps);
        lignes->setObjectName(u"eInvoiceLectureLignes"_s);
        auto* lColumn = new QVBoxLayout(lignes);
        lColumn->setContentsMargins(space::s12, space::s8, space::s12, space::s8);
        lColumn->setSpacing(space::s8);
        bool premiere = true;
        for (const EInvoiceLine& l : e.lignes) {
            // Separators go between the lines only: three lines give two separators, and a single
            // line gives none.
            if (!premiere) {
                lColumn->addWidget(separateurLecture(lignes));
            }
            premiere = false;
            auto* ligne = new QHBoxLayout;
            ligne->setSpacing(space::s8);
            auto* gauche = new QVBoxLayout;
            gauche->setSpacing(space::s2);
            auto* libelle = new WrapLabel(l.libelle, lignes);
            libelle->setWordWrap(true);
            t.bodySmall.weight(600).withColor(c.textPrimary).applyTo(libelle);
            gauche->addWidget(libelle);
            // For a quantity of 2 and a rate of 5.5, the text starts with "2 × ", goes on with the
            // formatted unit price, and ends with "TVA 5,5 %".
            auto* detail = new WrapLabel(nombreEInvoice(l.quantite) + u" × "_s +
                                             formatPriceDoubleToFrench(l.prixUnitaireHt) + u" HT  ·  TVA "_s +
                                             nombreEInvoice(l.tauxTva) + u" %"_s,
                                         lignes);
            detail->setWordWrap(true);
            t.bodySmall.withColor(c.textSecondary).applyTo(detail);
            gauche->addWidget(detail);
            ligne->addLayout(gauche, 1);
            auto* montant = new QLabel(formatPriceDoubleToFrench(l.montantHt) + u" HT"_s, lignes);
            t.bodySmall.weight(700).withColor(c.textPrimary).applyTo(montant);
            // No stretch here: the amount keeps its natural width at the top right, while the
            // description on the left takes the rest and wraps.
            ligne->addWidget(montant, 0, Qt::AlignTop);
            lColumn->addLayout(ligne);
        }
        body->addWidget(lignes);
    }
    if (!e.hasPdf) {
        auto* xml = new WrapLabel(
            u"Cette facture est arrivée au format XML seul : il n'y a pas de PDF à enregistrer."_s, corps);
        xml->setObjectName(u"eInvoiceLectureXmlSeul"_s);
        xml->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(xml);
        body->addWidget(xml);
    }
    body->addStretch(1);
    column->addWidget(scroll, 1);
    column->addWidget(separateurLecture(box));
    footer_ = new TavikSheetFooter(
        {.primaryLabel = u"Enregistrer le PDF"_s,
         .onPrimary = e.hasPdf ? TavikSheetFooter::Action([this] { launch(this, downloadPdf()); })
                               : TavikSheetFooter::Action(),
         .cancelLabel = u"Fermer"_s,
         .onCancel = [this] { closeTavikModal(this); },
         .isSubmitting = telechargement_,
         .primaryIcon = KitIcon::download},
        box);
    column->addWidget(footer_);
    return box;
}

// Fetches the PDF, then hands it to the device's save step. A call made while a download is
// running, or before a record is loaded, returns without doing anything. The sheet can be closed
// during either wait, so self is tested after each co_await before any member is used.
QCoro::Task<> EInvoiceLectureSheet::downloadPdf() {
    if (telechargement_ || !detail_) {
        co_return;
    }
    QPointer<EInvoiceLectureSheet> self(this);
    telechargement_ = true;
    if (footer_) {
        footer_->setSubmitting(true);
    }
    // Computed before the first wait, because showState may replace or clear detail_ while the
    // download is running.
    const QString repli = nomDeFichierEInvoice(detail_->numeroFacture);
    const std::shared_ptr<EInvoicesApi> api = scope_.read(eInvoicesApiProvider);
    auto downloading = attemptAction(
        this, api->downloadPdf(id_, repli),
        {.notFound = u"Cette facture est arrivée au format XML seul."_s,
         .titles = {{FailureKind::notFound, u"PDF indisponible"_s}},
         .faultLine = u"Exception non gérée dans _EInvoiceLectureSheetState._telechargerPdf"_s});
    const std::optional<EInvoicePdf> pdf = co_await downloading;
    if (!self) {
        co_return;
    }
    // An empty result means there is nothing to save; the flow then goes straight to restoring the
    // footer.
    if (pdf) {
        // The bytes are passed on as base64 text. Base64 is pure ASCII, so the Latin-1 conversion
        // loses nothing.
        auto saving = saveToDevice(scope_, QString::fromLatin1(pdf->bytes.toBase64()), pdf->filename, this);
        const FileSaveOutcome outcome = co_await saving;
        if (!self) {
            co_return;
        }
        if (outcome == FileSaveOutcome::saved) {
            Toast::success(this, u"PDF enregistré"_s, u"La facture a été enregistrée sur votre appareil."_s);
        } else if (outcome == FileSaveOutcome::failed) {
            Toast::error(this, u"Échec"_s, u"Impossible d'enregistrer le PDF, réessayez."_s);
        }
    }
    // Reached with or without a saved file, so that another download can start. footer_ is tested
    // again because a rebuild may have deleted the earlier footer and set a new one.
    telechargement_ = false;
    if (footer_) {
        footer_->setSubmitting(false);
    }
}

// Creates the sheet without a parent and passes its ownership to the modal, then completes when
// the modal's task does. The scope and the id are taken by value, so they do not depend on the
// caller's variables during the wait.
QCoro::Task<> showEInvoiceLectureSheet(QWidget* context, Scope scope, QString id) {
    auto showing = showTavikModal(context, std::make_unique<EInvoiceLectureSheet>(scope, std::move(id)),
                                  {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_await showing;
}

}  // namespace tavik::achats
