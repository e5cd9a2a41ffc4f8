/*
 * Lays out a card whose switch, delay box and mail button hand the user's action to the callbacks
 * in Config instead of changing a setting themselves. The owner answers through setValues, which
 * is what moves the switch and fills the delay box. The constructor creates the widgets once and
 * ends with setValues and setCanEdit, so the first display takes the same path as later updates.
 * config_ keeps the callbacks and the starting values; later calls to setValues and setCanEdit
 * change the widgets and leave config_ as it was.
 */
#include "features/staff/clients_pro/widgets/relance_niveau_card.h"

#include "features/staff/clients_pro/utils/relance_niveau_textes.h"
#include "shared/components/button_height.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toggle_switch.h"
#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

RelanceNiveauCard::RelanceNiveauCard(Config config, QWidget* parent)
    : QFrame(parent), config_(std::move(config)) {
    // config has been moved from by this point, so the body reads config_ throughout.
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const RelanceNiveauTextes textes = relanceNiveauTextes(config_.niveau);
    setObjectName(u"relanceNiveauCard"_s);
    setProperty("niveau", wireCode(config_.niveau));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s20, space::s16, space::s20, space::s16);
    column->setSpacing(space::s12);

    auto* head = new QHBoxLayout;
    auto* title = new QLabel(textes.titreCarte, this);
    t.titleMedium.weight(600).withColor(c.textPrimary).applyTo(title);
    head->addWidget(title, 1);
    toggle_ = new ToggleSwitch(this);
    toggle_->setObjectName(u"relanceNiveauToggle"_s);
    toggle_->setAccessibleName(textes.titreCarte);
    toggle_->setChecked(config_.active);
    connect(toggle_, &ToggleSwitch::toggled, this, [this](bool on) {
        // The switch shows the settings; the answer of the server moves it.
        {
            // With its signals blocked, putting the switch back does not run this handler a second
            // time. Example: the switch is off and the user flips it, so on is true; it returns to
            // off and onToggle(true) asks the owner for the change.
            const QSignalBlocker block(toggle_);
            toggle_->setChecked(!on);
        }
        // A callback may be left unset in Config, and calling an empty std::function throws, hence
        // the test here and in the two click handlers below.
        if (config_.onToggle) {
            config_.onToggle(on);
        }
    });
    head->addWidget(toggle_);
    column->addLayout(head);

    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setObjectName(u"relanceNiveauDivider"_s);
    column->addWidget(divider);

    auto* delaiRow = new QHBoxLayout;
    delaiRow->setSpacing(space::s10);
    auto* envoyer = new QLabel(u"Envoyer la relance"_s, this);
    t.bodyMedium.withColor(c.textPrimary).applyTo(envoyer);
    delaiRow->addWidget(envoyer);
    // The delay in days, a box that opens its editor.
    delai_ = new KitButton(QString(), this);
    delai_->setObjectName(u"relanceNiveauDelai"_s);
    TavikButtonStyles::segment(this, ButtonTone::kind).applyTo(delai_, ButtonKind::outlined);
    delai_->setAccessibleName(textes.titreDelai);
    delai_->setFixedWidth(55);
    keepButtonHeight(delai_, 40);
    connect(delai_, &QPushButton::clicked, this, [this] {
        if (config_.onEditDelai) {
            config_.onEditDelai();
        }
    });
    delaiRow->addWidget(delai_);
    auto* suite = new WrapLabel(textes.suiteDelai, this);
    suite->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(suite);
    // Caps the text at two lines plus 2 pixels: with a line spacing of 20 that is 42. The style
    // has to be applied first, because the metrics come from the label's current font.
    suite->setMaximumHeight(suite->fontMetrics().lineSpacing() * 2 + 2);
    delaiRow->addWidget(suite, 1);
    column->addLayout(delaiRow);

    mail_ = new QPushButton(u"Modifier le contenu du mail"_s, this);
    mail_->setObjectName(u"relanceNiveauMail"_s);
    mail_->setIcon(kitIconForButton(KitIcon::editNote, 16, c.primary, c.textTertiary));
    TavikButtonStyles::standard().applyTo(mail_, ButtonKind::outlined);
    connect(mail_, &QPushButton::clicked, this, [this] {
        if (config_.onEditMail) {
            config_.onEditMail();
        }
    });
    column->addWidget(mail_, 0, Qt::AlignLeft);

    // Both calls use toggle_, delai_ and mail_, so they come after all three are created. The
    // delay box has had no text until now.
    setValues(config_.active, config_.delaiJours);
    setCanEdit(config_.canEdit);
}

void RelanceNiveauCard::setValues(bool active, qint64 delaiJours) {
    // Without the block, a value coming from the owner would look like a flip by the user: the
    // handler would reverse it and call onToggle.
    const QSignalBlocker block(toggle_);
    toggle_->setChecked(active);
    delai_->setFullText(QString::number(delaiJours));
}

// Stops the user's input only; setValues still updates a card that cannot be edited.
void RelanceNiveauCard::setCanEdit(bool canEdit) {
    toggle_->setEnabled(canEdit);
    delai_->setEnabled(canEdit);
    mail_->setEnabled(canEdit);
}

}  // namespace tavik::clients_pro
