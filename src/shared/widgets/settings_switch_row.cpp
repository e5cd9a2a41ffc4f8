/*
 * Builds one settings line: title and explanation stacked on the left, the switch on the right.
 * The row neither stores the setting nor reacts to the switch; the caller reaches it through
 * toggle() to set its state and listen to it.
 */
#include "shared/widgets/settings_switch_row.h"

#include "shared/components/toggle_switch.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik {

SettingsSwitchRow::SettingsSwitchRow(const QString& title, const QString& line, QWidget* parent)
    : QWidget(parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s12);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(space::s2);
    auto* name = new QLabel(title, this);
    name->setWordWrap(true);
    t.bodyMedium.weight(600).applyTo(name);
    texts->addWidget(name);
    auto* explanation = new QLabel(line, this);
    explanation->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(explanation);
    texts->addWidget(explanation);
    // The texts take the spare width and wrap within it, while the switch keeps its own size.
    row->addLayout(texts, 1);
    toggle_ = new ToggleSwitch(this);
    // The title is a separate label, so the switch needs its name set for a screen reader to
    // announce which setting it controls.
    toggle_->setAccessibleName(title);
    row->addWidget(toggle_, 0, Qt::AlignVCenter);
}

}  // namespace tavik
