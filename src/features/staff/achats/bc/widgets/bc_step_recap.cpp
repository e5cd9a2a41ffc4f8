#include "features/staff/achats/bc/widgets/bc_step_recap.h"

#include "core/state/current_context_providers.h"
#include "core/utils/money.h"
#include "core/utils/number_format.h"
#include "features/staff/achats/bc/state/bon_commande_form_notifier.h"
#include "features/staff/achats/bc/utils/bon_commande_totals.h"
#include "features/staff/achats/bc/utils/envoi_bc.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/time_picker_dialog.h"
#include "shared/forms/field_errors.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

QString explicationEnvoiBc(bool doSendMail, bool doSendSms) {
    if (doSendMail && doSendSms) {
        return u"Le bon sera transmis par e-mail (PDF en pièce jointe) et par SMS (lien vers le PDF). Il ne "
               u"passe en "
               u"« envoyé » que si l'un des deux part."_s;
    }
    if (doSendMail) {
        return u"Le bon sera transmis au fournisseur par e-mail (PDF en pièce jointe). Il ne passe en « "
               u"envoyé » que "
               u"si l'e-mail part."_s;
    }
    if (doSendSms) {
        return u"Le bon sera transmis au fournisseur par SMS (lien vers le PDF). Il ne passe en « envoyé » "
               u"que si le "
               u"SMS part."_s;
    }
    return u"Le bon de commande sera marqué comme envoyé, mais aucun e-mail ni sms ne sera envoyé au "
           u"fournisseur. "
           u"Vous devrez lui transmettre par vos propres moyens."_s;
}

namespace {

class RecapCardFrame : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colors(this).border, 1));
        p.setBrush(colors(this).surfaceRaised);
        drawRounded(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::block);
    }
};

// A framed tappable box: the delivery date field and the option tiles.
class RecapTapBox : public QAbstractButton {
  public:
    RecapTapBox(bool on, QWidget* parent) : QAbstractButton(parent), on_(on) {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(200, 44); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(100, 44); }
    // Outlined in the error colour: what it holds is missing.
    void setInError(bool inError) {
        inError_ = inError;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = colors(this);
        p.setPen(QPen(inError_ ? c.error : on_ ? c.accent : c.border, 1));
        p.setBrush(on_ ? c.accentSoft : c.surfaceSunken);
        drawRounded(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card);
    }

  private:
    bool on_;
    bool inError_ = false;
};

QLabel* recapLabel(const QString& text, const AppTextStyle& style, QWidget* parent, bool wrap = false) {
    return kitLabel(text, style, parent, wrap ? LabelWrap::wrap : LabelWrap::oneLine);
}

QString formatDateNow(const QDateTime& now) {
    return now.toString(u"dd/MM"_s) + u' ' + QString::number(now.time().hour()) + u':' +
           now.toString(u"mm"_s);
}

}  // namespace

BcStepRecap::BcStepRecap(Scope scope, BonCommandeFormArgs args, QString noteText,
                         std::function<void(const QString&)> onNoteChanged, QWidget* parent)
    : QWidget(parent), scope_(scope), args_(std::move(args)) {
    setObjectName(u"bcStepRecap"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s16, space::s16, 0);
    auto* scroll = verticalScrollArea(this);
    auto* inner = new QWidget;
    scroll->setWidget(inner);
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, space::s16);
    auto* gridHolder = new QWidget(inner);
    grid_ = new MasonryLayout(1, gridHolder);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacings(10, 10);
    const auto slot = [&]() {
        auto* cell = new QWidget(gridHolder);
        auto* holder = new QVBoxLayout(cell);
        holder->setContentsMargins(0, 0, 0, 0);
        grid_->addWidget(cell);
        return holder;
    };
    recap_ = slot();
    livraison_ = slot();
    QVBoxLayout* notes = slot();
    options_ = slot();
    innerColumn->addWidget(gridHolder);
    innerColumn->addStretch(1);
    column->addWidget(scroll, 1);

    // The note card is built once: its field keeps the page's text and focus.
    auto* notesCard = new RecapCardFrame;
    notesCard->setObjectName(u"bcNotesCard"_s);
    auto* notesColumn = new QVBoxLayout(notesCard);
    notesColumn->setContentsMargins(space::s18, space::s16, space::s18, space::s18);
    notesColumn->setSpacing(space::s6);
    notesColumn->addWidget(
        recapLabel(u"Notes au fournisseur"_s, t.titleMedium.weight(700).withColor(c.textPrimary), notesCard));
    notesColumn->addWidget(recapLabel(u"Visible dans l'email/SMS et le PDF"_s,
                                      t.bodySmall.withColor(c.textSecondary), notesCard));
    notesColumn->addWidget(
        recapLabel(u"LIEU"_s, t.labelSmall.weight(700).withColor(c.textSecondary), notesCard));
    auto* noteField = new KitTextField(
        {.objectName = u"bcNote"_s, .maxLines = 2, .look = KitTextField::Look::standard, .bareEdit = true},
        notesCard);
    note_ = noteField->textEdit();
    note_->setPlaceholderText(u"Ex: Livraison entre 10h et 11h, appeler 15 min avant..."_s);
    note_->setFixedHeight(QFontMetrics(note_->font()).lineSpacing() * 4 + 16);
    const BonCommandeFormState& state = scope_.read(bonCommandeFormNotifierProvider(args_));
    if (noteText.isEmpty() && state.noteAuFournisseur) {
        noteText = *state.noteAuFournisseur;  // a modified order shows its stored note
    }
    note_->setPlainText(noteText);
    connect(note_, &QPlainTextEdit::textChanged, this,
            [this, onNoteChanged] { onNoteChanged(note_->toPlainText()); });
    notesColumn->addWidget(noteField);
    notes->addWidget(notesCard);

    followWindowWidth(this, [this](int width) {
        grid_->setColumns(width >= 1200 ? 2 : 1);
        if (shown_) {
            const BonCommandeFormState s = *shown_;
            shown_.reset();
            follow(s);
        }
    });
    scope_.listen(currentRestoInfoProvider, this, [this](const auto&) {
        if (shown_) {
            replaceCard(recap_, buildRecap(*shown_));
        }
    });
    scope_.listen(
        bonCommandeFormNotifierProvider(args_), this, [this](const BonCommandeFormState& s) { follow(s); },
        FireImmediately);
}

void BcStepRecap::replaceCard(QVBoxLayout* holder, QWidget* card) {
    while (QLayoutItem* item = holder->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    card->setParent(holder->parentWidget());
    holder->addWidget(card);
    grid_->invalidate();
}

void BcStepRecap::follow(const BonCommandeFormState& state) {
    const bool recapChanged = !shown_ || shown_->lignesSelectioned != state.lignesSelectioned ||
                              shown_->checkedFournisseur != state.checkedFournisseur ||
                              shown_->livraisonDateView != state.livraisonDateView;
    const bool livraisonChanged = !shown_ || shown_->livraisonDateView != state.livraisonDateView;
    const bool optionsChanged = !shown_ || shown_->doSendMail != state.doSendMail ||
                                shown_->doSendSms != state.doSendSms ||
                                shown_->doTelecharger != state.doTelecharger ||
                                shown_->checkedFournisseur != state.checkedFournisseur;
    shown_ = state;
    if (recapChanged) {
        replaceCard(recap_, buildRecap(state));
    }
    if (livraisonChanged) {
        replaceCard(livraison_, buildLivraison(state));
    }
    if (optionsChanged) {
        replaceCard(options_, buildOptions(state));
    }
}

QWidget* BcStepRecap::buildRecap(const BonCommandeFormState& state) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const int width = window() ? window()->width() : this->width();
    const bool mobile = isMobile(width);
    const bool prices = width >= kTabletMinWidth;
    auto* card = new RecapCardFrame;
    card->setObjectName(u"bcRecapCard"_s);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s18, space::s16, space::s18, space::s18);
    column->setSpacing(space::s10);
    auto* head = new QHBoxLayout;
    head->setSpacing(space::s12);
    auto* truck = new QLabel(card);
    truck->setFixedSize(60, 60);
    truck->setAlignment(Qt::AlignCenter);
    truck->setPixmap(kitIconPixmap(KitIcon::localShipping, 30, c.accent));
    head->addWidget(truck);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(recapLabel(u"BON DE COMMANDE"_s, t.labelSmall.weight(700).withColor(c.accent), card));
    titles->addWidget(
        recapLabel(u"Récapitulatif"_s, t.titleLarge.weight(700).withColor(c.textPrimary), card));
    titles->addWidget(recapLabel(phraseLignesBc(state.lignesSelectioned.size()),
                                 t.bodySmall.withColor(c.textSecondary), card));
    head->addLayout(titles, 1);
    if (!mobile) {
        auto* date = new QVBoxLayout;
        date->addWidget(recapLabel(u"DATE"_s, t.labelSmall.weight(700).withColor(c.textSecondary), card), 0,
                        Qt::AlignRight);
        date->addWidget(recapLabel(formatDateNow(scope_.read(clockProvider)->now().toLocalTime()),
                                   t.bodyMedium.weight(600).withColor(c.textPrimary), card),
                        0, Qt::AlignRight);
        head->addLayout(date);
    }
    column->addLayout(head);

    auto* blocks = new QWidget(card);
    auto* blocksRow = new QBoxLayout(mobile ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, blocks);
    blocksRow->setContentsMargins(0, 0, 0, 0);
    blocksRow->setSpacing(space::s12);
    const std::optional<Fournisseur>& f = state.checkedFournisseur;
    auto* dest = new QVBoxLayout;
    dest->setSpacing(space::s2);
    dest->addWidget(
        recapLabel(u"DESTINATAIRE"_s, t.labelSmall.weight(700).withColor(c.textSecondary), blocks));
    dest->addWidget(recapLabel(f ? f->nom : u"Non précisé"_s,
                               t.bodyMedium.weight(700).withColor(c.textPrimary), blocks, true));
    dest->addWidget(recapLabel(f && f->email ? *f->email : u"Non précisé"_s,
                               t.bodySmall.withColor(c.textSecondary), blocks, true));
    auto* adresse = new ElidedLabel(f && f->adresse ? *f->adresse : u"Non précisée"_s, 2, blocks);
    adresse->setTextStyle(t.bodySmall.withColor(c.textSecondary));
    dest->addWidget(adresse);
    blocksRow->addLayout(dest, 1);
    const std::optional<RestoModel> resto =
        scope_.read(currentRestoInfoProvider).valueOrNull().value_or(std::optional<RestoModel>());
    auto* livraison = new QVBoxLayout;
    livraison->setSpacing(space::s2);
    livraison->addWidget(
        recapLabel(u"LIVRAISON"_s, t.labelSmall.weight(700).withColor(c.textSecondary), blocks));
    livraison->addWidget(recapLabel(resto ? resto->nom : QString(),
                                    t.bodyMedium.weight(700).withColor(c.textPrimary), blocks, true));
    livraison->addWidget(
        recapLabel(u"Date souhaitée : "_s + state.livraisonDateView.value_or(u"Non précisée"_s),
                   t.bodySmall.withColor(c.textSecondary), blocks, true));
    auto* restoAdresse =
        new ElidedLabel(resto && !resto->adresse.isEmpty() ? resto->adresse : u"Non précisée"_s, 2, blocks);
    restoAdresse->setTextStyle(t.bodySmall.withColor(c.textSecondary));
    livraison->addWidget(restoAdresse);
    blocksRow->addLayout(livraison, 1);
    column->addWidget(blocks);

    auto* heads = new QHBoxLayout;
    heads->addWidget(recapLabel(u"ARTICLE"_s, t.labelSmall.weight(700).withColor(c.textSecondary), card), 2);
    const auto endHead = [&](const QString& text, int weight) {
        QLabel* l = recapLabel(text, t.labelSmall.weight(700).withColor(c.textSecondary), card);
        l->setAlignment(Qt::AlignRight);
        heads->addWidget(l, weight);
    };
    endHead(u"QTÉ"_s, 2);
    if (prices) {
        endHead(u"PU HT"_s, 1);
        endHead(u"TOTAL HT"_s, 1);
    }
    column->addLayout(heads);
    for (const LigneBonCommandeDraft& l : state.lignesSelectioned) {
        auto* row = new QHBoxLayout;
        auto* article = new QVBoxLayout;
        auto* nom = new ElidedLabel(l.inventoryItemLibelle.value_or(QString()), 3, card);
        nom->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
        article->addWidget(nom);
        article->addWidget(recapLabel(u"TVA "_s + formatNombreFr(l.tvaAchatTaux.value_or(0)),
                                      t.bodySmall.withColor(c.textSecondary), card));
        row->addLayout(article, 2);
        auto* qte = new QVBoxLayout;
        QLabel* q =
            recapLabel(formatNombreFr(l.quantiteCommandee) + u' ' + l.inventoryItemUnite.value_or(QString()),
                       t.bodyMedium.withColor(c.textPrimary), card);
        q->setAlignment(Qt::AlignRight);
        qte->addWidget(q);
        QLabel* cont = recapLabel(u"~"_s + formatNombreFr(l.nbConteneursCommandes.value_or(0)) + u' ' +
                                      l.contenantLibelle.value_or(QString()) + u" de "_s +
                                      formatNombreFr(l.contenantContenance.value_or(0)),
                                  t.bodySmall.withColor(c.textSecondary), card, true);
        cont->setAlignment(Qt::AlignRight);
        qte->addWidget(cont);
        row->addLayout(qte, 2);
        if (prices) {
            QLabel* pu = recapLabel(formatPriceDoubleToFrench(l.prixUnitaireEstime.value_or(0)) + u"/"_s +
                                        l.inventoryItemUnite.value_or(QString()),
                                    t.bodySmall.withColor(c.textSecondary), card, true);
            pu->setAlignment(Qt::AlignRight);
            row->addWidget(pu, 1);
            QLabel* tot = recapLabel(formatPriceDoubleToFrench(totalLigne(l)),
                                     t.bodyMedium.weight(700).withColor(c.textPrimary), card);
            tot->setAlignment(Qt::AlignRight);
            row->addWidget(tot, 1);
        }
        column->addLayout(row);
        auto* rule = new QFrame(card);
        rule->setFrameShape(QFrame::HLine);
        rule->setFixedHeight(1);
        column->addWidget(rule);
    }
    auto* totals = new QWidget(card);
    totals->setObjectName(u"bcRecapTotaux"_s);
    totals->setMaximumWidth(270);
    totals->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* totalsColumn = new QVBoxLayout(totals);
    totalsColumn->setContentsMargins(0, 0, 0, 0);
    const auto total = [&](const QString& label, double value, int size) {
        auto* r = new QHBoxLayout;
        AppTextStyle ls = t.bodyMedium.withColor(c.textSecondary);
        ls.size = size;
        r->addWidget(recapLabel(label, ls, totals), 1);
        AppTextStyle vs = t.bodyMedium.weight(700).withColor(c.textPrimary);
        vs.size = size;
        r->addWidget(recapLabel(formatPriceDoubleToFrench(value), vs, totals));
        totalsColumn->addLayout(r);
    };
    total(u"Total HT"_s, computeTotalHt(state.lignesSelectioned), 13);
    total(u"TVA"_s, computeTva(state.lignesSelectioned), 13);
    auto* divider = new QFrame(totals);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    totalsColumn->addWidget(divider);
    total(u"Total TTC"_s, computeTtc(state.lignesSelectioned), 16);
    column->addWidget(totals, 0, Qt::AlignRight);
    return card;
}

QWidget* BcStepRecap::buildLivraison(const BonCommandeFormState& state) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* card = new RecapCardFrame;
    card->setObjectName(u"bcLivraisonCard"_s);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s18, space::s16, space::s18, space::s18);
    column->setSpacing(space::s6);
    column->addWidget(recapLabel(u"INFORMATIONS"_s, t.labelSmall.weight(700).withColor(c.accent), card));
    column->addWidget(recapLabel(u"Livraison"_s, t.titleMedium.weight(700).withColor(c.textPrimary), card));
    column->addWidget(recapLabel(u"DATE DE LIVRAISON SOUHAITÉE"_s,
                                 t.labelSmall.weight(700).withColor(c.textSecondary), card));
    auto* field = new RecapTapBox(false, card);
    field->setObjectName(u"bcLivraisonDate"_s);
    field->setMinimumHeight(44);
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(space::s12, 0, space::s12, 0);
    auto* icon = new QLabel(field);
    icon->setPixmap(kitIconPixmap(KitIcon::calendar, 18, c.textSecondary));
    row->addWidget(icon);
    QLabel* text = recapLabel(state.livraisonDateView.value_or(u"Non précisée"_s),
                              t.bodyMedium.withColor(c.textPrimary), field);
    text->setObjectName(u"bcLivraisonDateTexte"_s);
    row->addWidget(text, 1);
    connect(field, &QAbstractButton::clicked, this, [this] { pickDate(); });
    column->addWidget(field);
    dateField_ = field;
    dateError_ = recapLabel(u"Veuillez sélectionner une date"_s, t.bodySmall.withColor(c.error), card, true);
    dateError_->setObjectName(u"bcLivraisonDateErreur"_s);
    dateError_->hide();
    column->addWidget(dateError_);
    return card;
}

void BcStepRecap::markDateMissing() {
    if (!dateField_ || !dateError_) {
        return;
    }
    static_cast<RecapTapBox*>(dateField_)->setInError(true);
    dateError_->show();
    scrollIntoView(dateField_);
}

QWidget* BcStepRecap::buildOptions(const BonCommandeFormState& state) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* card = new RecapCardFrame;
    card->setObjectName(u"bcOptionsCard"_s);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s18, space::s16, space::s18, space::s18);
    column->setSpacing(space::s8);
    column->addWidget(
        recapLabel(u"Envoi et téléchargement"_s, t.titleMedium.weight(700).withColor(c.textPrimary), card));
    const std::optional<Fournisseur>& f = state.checkedFournisseur;
    const auto toggle = [&](const QString& name, const QString& title, std::optional<QString> subtitle,
                            bool on, std::function<void(BonCommandeFormNotifier&)> flip) {
        auto* tile = new RecapTapBox(on, card);
        tile->setObjectName(name);
        tile->setCheckable(false);
        tile->setAccessibleName(title);
        tile->setProperty("checked", on);
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
        row->setSpacing(space::s10);
        auto* box = new QLabel(tile);
        box->setPixmap(kitIconPixmap(on ? KitIcon::checkCircleFilled : KitIcon::emptyCircle, 20,
                                     on ? c.accent : c.textTertiary));
        row->addWidget(box, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::s2);
        texts->addWidget(recapLabel(title, t.bodyMedium.weight(600).withColor(c.textPrimary), tile, true));
        if (subtitle) {
            texts->addWidget(recapLabel(*subtitle, t.bodySmall.withColor(c.textSecondary), tile, true));
        }
        row->addLayout(texts, 1);
        connect(tile, &QAbstractButton::clicked, this,
                [this, flip] { flip(scope_.notifier(bonCommandeFormNotifierProvider(args_))); });
        column->addWidget(tile);
    };
    const QString email = f && f->email && !f->email->isEmpty() ? *f->email : u"(non précisée)"_s;
    const QString tel = f && f->telephone && !f->telephone->isEmpty() ? *f->telephone : u"(non précisé)"_s;
    toggle(u"bcOptionEmail"_s, u"Envoyer par email au fournisseur"_s, u"à "_s + email, state.doSendMail,
           [](BonCommandeFormNotifier& n) { n.toggleMail(); });
    toggle(u"bcOptionSms"_s, u"Envoyer par SMS au fournisseur"_s, u"au "_s + tel, state.doSendSms,
           [](BonCommandeFormNotifier& n) { n.toggleSms(); });
    QLabel* explication = recapLabel(explicationEnvoiBc(state.doSendMail, state.doSendSms),
                                     t.bodySmall.withColor(c.textSecondary), card, true);
    explication->setObjectName(u"bcOptionsExplication"_s);
    column->addWidget(explication);
    toggle(u"bcOptionPdf"_s, u"Télécharger le bon en PDF"_s, std::nullopt, state.doTelecharger,
           [](BonCommandeFormNotifier& n) { n.toggleTelecharger(); });
    return card;
}

void BcStepRecap::pickDate() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<BcStepRecap> self(this);
        const QDateTime now = scope_.read(clockProvider)->now().toLocalTime();
        auto picking = showDayPicker(this, now.date(), now.date(), QDate(2050, 1, 1));
        const std::optional<QDate> day = co_await picking;
        if (!self || !day) {
            co_return;
        }
        auto pickingTime = showTimePickerDialog(this, QTime(now.time().hour(), now.time().minute()));
        const std::optional<QTime> time = co_await pickingTime;
        if (!self) {
            co_return;
        }
        const QDateTime date(*day, time ? QTime(time->hour(), time->minute()) : QTime(0, 0));
        scope_.notifier(bonCommandeFormNotifierProvider(args_)).setLivraisonDate(date);
    });
}

}  // namespace tavik::achats
