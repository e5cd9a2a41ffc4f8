#include "features/staff/settings/widgets/settings_rail.h"

#include "shared/components/elided_label.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_icon.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

KitIcon railIcon(const QString& name) {
    static const QHash<QString, KitIcon> icons{
        {u"storefront"_s, KitIcon::storefront}, {u"bank"_s, KitIcon::accountBalance},
        {u"sliders"_s, KitIcon::sliders},       {u"calendar"_s, KitIcon::calendar},
        {u"handshake"_s, KitIcon::heartHand},   {u"palette"_s, KitIcon::brightness},
        {u"creditCard"_s, KitIcon::creditCard}, {u"wallet"_s, KitIcon::savings},
        {u"receipt"_s, KitIcon::receipt},       {u"person"_s, KitIcon::person},
        {u"shield"_s, KitIcon::shield},
    };
    return icons.value(name, KitIcon::gear);
}

// One tab of the rail: filled with the selection colour when active, lightly on hover.
class SettingsRailEntry : public QWidget {
  public:
    SettingsRailEntry(const SettingsTabDef& tab, bool active, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), active_(active), onTap_(std::move(onTap)) {
        setObjectName(u"settingsRailEntry"_s);
        setAccessibleName(tab.label);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        // One of the rail's set, the tab shown checked: pressed from the keyboard as by a click.
        makeAccessibleChoice(this, [this] {
            if (onTap_) {
                const auto tap = onTap_;
                tap();
            }
        });
        setAccessibleChosen(this, active);
        showKeyboardRing(this, radius::chip);
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s12, space::s8, space::s12, space::s8);
        row->setSpacing(space::s12);
        auto* icon = new QLabel(this);
        icon->setPixmap(kitIconPixmap(railIcon(tab.icon), 20, active ? c.textPrimary : c.textSecondary));
        row->addWidget(icon, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::hairline);
        auto* label = new ElidedLabel(tab.label, 1, this);
        label->setObjectName(u"settingsRailLabel"_s);
        t.bodyMedium.weight(active ? 600 : 500).withColor(c.textPrimary).applyTo(label);
        texts->addWidget(label);
        auto* description = new ElidedLabel(tab.description, 1, this);
        t.bodySmall.withColor(c.textSecondary).applyTo(description);
        texts->addWidget(description);
        row->addLayout(texts, 1);
    }

    bool isActive() const { return active_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!active_ && !hovered_) {
            return;
        }
        QColor fill = colors(this).primaryTint;
        if (!active_) {
            fill.setAlphaF(0.05);
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        drawRounded(painter, rect(), radius::chip);
    }
    void enterEvent(QEnterEvent*) override {
        hovered_ = true;
        update();
    }
    void leaveEvent(QEvent*) override {
        hovered_ = false;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
            const auto tap = onTap_;
            tap();
        }
    }

  private:
    bool active_;
    bool hovered_ = false;
    std::function<void()> onTap_;
};

}  // namespace

SettingsRail::SettingsRail(std::function<void(const QString&)> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(u"SettingsRail"_s);
    setFixedWidth(260);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, space::hairline, 0);
    auto* scroll = verticalScrollArea(this);
    body_ = new QWidget;
    scroll->setWidget(body_);
    column_ = new QVBoxLayout(body_);
    column_->setContentsMargins(space::s12, space::s16, space::s12, space::s16);
    column_->setSpacing(space::s2);
    outer->addWidget(scroll);
    // The rail is one Tab stop, coming in on the tab shown; the arrows walk it.
    makeOneTabStop(body_, [this]() -> QWidget* {
        for (QWidget* shown : body_->findChildren<QWidget*>(u"settingsRailEntry"_s)) {
            const auto* entry = dynamic_cast<const SettingsRailEntry*>(shown);
            if (entry != nullptr && entry->isActive() && shown->isVisible()) {
                return shown;
            }
        }
        return nullptr;
    });
}

void SettingsRail::showTabs(const QList<SettingsGroupDef>& groups, const QString& location) {
    groups_ = groups;
    while (QLayoutItem* item = column_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    const AppColors& c = colors(this);
    for (const SettingsGroupDef& group : groups) {
        auto* title = new QLabel(group.title, body_);
        title->setObjectName(u"settingsRailGroup"_s);
        QFont font = textStyles(this).caption.weight(600).font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        title->setFont(font);
        QPalette p = title->palette();
        p.setColor(QPalette::WindowText, c.textSecondary);
        title->setPalette(p);
        title->setContentsMargins(space::s12, 0, 0, space::s6);
        column_->addWidget(title);
        for (const SettingsTabDef& tab : group.tabs) {
            const QString route = tab.route;
            column_->addWidget(new SettingsRailEntry(
                tab, settingsLocationMatches(location, route), [this, route] { onTap_(route); }, body_));
        }
        column_->addSpacing(space::s24);
    }
    column_->addStretch();
}

void SettingsRail::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(width() - 1, 0, 1, height()), colors(this).border);
}

}  // namespace tavik::settings
