#include "shared/widgets/coffre_explorateur.h"
#include "shared/components/kit_accessible.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

// A rounded box in a fill of the theme with a thin border in the divider colour.
class Box : public QWidget {
  public:
    using Fill = QColor AppColors::*;

    Box(Fill fill, int radius, QWidget* parent) : QWidget(parent), fill_(fill), radius_(radius) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = colors(this);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
        painter.fillPath(path, c.*fill_);
        painter.setPen(QPen(c.divider, 1));
        painter.drawPath(path);
    }

  private:
    Fill fill_;
    int radius_;
};

// A header that toggles what it heads: the whole row takes the click, its texts let it through.
class ToggleRow : public QAbstractButton {
  public:
    explicit ToggleRow(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        // A button keeps its preferred size; this row narrows to its layout's minimum and grows to
        // the height its wrapped title and badges need.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    }

    void add(QWidget* child) { child->setAttribute(Qt::WA_TransparentForMouseEvents); }

    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    int heightForWidth(int w) const override { return layout() ? layout()->totalHeightForWidth(w) : -1; }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!underMouse() && !hasFocus()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 10, 10);
        painter.fillPath(path, withOpacity(colors(this).surfaceMuted, 0.7));
    }
};

// A status badge: its text in semibold label type in its colour, on its colour at 12 % with an
// outline at 30 %.
class Badge : public QLabel {
  public:
    Badge(const CoffreBadge& badge, QWidget* parent) : QLabel(badge.texte, parent), color_(badge.couleur) {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setFont(textStyles(parent).labelMedium.weight(600).font());
    }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 16, metrics.height() + 6};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.fillPath(path, withOpacity(color_, 0.12));
        painter.setPen(QPen(withOpacity(color_, 0.30), 1));
        painter.drawPath(path);
        painter.setFont(font());
        painter.setPen(color_);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

  private:
    QColor color_;
};

QWidget* badge(const CoffreBadge& value, QWidget* parent) {
    auto* chip = new Badge(value, parent);
    chip->setObjectName(QStringLiteral("coffreBadge"));
    return chip;
}

QLabel* coffreLabel(const QString& value, const AppTextStyle& style, QWidget* parent,
                    const QString& name = {}) {
    // A WrapLabel: the vault's wrapped texts are asked their height for a width many times a pass.
    auto* label = new WrapLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    style.applyTo(label);
    return label;
}

QLabel* icon(KitIcon kind, int size, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(kitIconPixmap(kind, size, color));
    label->setFixedSize(size, size);
    return label;
}

}  // namespace

CoffreExplorateur::CoffreExplorateur(QList<CoffreAnneeVue> annees, QWidget* entete, QWidget* vide,
                                     CoffreActions actions, QWidget* parent)
    : QWidget(parent),
      annees_(std::move(annees)),
      entete_(entete),
      vide_(vide),
      actions_(std::move(actions)),
      periodHeights_(std::make_shared<LazyRowHeights>()) {
    setObjectName(QStringLiteral("coffreExplorateur"));
    scroll_ = new QScrollArea(this);
    // Not a Tab stop of its own: Tab goes from control to control and the area scrolls to the one reached.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);

    list_ = new QWidget;
    list_->setObjectName(QStringLiteral("coffreListe"));
    column_ = new QVBoxLayout(list_);
    column_->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    column_->setSpacing(space::s12);
    scroll_->setWidget(list_);
    scroll_->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);
    // Its own from the start, so that they go with it even if it never showed them (the empty
    // view of a vault that has years, both of an explorer destroyed before it was first shown).
    if (entete_) {
        entete_->setParent(list_);
    }
    if (vide_) {
        vide_->setParent(list_);
        vide_->hide();
    }
}

void CoffreExplorateur::setAnnees(QList<CoffreAnneeVue> annees) {
    const QList<CoffreAnneeVue> before = std::exchange(annees_, std::move(annees));
    if (built_ && !followFigures(before)) {
        rebuild();
    }
}

bool CoffreExplorateur::followFigures(const QList<CoffreAnneeVue>& before) {
    if (before.size() != annees_.size() || annees_.isEmpty() ||
        before.first().annee != annees_.first().annee) {
        return false;
    }
    const auto sansChiffres = [](CoffrePeriodeVue p) {
        p.chiffres.clear();
        p.chargementChiffres = false;
        p.messageChiffres.reset();
        return p;
    };
    const QSet<int> open = anneesOuvertes();
    QList<std::pair<const CoffrePeriodeVue*, QWidget*>> changed;
    for (qsizetype i = 0; i < annees_.size(); ++i) {
        const CoffreAnneeVue& old = before[i];
        const CoffreAnneeVue& neu = annees_[i];
        if (old.annee != neu.annee || old.resume != neu.resume || old.badge != neu.badge ||
            old.periodes.size() != neu.periodes.size()) {
            return false;
        }
        if (!open.contains(neu.annee)) {
            continue;  // a closed year shows its head only
        }
        for (qsizetype j = 0; j < neu.periodes.size(); ++j) {
            const CoffrePeriodeVue& p = neu.periodes[j];
            if (!(sansChiffres(old.periodes[j]) == sansChiffres(p))) {
                return false;
            }
            if (old.periodes[j] == p || !(periodesToujoursOuvertes_ || periodesOuvertes_.contains(p.cle))) {
                continue;
            }
            if (!builtPeriods_.contains(p.cle)) {
                continue;  // built with its figures as it comes near the view
            }
            // A period that showed no figures, or shows none now, is built again whole.
            QWidget* figures = figures_.value(p.cle);
            if (!figures || (p.chiffres.isEmpty() && !p.chargementChiffres && !p.messageChiffres)) {
                return false;
            }
            changed.append({&p, figures});
        }
    }
    for (const auto& [periode, old] : changed) {
        QWidget* body = old->parentWidget();
        QWidget* neu = buildFigures(*periode, body);
        delete body->layout()->replaceWidget(old, neu);
        figures_.insert(periode->cle, neu);
        old->hide();
        old->deleteLater();
        neu->show();
    }
    column_->activate();
    return true;
}

void CoffreExplorateur::setLectureSeule(bool lectureSeule) {
    lectureSeule_ = lectureSeule;
    rebuildIfBuilt();
}

void CoffreExplorateur::setLibelleAjout(const QString& libelle) {
    libelleAjout_ = libelle;
    rebuildIfBuilt();
}

void CoffreExplorateur::setPadding(QMargins padding) {
    column_->setContentsMargins(padding);
}

void CoffreExplorateur::setPeriodesToujoursOuvertes(bool toujours) {
    periodesToujoursOuvertes_ = toujours;
    rebuildIfBuilt();
}

void CoffreExplorateur::setAnneesOuvertes(std::optional<QSet<int>> ouvertes) {
    ouvertes_ = std::move(ouvertes);
    rebuildIfBuilt();
}

QSet<int> CoffreExplorateur::anneesOuvertes() const {
    if (ouvertes_) {
        return *ouvertes_;
    }
    return annees_.isEmpty() ? QSet<int>{} : QSet<int>{annees_.first().annee};
}

void CoffreExplorateur::basculerAnnee(int annee) {
    QSet<int> open = anneesOuvertes();
    if (open.contains(annee)) {
        open.remove(annee);
    } else {
        open.insert(annee);
    }
    ouvertes_ = open;
    rebuild();
    if (actions_.onAnneesOuvertes) {
        actions_.onAnneesOuvertes(open);
    }
}

void CoffreExplorateur::basculerPeriode(const QString& cle) {
    if (periodesOuvertes_.contains(cle)) {
        periodesOuvertes_.remove(cle);
        rebuild();
        return;
    }
    periodesOuvertes_.insert(cle);
    rebuild();
    if (actions_.onOuverturePeriode) {
        actions_.onOuverturePeriode(cle);
    }
}

bool CoffreExplorateur::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Polish && !built_) {
        rebuild();
    }
    return handled;
}

void CoffreExplorateur::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        rebuildIfBuilt();
    }
    QWidget::changeEvent(event);
}

void CoffreExplorateur::rebuildIfBuilt() {
    if (built_) {
        rebuild();
    }
}

void CoffreExplorateur::rebuild() {
    built_ = true;
    // The header and the empty view are the caller's: kept aside; everything else is rebuilt. The
    // old cards go later, as a click on one of them may be what asked for this.
    figures_.clear();
    builtPeriods_.clear();
    while (QLayoutItem* item = column_->takeAt(0)) {
        if (QWidget* w = item->widget(); w && w != entete_ && w != vide_) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (entete_) {
        column_->addWidget(entete_);
    }
    if (annees_.isEmpty()) {
        if (vide_) {
            column_->addWidget(vide_);
            vide_->show();
        }
    } else {
        if (vide_) {
            vide_->hide();
        }
        const QSet<int> open = anneesOuvertes();
        for (const CoffreAnneeVue& annee : annees_) {
            QWidget* card = buildYear(annee, open.contains(annee.annee));
            column_->addWidget(card);
            card->show();  // at once, so that the list has its new height before the next paint
        }
    }
    column_->addStretch(1);
    column_->addSpacing(space::s24);
    column_->activate();
}

QWidget* CoffreExplorateur::buildYear(const CoffreAnneeVue& annee, bool open) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* card = new Box(&AppColors::surfaceRaised, 16, list_);
    card->setObjectName(QStringLiteral("coffreAnnee%1").arg(annee.annee));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s8, space::s8, space::s8, open ? space::s12 : space::s8);
    column->setSpacing(space::s8);

    auto* header = new ToggleRow(card);
    header->setObjectName(QStringLiteral("coffreAnneeEntete%1").arg(annee.annee));
    header->setAccessibleName(QString::number(annee.annee));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(space::s10, space::s8, space::s12, space::s8);
    row->setSpacing(space::s10);
    QLabel* chevron = icon(open ? KitIcon::chevronDown : KitIcon::chevronRight, 20, c.textSecondary, header);
    QLabel* year =
        coffreLabel(QString::number(annee.annee), t.titleLarge.weight(700).withColor(c.textPrimary), header);
    QLabel* resume = coffreLabel(annee.resume, t.bodySmall.withColor(c.textSecondary), header);
    // The summary and the badge share one flow: on a phone the badge goes under the summary.
    auto* infos = new QWidget(header);
    auto* flow = new FlowLayout(infos, 10, 4);
    flow->setContentsMargins(0, 0, 0, 0);
    resume->setParent(infos);
    flow->addWidget(resume);
    for (QWidget* w : {static_cast<QWidget*>(chevron), static_cast<QWidget*>(year),
                       static_cast<QWidget*>(resume), static_cast<QWidget*>(infos)}) {
        header->add(w);
    }
    row->addWidget(chevron);
    row->addWidget(year);
    row->addWidget(infos, 1);
    if (annee.badge) {
        QWidget* chip = badge(*annee.badge, infos);
        header->add(chip);
        flow->addWidget(chip);
    }
    const int key = annee.annee;
    connect(header, &QAbstractButton::clicked, this, [this, key] { basculerAnnee(key); });
    setAccessibleExpanded(header, open);
    column->addWidget(header);

    if (open) {
        auto* rule = new QWidget(card);
        rule->setFixedHeight(1);
        rule->setAutoFillBackground(true);
        QPalette palette = rule->palette();
        palette.setColor(QPalette::Window, c.divider);
        rule->setPalette(palette);
        column->addWidget(rule);
        if (isVisible()) {
            // A change while shown: the periods are built now, so that the next paint shows them.
            for (const CoffrePeriodeVue& periode : annee.periodes) {
                column->addWidget(buildPeriod(periode, card));
            }
            return card;
        }
        // A year holds up to a hundred documents: at the first build, its periods are built as
        // they come near the view.
        auto* periods = new LazyColumn(card);
        periods->setObjectName(QStringLiteral("coffrePeriodes%1").arg(annee.annee));
        periods->setSpacing(column->spacing());
        periods->setRowHeights(periodHeights_, 96);
        periods->setEntries(periodEntries(annee));
        column->addWidget(periods);
    }
    return card;
}

QList<LazyColumn::Entry> CoffreExplorateur::periodEntries(const CoffreAnneeVue& annee) {
    QList<LazyColumn::Entry> entries;
    entries.reserve(annee.periodes.size());
    for (qsizetype j = 0; j < annee.periodes.size(); ++j) {
        entries.append({.key = annee.periodes.at(j).cle,
                        .stamp = 0,
                        .build = [this, year = annee.annee, j](QWidget* parent) {
                            // The period as the explorer holds it now: its figures may have followed
                            // since the year was built.
                            return buildPeriod(periodeAt(year, j), parent);
                        }});
    }
    return entries;
}

const CoffrePeriodeVue& CoffreExplorateur::periodeAt(int annee, qsizetype index) const {
    for (const CoffreAnneeVue& a : annees_) {
        if (a.annee == annee) {
            return a.periodes.at(index);
        }
    }
    Q_UNREACHABLE();
}

QWidget* CoffreExplorateur::buildPeriod(const CoffrePeriodeVue& periode, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool open = periodesToujoursOuvertes_ || periodesOuvertes_.contains(periode.cle);
    builtPeriods_.insert(periode.cle);
    auto* card = new Box(&AppColors::card, 12, parent);
    card->setObjectName(QStringLiteral("coffrePeriode:") + periode.cle);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s6, space::s6, space::s6, open ? space::s14 : space::s6);
    column->setSpacing(space::s10);

    // A period that never folds has a plain header: nothing to press.
    ToggleRow* toggle = periodesToujoursOuvertes_ ? nullptr : new ToggleRow(card);
    QWidget* header = toggle != nullptr ? toggle : new QWidget(card);
    const auto add = [toggle](QWidget* child) {
        if (toggle != nullptr) {
            toggle->add(child);
        }
    };
    header->setObjectName(QStringLiteral("coffrePeriodeEntete:") + periode.cle);
    header->setAccessibleName(periode.titre);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(space::s8, space::s6, space::s10, space::s6);
    row->setSpacing(space::s8);
    if (toggle != nullptr) {
        QLabel* chevron =
            icon(open ? KitIcon::chevronDown : KitIcon::chevronRight, 16, c.textSecondary, header);
        toggle->add(chevron);
        row->addWidget(chevron, 0, Qt::AlignTop);
        setAccessibleExpanded(toggle, open);
    }
    auto* names = new QWidget(header);
    add(names);
    auto* flow = new FlowLayout(names, 8, 4);
    flow->setContentsMargins(0, 0, 0, 0);
    QLabel* title = coffreLabel(periode.titre, t.bodyMedium.weight(700).withColor(c.textPrimary), names);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    flow->addWidget(title);
    for (const CoffreBadge& b : periode.badges) {
        QWidget* chip = badge(b, names);
        chip->setAttribute(Qt::WA_TransparentForMouseEvents);
        flow->addWidget(chip);
    }
    QLabel* subtitle = coffreLabel(periode.sousTitre, t.labelSmall.withColor(c.textSecondary), names);
    subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    flow->addWidget(subtitle);
    row->addWidget(names, 1);
    if (!periode.documents.isEmpty()) {
        const qsizetype n = periode.documents.size();
        QLabel* count = coffreLabel(
            n == 1 ? QStringLiteral("1 document") : QStringLiteral("%1 documents").arg(n),
            t.labelSmall.withColor(c.textTertiary), header, QStringLiteral("coffreNombreDocuments"));
        add(count);
        row->addWidget(count, 0, Qt::AlignTop);
    }
    const QString key = periode.cle;
    if (toggle != nullptr) {
        connect(toggle, &QAbstractButton::clicked, this, [this, key] { basculerPeriode(key); });
    }
    column->addWidget(header);
    if (open) {
        column->addWidget(buildPeriodBody(periode, card));
    }
    return card;
}

QWidget* CoffreExplorateur::buildFigures(const CoffrePeriodeVue& periode, QWidget* body) {
    // Figures: loading, a message, or the figures side by side.
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const AppTextStyle small = t.labelSmall.withColor(c.textTertiary);
    if (periode.chargementChiffres) {
        return coffreLabel(QStringLiteral("Chargement des montants…"), small, body,
                           QStringLiteral("coffreChiffres"));
    }
    if (periode.messageChiffres) {
        QLabel* message =
            coffreLabel(*periode.messageChiffres, small, body, QStringLiteral("coffreChiffres"));
        message->setWordWrap(true);
        return message;
    }
    if (periode.chiffres.isEmpty()) {
        return nullptr;
    }
    auto* figures = new QWidget(body);
    figures->setObjectName(QStringLiteral("coffreChiffres"));
    auto* flow = new FlowLayout(figures, 18, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const CoffreChiffre& chiffre : periode.chiffres) {
        auto* pair = new QWidget(figures);
        auto* line = new QHBoxLayout(pair);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(space::s4);
        line->addWidget(coffreLabel(chiffre.libelle, t.labelSmall.withColor(c.textSecondary), pair));
        line->addWidget(coffreLabel(chiffre.valeur, t.bodySmall.weight(700).withColor(c.textPrimary), pair));
        flow->addWidget(pair);
    }
    return figures;
}

QWidget* CoffreExplorateur::buildPeriodBody(const CoffrePeriodeVue& periode, QWidget* card) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget(card);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s12, 0, space::s8, 0);
    column->setSpacing(space::s10);

    if (QWidget* figures = buildFigures(periode, body)) {
        column->addWidget(figures);
        figures_.insert(periode.cle, figures);
    }

    if (!periode.checklist.isEmpty()) {
        auto* box = new Box(&AppColors::surfaceMuted, 10, body);
        box->setObjectName(QStringLiteral("coffreChecklist"));
        auto* lines = new QVBoxLayout(box);
        lines->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
        lines->setSpacing(space::s6);
        lines->addWidget(coffreLabel(QStringLiteral("DOCUMENTS ATTENDUS"),
                                     t.labelSmall.weight(600).withColor(c.textSecondary), box));
        for (const CoffreChecklistLigne& ligne : periode.checklist) {
            auto* row = new QHBoxLayout;
            row->setSpacing(space::s8);
            auto* mark = new QLabel(box);
            mark->setPixmap(ligne.fait ? kitIconPixmap(KitIcon::checkCircle, 18, c.success)
                                       : kitIconPixmap(KitIcon::emptyCircle, 18, c.warning));
            mark->setFixedSize(18, 18);
            mark->setAccessibleName(ligne.fait ? QStringLiteral("fait") : QStringLiteral("manquant"));
            row->addWidget(mark, 0, Qt::AlignTop);
            // The label and its badge share a flow: on a phone the badge goes under the label.
            auto* texts = new QWidget(box);
            auto* flow = new FlowLayout(texts, 8, 4);
            flow->setContentsMargins(0, 0, 0, 0);
            QLabel* label = coffreLabel(ligne.libelle, t.bodySmall.withColor(c.textPrimary), texts);
            label->setWordWrap(true);
            flow->addWidget(label);
            if (!ligne.fait) {
                flow->addWidget(badge(CoffreBadge{ligne.manquant, c.warning}, texts));
            }
            row->addWidget(texts, 1);
            lines->addLayout(row);
        }
        for (const QString& message : periode.messagesChecklist) {
            QLabel* remarque = coffreLabel(message, t.labelSmall.withColor(c.textTertiary), box,
                                           QStringLiteral("coffreChecklistMessage"));
            remarque->setWordWrap(true);
            lines->addWidget(remarque);
        }
        column->addWidget(box);
    }

    if (periode.documents.isEmpty()) {
        // Long texts (reserved to the manager) wrap on a phone.
        QLabel* vide = coffreLabel(periode.texteSansDocument, t.bodySmall.withColor(c.textSecondary), body,
                                   QStringLiteral("coffreSansDocument"));
        vide->setWordWrap(true);
        column->addWidget(vide);
    }
    for (const CoffreDocumentVue& document : periode.documents) {
        auto* box = new Box(&AppColors::surfaceMuted, 10, body);
        box->setObjectName(QStringLiteral("coffreDocument:") + document.id);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(space::s12, space::s8, space::s6, space::s8);
        row->setSpacing(space::s10);
        row->addWidget(icon(KitIcon::document, 20, c.textSecondary, box), 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::hairline);
        // The texts wrap, so that a phone keeps the two actions in view.
        QList<QLabel*> lines{
            coffreLabel(document.titre, t.bodySmall.weight(600).withColor(c.textPrimary), box),
            coffreLabel(document.detail, t.labelSmall.withColor(c.textSecondary), box)};
        if (document.empreinte) {
            lines.append(coffreLabel(*document.empreinte, t.labelSmall.withColor(c.textTertiary), box));
        }
        for (QLabel* line : lines) {
            line->setWordWrap(true);
            texts->addWidget(line);
        }
        row->addLayout(texts, 1);
        // Plain buttons: a vault holds hundreds of documents, and a tool button costs a style lookup.
        auto* preview = new RowIconButton(KitIcon::eye, QStringLiteral("Aperçu"), box);
        auto* download = new RowIconButton(KitIcon::download, QStringLiteral("Télécharger"), box);
        preview->setObjectName(QStringLiteral("coffreApercu"));
        download->setObjectName(QStringLiteral("coffreTelecharger"));
        preview->setEnabled(!lectureSeule_);
        download->setEnabled(!lectureSeule_);
        connect(preview, &QAbstractButton::clicked, this, [this, document] {
            if (actions_.onApercu) {
                actions_.onApercu(document);
            }
        });
        connect(download, &QAbstractButton::clicked, this, [this, document] {
            if (actions_.onTelecharger) {
                actions_.onTelecharger(document);
            }
        });
        row->addWidget(preview);
        row->addWidget(download);
        if (document.avecSuppression) {
            auto* remove = new RowIconButton(
                KitIcon::trash, document.suppressionBloquee.value_or(QStringLiteral("Supprimer")), box);
            remove->setObjectName(QStringLiteral("coffreSupprimer"));
            remove->setIconColor(document.suppressionBloquee ? c.textTertiary : c.danger);
            remove->setEnabled(!lectureSeule_ && !document.suppressionBloquee);
            connect(remove, &QAbstractButton::clicked, this, [this, document] {
                if (actions_.onSupprimer) {
                    actions_.onSupprimer(document);
                }
            });
            row->addWidget(remove);
        }
        column->addWidget(box);
    }

    auto* add = new QPushButton(libelleAjout_, body);
    add->setObjectName(QStringLiteral("coffreAjout"));
    TavikButtonStyles::small().applyTo(add, ButtonKind::outlined);
    add->setIcon(kitIconForButton(KitIcon::plus, 16, c.primary, withOpacity(c.textPrimary, 0.38)));
    add->setEnabled(!lectureSeule_);
    const QString key = periode.cle;
    connect(add, &QPushButton::clicked, this, [this, key] {
        if (actions_.onDeposer) {
            actions_.onDeposer(key);
        }
    });
    column->addWidget(add, 0, Qt::AlignLeft);
    return body;
}

}  // namespace tavik
