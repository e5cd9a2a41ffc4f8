#include "features/staff/achats/bc/widgets/bc_step_fournisseur.h"

#include "features/staff/achats/bc/state/bon_commande_form_notifier.h"
#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/utils/painted_text.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::achats {

using namespace Qt::StringLiterals;

int bcFournisseurColumns(int width) {
    if (width < 479) {
        return 1;
    }
    return width < 1100 ? 2 : 3;
}

namespace {

// One supplier: avatar, name, description, phone and its two counters; painted, the whole card
// taking the tap.
class BcFournisseurCard : public QWidget {
  public:
    BcFournisseurCard(const Fournisseur& f, bool selected, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), fournisseur_(f), selected_(selected), onTap_(std::move(onTap)) {
        setObjectName(u"bcFournisseurCard"_s);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(f.nom);
        setProperty("selected", selected);
        // One supplier of the set, picked from the keyboard as by a tap.
        makeAccessibleChoice(this, [this] { onTap_(); });
        setAccessibleChosen(this, selected);
        showKeyboardRing(this, radius::panel);
        setProperty("shownTexts",
                    QStringList{f.nom, f.description.value_or(QString()), f.telephone.value_or(QString()),
                                u"ARTICLES"_s, QString::number(f.nbArticlesAssocies), u"BC EN COURS"_s,
                                QString::number(f.nbBonsCommandeEnCours)});
        setMinimumHeight(150);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {260, 150}; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        const qreal w = selected_ ? 2 : 1;
        p.setPen(QPen(selected_ ? c.accent : c.border, w));
        p.setBrush(c.surfaceRaised);
        drawRounded(p, QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2), radius::panel);
        const QRectF avatar(16, 16, 50, 50);
        QLinearGradient gradient(avatar.topLeft(), avatar.bottomRight());
        gradient.setColorAt(0, c.heroGradientStart);
        gradient.setColorAt(1, c.heroGradientEnd);
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        drawRounded(p, avatar, radius::control);
        const QString trimmed = fournisseur_.nom.trimmed();
        p.setPen(c.white);
        paintText(p, t.titleLarge.weight(700).font(), avatar.toRect(), Qt::AlignCenter,
                  trimmed.isEmpty() ? QString() : trimmed.left(1).toUpper());
        const int left = 78;
        const int textWidth = width() - left - 40;
        const auto line = [&](const QString& text, const QFont& font, const QColor& colour, int y) {
            p.setPen(colour);
            const QFontMetrics m(font);
            paintText(p, font, QRect(left, y, textWidth, m.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      m.elidedText(text, Qt::ElideRight, textWidth));
        };
        line(fournisseur_.nom, t.bodyLarge.weight(700).font(), c.textPrimary, 16);
        line(fournisseur_.description.value_or(QString()), t.bodySmall.font(), c.textSecondary, 38);
        line(fournisseur_.telephone.value_or(QString()), t.bodySmall.font(), c.textSecondary, 56);
        if (selected_) {
            paintKitIcon(p, KitIcon::checkCircle, QRectF(width() - 34, 14, 20, 20), c.accent);
        }
        const QRect band(16, 86, width() - 32, 48);
        p.setPen(Qt::NoPen);
        p.setBrush(c.surfaceSunken);
        drawRounded(p, QRectF(band), radius::card);
        const int half = band.width() / 2;
        const QFont caption = t.labelSmall.weight(700).font();
        const QFont value = t.bodyLarge.weight(700).font();
        const auto stat = [&](const QString& label, qint64 n, int x) {
            p.setPen(c.textSecondary);
            paintText(p, caption, QRect(x + 12, band.top() + 6, half - 16, 16),
                      Qt::AlignLeft | Qt::AlignVCenter, label);
            p.setPen(c.textPrimary);
            paintText(p, value, QRect(x + 12, band.top() + 22, half - 16, 20),
                      Qt::AlignLeft | Qt::AlignVCenter, QString::number(n));
        };
        stat(u"ARTICLES"_s, fournisseur_.nbArticlesAssocies, band.left());
        stat(u"BC EN COURS"_s, fournisseur_.nbBonsCommandeEnCours, band.left() + half);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            onTap_();
        }
    }

  private:
    Fournisseur fournisseur_;
    bool selected_;
    std::function<void()> onTap_;
};

}  // namespace

BcStepFournisseur::BcStepFournisseur(Scope scope, BonCommandeFormArgs args, QWidget* parent)
    : QWidget(parent), scope_(scope), args_(std::move(args)) {
    setObjectName(u"bcStepFournisseur"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s6);
    auto* title = new QLabel(u"Pour quel fournisseur ?"_s, this);
    textStyles(this).titleLarge.weight(700).withColor(colors(this).textPrimary).applyTo(title);
    column->addWidget(title);
    auto* sub = new QLabel(
        u"Sélectionnez le fournisseur — le catalogue d'articles associés sera chargé à l'étape suivante."_s,
        this);
    sub->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(colors(this).textSecondary).applyTo(sub);
    column->addWidget(sub);
    column->addSpacing(space::s10);
    auto* scroll = verticalScrollArea(this);
    auto* inner = new QWidget;
    scroll->setWidget(inner);
    host_ = new QVBoxLayout(inner);
    host_->setContentsMargins(0, 0, 0, 0);
    host_->addStretch(1);
    column->addWidget(scroll, 1);
    followWindowWidth(this, [this](int) {
        shownKey_.clear();
        rebuild();
    });
    scope_.listen(
        fournisseursWithStatsProvider, this, [this](const auto&) { rebuild(); }, FireImmediately);
    scope_.listen(bonCommandeFormNotifierProvider(args_), this,
                  [this](const BonCommandeFormState&) { rebuild(); });
}

void BcStepFournisseur::rebuild() {
    const AsyncValue<QList<Fournisseur>> value = scope_.read(fournisseursWithStatsProvider);
    const BonCommandeFormState& form = scope_.read(bonCommandeFormNotifierProvider(args_));
    const QString choisi = form.checkedFournisseur ? form.checkedFournisseur->id : QString();
    const int width = window() ? window()->width() : this->width();
    QString key = choisi + u'|' + QString::number(bcFournisseurColumns(width));
    if (value.hasValue()) {
        for (const Fournisseur& f : value.value()) {
            key += u'|' + f.id + f.nom;
        }
    } else {
        key += value.hasError() ? u"|error"_s : u"|loading"_s;
    }
    if (key == shownKey_) {
        return;
    }
    shownKey_ = key;
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    QWidget* inner = host_->parentWidget();
    if (!value.hasValue() && !value.hasError()) {
        content_ = new Spinner(32, 3.0, inner);
    } else if (!value.hasValue()) {
        content_ = new EmptyStateWidget(KitIcon::errorCircle, u"Erreur"_s,
                                        u"Impossible de charger les fournisseurs."_s, inner);
    } else if (value.value().isEmpty()) {
        content_ = new EmptyStateWidget(KitIcon::storefront, u"Aucun fournisseur"_s,
                                        u"Créez un fournisseur avant de commander."_s, inner);
    } else {
        QList<Fournisseur> sorted = value.value();
        // QString's operator< compares code units: upper case first, accented letters after "z".
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Fournisseur& a, const Fournisseur& b) { return a.nom < b.nom; });
        auto* grid = new QWidget(inner);
        grid->setObjectName(u"bcFournisseursGrid"_s);
        auto* masonry = new MasonryLayout(bcFournisseurColumns(width), grid);
        masonry->setContentsMargins(0, 0, 0, 0);
        masonry->setSpacings(10, 10);
        for (const Fournisseur& f : sorted) {
            masonry->addWidget(new BcFournisseurCard(
                f, f.id == choisi,
                [this, f] { scope_.notifier(bonCommandeFormNotifierProvider(args_)).setFournisseur(f); },
                grid));
        }
        content_ = grid;
    }
    host_->insertWidget(0, content_);
}

}  // namespace tavik::achats
