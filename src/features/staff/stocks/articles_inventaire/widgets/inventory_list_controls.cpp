#include "features/staff/stocks/articles_inventaire/widgets/inventory_list_controls.h"

#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

InventoryStatSegments::InventoryStatSegments(std::function<void(InventoryStatusFilter)> onSelect,
                                             QWidget* parent)
    : QWidget(parent), onSelect_(std::move(onSelect)) {
    setObjectName(u"inventoryStatSegments"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s4, space::s4, space::s4, space::s4);
    row->setSpacing(space::s4);
    const struct {
        InventoryStatusFilter status;
        QString label;
        QString name;
    } entries[] = {
        {InventoryStatusFilter::tous, u"Tous"_s, u"segmentTous"_s},
        {InventoryStatusFilter::sousSeuil, u"Sous seuil"_s, u"segmentSousSeuil"_s},
        {InventoryStatusFilter::enStock, u"En stock"_s, u"segmentEnStock"_s},
    };
    for (const auto& entry : entries) {
        auto* box = new QWidget(this);
        box->setObjectName(entry.name);
        box->setCursor(Qt::PointingHandCursor);
        box->installEventFilter(this);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(space::s12, space::s6, space::s12, space::s6);
        line->setSpacing(space::s6);
        auto* label = new QLabel(entry.label, box);
        auto* count = new QLabel(u"0"_s, box);
        count->setObjectName(entry.name + u"Count"_s);
        line->addWidget(label);
        line->addWidget(count);
        row->addWidget(box);
        segments_.append({entry.status, box, label, count});
    }
    show({}, InventoryStatusFilter::tous);
}

void InventoryStatSegments::show(const InventoryStatusCounts& counts, InventoryStatusFilter selected) {
    selected_ = selected;
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    for (const Segment& s : segments_) {
        const bool on = s.status == selected;
        const QColor ink = on ? c.textPrimary : c.textSecondary;
        t.labelLarge.weight(on ? 700 : 500).withColor(ink).applyTo(s.label);
        t.labelLarge.weight(700).withColor(ink).applyTo(s.count);
        const int n = s.status == InventoryStatusFilter::tous        ? counts.tous
                      : s.status == InventoryStatusFilter::sousSeuil ? counts.sousSeuil
                                                                     : counts.enStock;
        s.count->setText(QString::number(n));
    }
    update();
}

QString InventoryStatSegments::countText(InventoryStatusFilter status) const {
    for (const Segment& s : segments_) {
        if (s.status == status) {
            return s.count->text();
        }
    }
    return {};
}

bool InventoryStatSegments::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (const Segment& s : segments_) {
            if (s.box == watched && onSelect_) {
                onSelect_(s.status);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InventoryStatSegments::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(frame, c.surface);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(frame);
    for (const Segment& s : segments_) {
        if (s.status == selected_) {
            QPainterPath shade;
            shade.addRoundedRect(QRectF(s.box->geometry()), 9, 9);
            painter.fillPath(shade, c.surfaceMuted);
        }
    }
}

InventoryViewModeToggle::InventoryViewModeToggle(std::function<void(InventoryViewMode)> onSelect,
                                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"inventoryViewModeToggle"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::trackInset, space::trackInset, space::trackInset, space::trackInset);
    row->setSpacing(space::s2);
    grille_ = new IconButton(KitIcon::dashboard, u"Affichage en grille"_s, this, 34, 18);
    grille_->setObjectName(u"inventoryViewGrille"_s);
    liste_ = new IconButton(KitIcon::menuLines, u"Affichage en liste"_s, this, 34, 18);
    liste_->setObjectName(u"inventoryViewListe"_s);
    connect(grille_, &QToolButton::clicked, this, [onSelect] { onSelect(InventoryViewMode::grille); });
    connect(liste_, &QToolButton::clicked, this, [onSelect] { onSelect(InventoryViewMode::liste); });
    row->addWidget(grille_);
    row->addWidget(liste_);
    setMode(InventoryViewMode::grille);
}

void InventoryViewModeToggle::setMode(InventoryViewMode mode) {
    mode_ = mode;
    const AppColors& c = colors(this);
    grille_->setIconColor(mode == InventoryViewMode::grille ? c.primary : c.textSecondary);
    liste_->setIconColor(mode == InventoryViewMode::liste ? c.primary : c.textSecondary);
    update();
}

void InventoryViewModeToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(frame);
    const QWidget* on = mode_ == InventoryViewMode::grille ? grille_ : liste_;
    QPainterPath shade;
    shade.addRoundedRect(QRectF(on->geometry()), 8, 8);
    painter.fillPath(shade, c.primaryTint);
}

}  // namespace tavik::stocks
