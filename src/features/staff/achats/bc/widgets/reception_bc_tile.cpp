/*
 * Shows one goods reception as a tile that folds. The constructor lays out the header alone; a tap
 * on it goes to toggle(), which builds the body on unfolding and discards it on folding. Building
 * the body starts a listener on the reception's documents, and showDocuments() redraws their rows
 * from the provider's current value. Downloads in progress are kept in ouverts_, which belongs to
 * the tile and not to the body, so a row unfolded again still shows its spinner. While the tile is
 * folded, body_ and documents_ are null, and code that runs late relies on that.
 */
#include "features/staff/achats/bc/widgets/reception_bc_tile.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/achats/bc/state/details_bon_commande_providers.h"
#include "features/staff/achats/documents/data/document_stock_api.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/actions/run_action.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/spinner.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/ends_wrap_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavik::achats {

using namespace Qt::StringLiterals;

// Rounds to two decimals first and then trims the text: 1.999 gives "2.00", then "2.", then "2".
QString qteReception(std::optional<double> quantite) {
    const double q = quantite.value_or(0.0);
    // Whole values leave here without decimals. -0.0 passes this test too, and the integer cast
    // drops its sign.
    if (q == std::floor(q)) {
        return QString::number(static_cast<qint64>(q));
    }
    QString text = toFixedHalfAwayFromZero(q, 2);
    // The decimal point stops this loop, so zeros of the whole part are kept: 99.999 becomes
    // "100.00", then "100." and not "1".
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    // A tiny negative rounds to nothing but keeps its sign: -0.004 gives "-0.00", which the
    // trimming turns into "-0".
    if (text == u"-0") {
        text = u"0"_s;
    }
    // The comma comes last because the trimming above looks for a point.
    return text.replace(u'.', u',');
}

namespace {

// Makes a small bold heading in capitals, whatever the case of the text passed in. The font is set
// after the style is applied, so that the bold weight and the letter spacing are what stays on the
// label.
QLabel* receptionCaps(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text.toUpper(), parent);
    QFont font = textStyles(parent).labelSmall.font();
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    textStyles(parent).labelSmall.withColor(colors(parent).textSecondary).applyTo(label);
    label->setFont(font);
    return label;
}

// A rounded inset box: note boxes, totals, document rows.
class InsetBox : public QWidget {
  public:
    InsetBox(QColor fill, QColor border, QWidget* parent) : QWidget(parent), fill_(fill), border_(border) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(border_, 1));
        p.setBrush(fill_);
        // A one-pixel pen is centred on its path, so the path is moved in by half a pixel. In a
        // box 100 wide it runs from 0.5 to 99.5 and the stroke covers 0 to 100, with no side cut
        // off.
        drawRounded(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card);
    }

  private:
    QColor fill_;
    QColor border_;
};

// The labels are children of the box and go with it; the caller places the box in a layout. The
// note is shown as received, so callers test for blank notes beforehand.
QWidget* receptionNoteBox(const QString& label, const QString& note, QWidget* parent) {
    auto* box = new InsetBox(colors(parent).surfaceSunken, colors(parent).border, parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    column->setSpacing(space::s4);
    column->addWidget(receptionCaps(label, box));
    auto* text = new QLabel(note, box);
    text->setWordWrap(true);
    textStyles(parent).bodyMedium.withColor(colors(parent).textPrimary).applyTo(text);
    column->addWidget(text);
    return box;
}

// The header row takes the taps that fold and unfold the tile.
class TileHeader : public QWidget {
  public:
    // onTap must hold a callable, since it is run without a test.
    TileHeader(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // Acts on the release and only when the pointer is still inside the header, so a press that
    // slides off before the button is let go does nothing.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            onTap_();
        }
    }

  private:
    std::function<void()> onTap_;
};

}  // namespace

// Builds the header from a reception that is not changed afterwards. The body waits for the first
// unfolding, so a folded tile does not listen to its documents. Title, subtitle, icon and badge
// are decided once here; only the chevron is updated later.
ReceptionBcTile::ReceptionBcTile(Scope scope, Reception reception, QWidget* parent)
    : QWidget(parent), scope_(scope), reception_(std::move(reception)) {
    setObjectName(u"receptionBcTile"_s);
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new TileHeader([this] { toggle(); }, this);
    header->setObjectName(u"receptionBcEntete"_s);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    row->setSpacing(space::s12);
    QColor fill = c.successSurface;
    QColor iconColour = c.success;
    KitIcon icon = KitIcon::box;
    // The draft is tested first and hasEcart() is false for drafts, so a draft with a total gap of
    // 12 still gets the neutral look and not the warning one.
    if (isBrouillon()) {
        fill = c.neutralFill;
        iconColour = c.textSecondary;
        icon = KitIcon::editNote;
    } else if (hasEcart()) {
        fill = c.warningSurface;
        iconColour = c.warning;
        icon = KitIcon::warningTriangle;
    }
    auto* square = new QLabel(header);
    square->setObjectName(u"receptionBcIcone"_s);
    square->setFixedSize(38, 38);
    square->setAlignment(Qt::AlignCenter);
    square->setPixmap(kitIconPixmap(icon, 20, iconColour));
    // The label does not draw this colour itself: paintEvent() finds the label by its object name,
    // reads the property and paints the rounded square behind it. The object name and the property
    // name must match on both sides.
    square->setProperty("fill", fill);
    row->addWidget(square, 0, Qt::AlignVCenter);
    // The title and the badge share the row when both fit; on a phone the badge goes under the
    // texts, so that the title keeps its words.
    auto* middle = new QWidget(header);
    auto* ends = new EndsWrapLayout(middle, space::s12, space::s6);
    ends->setContentsMargins(0, 0, 0, 0);
    auto* textsBox = new QWidget(middle);
    auto* texts = new QVBoxLayout(textsBox);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(space::s2);
    auto* title = new ElidedLabel(isBrouillon() ? u"Entrée non validée"_s : reception_.numero, 1, textsBox);
    title->setObjectName(u"receptionBcTitre"_s);
    title->setTextStyle(t.bodyLarge.weight(700).withColor(c.textPrimary));
    texts->addWidget(title);
    // The clock is read once, so the wording of the date does not follow the time while the tile
    // stays on screen.
    QString sousTitre =
        formatSmartDateFr(reception_.dateReception.toIso(), scope_.read(clockProvider)->now());
    // A missing and an empty name are treated alike: the separator is left out together with the
    // name.
    if (reception_.userNom && !reception_.userNom->isEmpty()) {
        sousTitre +=
            u" · "_s + (isBrouillon() ? u"préparée"_s : u"reçu"_s) + u" par "_s + *reception_.userNom;
    }
    auto* subtitle = new ElidedLabel(sousTitre, 1, textsBox);
    subtitle->setObjectName(u"receptionBcSousTitre"_s);
    subtitle->setTextStyle(t.bodySmall.withColor(c.textSecondary));
    // The title alone decides whether the badge stays beside it; the subtitle is cut to the room left.
    subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(subtitle);
    ends->addWidget(textsBox);
    row->addWidget(middle, 1);
    QString badge;
    QColor badgeFill, badgeText;
    // A draft carries its badge at any width, whereas the amount of a gap is left out on mobile,
    // where the icon and the border still signal it. The width is looked at only during
    // construction. An empty badge text creates no pill at all.
    if (isBrouillon()) {
        badge = u"BROUILLON"_s;
        badgeFill = c.neutralFill;
        badgeText = c.textSecondary;
    } else if (hasEcart() && !isMobile(parent)) {
        badge = (reception_.totalEcart > 0 ? u"+"_s : QString()) +
                formatPriceDoubleToFrench(reception_.totalEcart) + u" HT"_s;
        badgeFill = c.warningSurface;
        badgeText = c.warning;
    }
    if (!badge.isEmpty()) {
        auto* pill = new QLabel(badge, middle);
        pill->setObjectName(u"receptionBcBadge"_s);
        pill->setContentsMargins(space::s8, space::badgeInset, space::s8, space::badgeInset);
        t.labelSmall.weight(700).withColor(badgeText).applyTo(pill);
        pill->setProperty("fill", badgeFill);
        ends->addWidget(pill);
    }
    auto* chevron = new QLabel(header);
    chevron->setObjectName(u"receptionBcChevron"_s);
    chevron->setPixmap(kitIconPixmap(KitIcon::chevronDown, 20, c.textSecondary));
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    // The member is declared as a plain QWidget, but toggle() casts it back to QLabel, so it must
    // stay one.
    chevron_ = chevron;
    column->addWidget(header);
}

// A parent is painted before its children, so the card and the fills drawn here lie beneath the
// icon and the badge text.
void ReceptionBcTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    QColor border = c.border;
    if (hasEcart()) {
        border = c.warning;
        border.setAlphaF(0.2);
    }
    p.setPen(QPen(border, 1));
    p.setBrush(c.surfaceRaised);
    drawRounded(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::tile);
    p.setPen(Qt::NoPen);
    // The badge may not exist, hence the null test. Both labels sit inside nested widgets and
    // their own positions are relative to those, so mapTo() converts them to the tile's
    // coordinates before drawing.
    for (const char* name : {"receptionBcIcone", "receptionBcBadge"}) {
        if (auto* w = findChild<QLabel*>(QString::fromLatin1(name))) {
            p.setBrush(w->property("fill").value<QColor>());
            drawRounded(p, QRectF(w->mapTo(this, QPoint(0, 0)), w->size()), radius::chip);
        }
    }
}

// The state is flipped first, and the chevron and the body then follow the new value. A body
// exists only between an unfolding and the next folding, so buildBody() starts with body_ null.
void ReceptionBcTile::toggle() {
    expanded_ = !expanded_;
    static_cast<QLabel*>(chevron_)->setPixmap(
        kitIconPixmap(expanded_ ? KitIcon::chevronUp : KitIcon::chevronDown, 20, colors(this).textSecondary));
    if (expanded_) {
        buildBody();
    } else if (body_) {
        // Folding stops watching the documents, which releases them.
        body_->hide();
        // The deletion waits for the event loop, which is why the body is hidden first and the
        // pointers are cleared at once. The documents_ layout goes with the body, and a download
        // that ends after folding finds it null in showDocuments() instead of touching a layout
        // that is going away.
        body_->deleteLater();
        body_ = nullptr;
        documents_ = nullptr;
    }
}

// Creates the whole body anew from reception_ at each unfolding, with the theme's colours of that
// moment.
void ReceptionBcTile::buildBody() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    body_ = new QWidget(this);
    body_->setObjectName(u"receptionBcCorps"_s);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(space::s16, 0, space::s16, space::s16);
    column->setSpacing(space::s10);
    auto* divider = new QFrame(body_);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    auto* heads = new QHBoxLayout;
    // The heads take stretches of 3, 2 and 2. Each line below is a separate layout, so it must use
    // the same three figures for its columns to line up under them.
    heads->addWidget(receptionCaps(u"ARTICLE"_s, body_), 3);
    for (const QString& head : {u"REÇU"_s, u"ÉCART"_s}) {
        QLabel* label = receptionCaps(head, body_);
        label->setAlignment(Qt::AlignRight);
        heads->addWidget(label, 2);
    }
    column->addLayout(heads);
    // An empty list only adds this sentence; the totals, the note and the documents still follow.
    if (reception_.lignes.isEmpty()) {
        auto* none = new QLabel(u"Aucune ligne enregistrée sur cette entrée."_s, body_);
        t.bodyMedium.withColor(c.textSecondary).applyTo(none);
        column->addWidget(none);
    }
    // Keeps the rule between lines only, with none above the first.
    bool first = true;
    for (const LigneReception& l : reception_.lignes) {
        if (!first) {
            auto* rule = new QFrame(body_);
            rule->setFrameShape(QFrame::HLine);
            rule->setFixedHeight(1);
            column->addWidget(rule);
        }
        first = false;
        const QString unite = l.inventoryItemUnite.value_or(QString());
        // A missing gap counts as 0, so the line reads as conforming, or as a dash on a draft.
        const double ecart = l.ecartQuantite.value_or(0.0);
        const bool conforme = ecart == 0.0;
        // On a draft the gap is not judged: its figure may be shown, but in grey.
        const QColor couleur = isBrouillon() ? c.textSecondary : (conforme ? c.success : c.warning);
        auto* line = new QHBoxLayout;
        auto* article = new QVBoxLayout;
        article->setSpacing(space::s2);
        auto* nom = new ElidedLabel(l.inventoryItemLibelle.value_or(u"Article"_s), 2, body_);
        nom->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
        article->addWidget(nom);
        // Tests whether the quantity is present, not its value: an expected 0 is still shown as
        // "attendu : 0".
        if (l.quantiteRestante) {
            auto* attendu =
                new ElidedLabel(u"attendu : "_s + qteReception(l.quantiteRestante) + u' ' + unite, 1, body_);
            attendu->setTextStyle(t.bodySmall.withColor(c.textSecondary));
            article->addWidget(attendu);
        }
        line->addLayout(article, 3);
        auto* recu = new QLabel(qteReception(l.quantiteRecue) + u' ' + unite, body_);
        recu->setAlignment(Qt::AlignRight | Qt::AlignTop);
        t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(recu);
        line->addWidget(recu, 2);
        auto* ecartColumn = new QVBoxLayout;
        ecartColumn->setSpacing(space::s2);
        QString ecartText;
        if (conforme) {
            ecartText = isBrouillon() ? u"—"_s : u"conforme"_s;
        } else {
            // Only the plus has to be added, as a negative number brings its own sign: with the
            // unit "kg", 1.5 gives "+1,5 kg" and -2 gives "-2 kg".
            ecartText = (ecart > 0 ? u"+"_s : QString()) + qteReception(ecart) + u' ' + unite;
        }
        auto* ecartLabel = new QLabel(ecartText, body_);
        ecartLabel->setAlignment(Qt::AlignRight);
        t.bodyMedium.weight(600).withColor(couleur).applyTo(ecartLabel);
        ecartColumn->addWidget(ecartLabel);
        // The value is optional even when the quantity differs, so a gap can appear without an
        // amount under it.
        if (!conforme && l.ecartValeurHt) {
            auto* valeur = new QLabel(formatPriceDoubleToFrench(l.ecartValeurHt) + u" HT"_s, body_);
            valeur->setAlignment(Qt::AlignRight);
            t.bodySmall.weight(600).withColor(couleur).applyTo(valeur);
            ecartColumn->addWidget(valeur);
        }
        line->addLayout(ecartColumn, 2);
        column->addLayout(line);
        // Trimming serves only the test, so a note made of spaces gives no box while a real one
        // keeps its spacing.
        if (l.notes && !l.notes->trimmed().isEmpty()) {
            column->addWidget(receptionNoteBox(u"Note"_s, *l.notes, body_));
        }
    }

    QColor totalsFill = c.surfaceSunken;
    QColor totalsBorder = c.border;
    // False for a draft, whose totals therefore keep the neutral box.
    if (hasEcart()) {
        totalsFill = c.warningSurface;
        totalsBorder = c.warning;
        totalsBorder.setAlphaF(0.2);
    }
    auto* totals = new InsetBox(totalsFill, totalsBorder, body_);
    totals->setObjectName(u"receptionBcTotaux"_s);
    auto* totalsColumn = new QVBoxLayout(totals);
    totalsColumn->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    // Captures the local variables by reference, so it must not be kept beyond this method. The
    // label takes the stretch, which pushes the value to the right edge.
    const auto totalRow = [&](const QString& label, const QString& value, const QColor& colour) {
        auto* r = new QHBoxLayout;
        auto* l = new QLabel(label, totals);
        t.bodyMedium.withColor(c.textSecondary).applyTo(l);
        r->addWidget(l, 1);
        auto* v = new QLabel(value, totals);
        t.bodyMedium.weight(700).withColor(colour).applyTo(v);
        r->addWidget(v);
        totalsColumn->addLayout(r);
    };
    totalRow(isBrouillon() ? u"Total pointé HT"_s : u"Total reçu HT"_s,
             formatPriceDoubleToFrench(reception_.totalReelHt), c.textPrimary);
    // A draft gets a notice in place of the gap row. On a validated entry the row is shown even
    // for a total of 0, without a plus and in the success colour.
    if (isBrouillon()) {
        auto* aucun = new QLabel(u"Aucun mouvement de stock — entrée non validée."_s, totals);
        aucun->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(aucun);
        totalsColumn->addWidget(aucun);
    } else {
        totalRow(u"Total écart HT"_s,
                 (reception_.totalEcart > 0 ? u"+"_s : QString()) +
                     formatPriceDoubleToFrench(reception_.totalEcart),
                 hasEcart() ? c.warning : c.success);
    }
    column->addWidget(totals);
    if (reception_.notes && !reception_.notes->trimmed().isEmpty()) {
        column->addWidget(receptionNoteBox(u"Note de l'entrée"_s, *reception_.notes, body_));
    }
    // With a count of 0 there is neither heading nor listener. The count comes from the reception
    // and the list from its own provider, so showDocuments() still handles an empty list.
    if (reception_.nbDocuments > 0) {
        column->addWidget(receptionCaps(u"DOCUMENTS"_s, body_));
        auto* docs = new QWidget(body_);
        docs->setObjectName(u"receptionBcDocuments"_s);
        // Must be set before the listen() call below: FireImmediately runs the callback at once,
        // and showDocuments() returns without drawing while this pointer is null.
        documents_ = new QVBoxLayout(docs);
        documents_->setContentsMargins(0, 0, 0, 0);
        documents_->setSpacing(space::s8);
        column->addWidget(docs);
        // The listener is attached to docs and not to the tile, so it ends with the body.
        scope_.listen(
            documentsReceptionProvider(reception_.id), docs,
            [this](const AsyncValue<QList<DocumentStock>>&) { showDocuments(); }, FireImmediately);
    }
    // The cast relies on the constructor having given the tile a QVBoxLayout; the body lands below
    // the header.
    static_cast<QVBoxLayout*>(layout())->addWidget(body_);
}

// Redraws all the rows from two sources, the provider's current value and ouverts_. It is called
// when the list changes and also when a download starts or ends, which is why it reads the
// provider itself and takes no list.
void ReceptionBcTile::showDocuments() {
    if (!documents_) {
        return;
    }
    // takeAt() hands over the layout item but not its widget, so both are disposed of. The
    // widget's deletion must be deferred: a click on a row's download button leads here, and
    // deleting that button at once would destroy it during its own signal. Hiding it removes it
    // from view meanwhile.
    while (QLayoutItem* item = documents_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    QWidget* holder = documents_->parentWidget();
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const AsyncValue<QList<DocumentStock>> value = scope_.read(documentsReceptionProvider(reception_.id));
    // The spinner appears only when there is nothing older to show, and the error below follows
    // the same rule. A list already loaded therefore stays visible while a reload runs or after
    // one has failed.
    if (value.isLoading() && !value.hasValue()) {
        documents_->addWidget(new Spinner(18, 2.0, holder), 0, Qt::AlignLeft);
        return;
    }
    if (value.hasError() && !value.hasValue()) {
        auto* row = new QWidget(holder);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* text = new QLabel(u"Impossible de charger les documents."_s, row);
        text->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(text);
        line->addWidget(text, 1);
        auto* retry = new QPushButton(u"Réessayer"_s, row);
        retry->setFlat(true);
        // Invalidating the provider has the list fetched again, and the listener set in
        // buildBody() brings the result back here.
        connect(retry, &QPushButton::clicked, this,
                [this] { scope_.invalidate(documentsReceptionProvider(reception_.id)); });
        line->addWidget(retry);
        documents_->addWidget(row);
        return;
    }
    const QList<DocumentStock> docs = value.value();
    if (docs.isEmpty()) {
        auto* none = new QLabel(u"Aucun document joint."_s, holder);
        t.bodySmall.withColor(c.textSecondary).applyTo(none);
        documents_->addWidget(none);
        return;
    }
    for (const DocumentStock& doc : docs) {
        auto* box = new InsetBox(c.surfaceSunken, c.border, holder);
        box->setObjectName(u"receptionBcDocument"_s);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(space::s12, space::s8, space::s12, space::s8);
        line->setSpacing(space::s8);
        auto* clip = new QLabel(box);
        clip->setPixmap(kitIconPixmap(KitIcon::link, 16, c.textSecondary));
        line->addWidget(clip);
        auto* nom = new ElidedLabel(doc.nomFichier, 1, box);
        nom->setTextStyle(t.bodyMedium.withColor(c.textPrimary));
        line->addWidget(nom, 1);
        // While its id is in the set, the row has a spinner in place of the button, so the same
        // document cannot be requested twice from it.
        if (ouverts_.contains(doc.id)) {
            line->addWidget(new Spinner(18, 2.0, box));
        } else {
            auto* open = new IconButton(KitIcon::download, u"Ouvrir "_s + doc.nomFichier, box, 32, 18);
            open->setObjectName(u"receptionBcTelecharger"_s);
            // The id is captured by value because doc refers to a list that is gone once this
            // method returns.
            connect(open, &QToolButton::clicked, this, [this, id = doc.id] { download(id); });
            line->addWidget(open);
        }
        documents_->addWidget(box);
    }
}

// Marks the document as busy, redraws, then fetches and opens it. The mark is taken off by
// documentClosed(), called at the end of the task or through afterFailure when it fails; without
// one of the two the row would keep its spinner. Several documents can be in progress together,
// each under its own id.
void ReceptionBcTile::download(const QString& documentId) {
    if (ouverts_.contains(documentId)) {
        return;
    }
    ouverts_.insert(documentId);
    showDocuments();
    runAction(this,
              [this, documentId]() -> QCoro::Task<> {
                  // Taken before the first wait, since the tile can be destroyed while the task is
                  // suspended; the pointer then turns null. The copies of the scope and the api
                  // below belong to the task, so the request does not depend on the tile's
                  // members.
                  QPointer<ReceptionBcTile> self(this);
                  const Scope scope = scope_;
                  const std::shared_ptr<DocumentStockApi> api = scope.read(documentStockApiProvider);
                  auto downloading = api->download(documentId);
                  const DocumentStockDownload answer = co_await downloading;
                  // After a wait the tile has to be checked before it is used again. Folding is
                  // another matter: the tile is still there, and the task goes on to open the
                  // file.
                  if (!self) {
                      co_return;
                  }
                  bool opened = false;
                  // A link wins when both forms are present, and an empty link counts as none.
                  // Only the Base64 path waits once more, hence the second check of self after it.
                  if (answer.downloadUrl && !answer.downloadUrl->isEmpty()) {
                      opened = FileOpener::openFromUrl(scope, *answer.downloadUrl);
                  } else {
                      auto opening =
                          openFromBase64(scope, answer.fileBase64.value_or(QString()), answer.nomFichier);
                      opened = co_await opening;
                  }
                  if (!self) {
                      co_return;
                  }
                  // A file that does not open is reported by this message and is not raised as a
                  // failure, so the task still reaches documentClosed() below.
                  if (!opened) {
                      Toast::error(this, u"Impossible d'ouvrir le fichier"_s,
                                   u"Aucune application disponible pour ce type de fichier."_s);
                  }
                  documentClosed(documentId);
              },
              {.title = u"Téléchargement impossible"_s,
               .other = u"Le document est momentanément indisponible, réessayez."_s,
               .faultLine = u"Unhandled exception in _ReceptionBcTileState._telecharger"_s,
               .afterFailure = [this, documentId] { documentClosed(documentId); }});
}

// The id is removed before the redraw, which decides between button and spinner from the set. If
// the tile is folded only the set changes, and the next unfolding shows the button.
void ReceptionBcTile::documentClosed(const QString& documentId) {
    ouverts_.remove(documentId);
    showDocuments();
}

}  // namespace tavik::achats
