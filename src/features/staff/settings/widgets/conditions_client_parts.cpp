/*
 * Builds the blocks that report how complete a set of customer terms is and which versions were
 * published. The frames and pills paint their own background, and the larger blocks are assembled
 * from them with kit labels and small text buttons. User actions leave through callbacks handed in
 * by the caller: a field's key, a version or a link goes out, and the code here does no navigation
 * itself. The missing-items block and the taken-over card are built once from the data they
 * receive, whereas the history card listens to a provider and rebuilds its rows on each
 * notification.
 */
#include "features/staff/settings/widgets/conditions_client_parts.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/settings/models/resto.h"
#include "features/staff/settings/state/conditions_client_controllers.h"
#include "features/staff/settings/utils/conditions_client_texts.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_notice.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/mnemonic_text.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

// The label is fixed to the icon's own square so that a layout can neither stretch it nor squeeze
// it beside a long wrapped text.
QLabel* conditionsIcone(KitIcon icon, const QColor& color, QWidget* parent, int size = 20) {
    auto* label = new QLabel(parent);
    label->setPixmap(kitIconPixmap(icon, size, color));
    label->setFixedSize(size, size);
    return label;
}

}  // namespace

// The text goes to QPushButton as it is, so an ampersand in it would be taken for a keyboard
// shortcut marker. Callers that pass free text must escape it first, as conditionsLigneChamp does.
// The name becomes the object name, and the callers append a key or a version number to it to tell
// the buttons of different rows apart.
QPushButton* conditionsBoutonTexte(const QString& text, KitIcon icon, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    TavikButtonStyles::small().applyTo(button, ButtonKind::text);
    const AppColors& c = colors(parent);
    button->setIcon(kitIconForButton(icon, 16, c.primary, c.textTertiary));
    return button;
}

// ---- Frames ----

ConditionsCadre::ConditionsCadre(QColor fill, QColor border, QWidget* parent)
    : QWidget(parent), fill_(fill), border_(border) {}

// The colours are read again at each paint, so storing them and asking for a repaint is enough. An
// invalid border colour removes the outline.
void ConditionsCadre::setTone(QColor fill, QColor border) {
    fill_ = fill;
    border_ = border;
    update();
}

void ConditionsCadre::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1-pixel pen is centred on its path. Moving the path in by half a pixel keeps the whole
    // stroke inside the widget: a frame 100 wide is outlined from 0.5 to 99.5, where a path from 0
    // to 100 would lose half of the line at the edges and look blurred.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(fill_);
    // An invalid colour means no outline at all, which is how conditionsBlocAide gets a plain
    // filled block by passing an empty QColor.
    painter.setPen(border_.isValid() ? QPen(border_, 1) : Qt::NoPen);
    drawRounded(painter, box, radius::card);
}

ConditionsPastille::ConditionsPastille(const QString& text, QColor foreground, QColor background,
                                       QWidget* parent)
    : QLabel(text, parent), background_(background) {
    textStyles(this).labelSmall.weight(600).withColor(foreground).applyTo(this);
    setContentsMargins(space::s10, space::badgeInset, space::s10, space::badgeInset);
    // With the fixed policy the pill stays at its text's size plus the margins. Without it the
    // layout could stretch the painted background across the row.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The pill is painted first and the label's text over it. The inner block matters: it ends this
// painter before QLabel::paintEvent opens its own, since a widget can have one active painter at a
// time.
void ConditionsPastille::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(background_);
        // Half the height as radius turns each end into a half circle: a pill 24 high gets a
        // radius of 12.
        const qreal radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    QLabel::paintEvent(event);
}

QWidget* conditionsBandeau(ConditionsBandeauVariante variante, const QString& text, QWidget* parent) {
    // The reminder variant changes three things together, the kind, the icon and signalIcon.
    // Whatever is not rappel falls back to the information look.
    const bool rappel = variante == ConditionsBandeauVariante::rappel;
    return new KitNotice({.kind = rappel ? KitNotice::Kind::warning : KitNotice::Kind::information,
                          .icon = rappel ? KitIcon::notificationBell : KitIcon::infoCircle,
                          .text = text,
                          .signalIcon = rappel,
                          .margins = {space::s12, space::s10, space::s12, space::s10}},
                         parent);
}

QWidget* conditionsBlocAide(const QString& text, QWidget* parent) {
    // A text made of spaces or line breaks counts as blank too. The caller must test the result
    // for null before adding it to a layout.
    if (text.trimmed().isEmpty()) {
        return nullptr;
    }
    const AppColors& c = colors(parent);
    auto* box = new ConditionsCadre(c.surfaceMuted, QColor(), parent);
    box->setObjectName(u"conditions-aide-mediateur"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    column->addWidget(kitLabel(text, textStyles(parent).bodySmall.withColor(c.textSecondary), box));
    return box;
}

// ---- Missing items ----

ConditionsBlocManquants::ConditionsBlocManquants(const QList<ConditionsClientManquant>& items,
                                                 ConditionsAllerVers allerVers, QWidget* parent)
    : KitNotice({.kind = KitNotice::Kind::error,
                 .icon = KitIcon::errorCircle,
                 .text = blocManquantsTitre(int(items.size())),
                 .textSize = KitNotice::TextSize::medium,
                 .signalIcon = true,
                 .objectName = u"conditions-manquants"_s},
                parent) {
    // The title above has already counted the items, so each entry of the list must give exactly
    // one line here, or the number announced would no longer match.
    const AppTextStyles& t = textStyles(this);
    for (const ConditionsClientManquant& item : items) {
        auto* line = new QWidget;
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(space::s8);
        row->addWidget(
            kitLabel(u"• "_s + item.libelle, t.bodySmall.withColor(colors(this).textPrimary), line), 1);
        // An item that stands for a place in the text gets its label alone, as it has no settings
        // field to jump to.
        if (!item.estEmplacement()) {
            auto* go = conditionsBoutonTexte(u"Y aller"_s, KitIcon::chevronRight,
                                             u"conditions-manquant-"_s + item.cle, line);
            // The handler keeps its own copy of the key and of the callback, so it does not depend
            // on the caller's list once the constructor has returned. The callback must hold a
            // function, because calling an empty std::function throws.
            const QString cle = item.cle;
            connect(go, &QPushButton::clicked, this, [allerVers, cle] { allerVers(cle); });
            row->addWidget(go, 0, Qt::AlignVCenter);
        }
        addContent(line);
    }
}

// ---- Taken-over fields ----

namespace {

// One required field: filled (neutral, the value or "Renseigné") or not (warning tone, its help
// and the way to where it is entered).
QWidget* conditionsLigneChamp(const ConditionsClientChampRequis& champ, const std::optional<QString>& valeur,
                              const ConditionsAllerVers& allerVers, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* box = champ.renseigne ? new ConditionsCadre(c.surfaceMuted, c.border, parent)
                                : new ConditionsCadre(c.warningSurface, c.warningBorder, parent);
    box->setObjectName(u"conditions-champ-"_s + champ.cle);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    column->setSpacing(space::s4);
    auto* head = new QHBoxLayout;
    head->setSpacing(space::s8);
    head->addWidget(champ.renseigne ? conditionsIcone(KitIcon::checkCircle, c.success, box, 18)
                                    : conditionsIcone(KitIcon::warningTriangle, c.warning, box, 18),
                    0, Qt::AlignTop);
    head->addWidget(kitLabel(champ.libelle, t.bodyMedium.weight(600).withColor(c.textPrimary), box), 1);
    column->addLayout(head);
    // A filled field ends here, without a button. The general word stands in when the field is
    // marked as filled but no value to display was supplied, so the row never shows an empty
    // second line.
    if (champ.renseigne) {
        column->addWidget(
            kitLabel(valeur.value_or(u"Renseigné"_s), t.bodySmall.withColor(c.textSecondary), box));
        return box;
    }
    column->addWidget(kitLabel(u"Non renseigné"_s, t.bodySmall.weight(600).withColor(c.warningText), box));
    if (!champ.aide.trimmed().isEmpty()) {
        column->addWidget(kitLabel(champ.aide, t.bodySmall.withColor(c.textSecondary), box));
    }
    // The key's prefix decides the wording. A key beginning with "mediateur" is entered further
    // down the same page, so the button says "ci-dessous"; other keys name the place given by the
    // field. That name is free text, hence the escaping: in "Nom & adresse" the ampersand would
    // otherwise vanish into a shortcut.
    const QString label = champ.cle.startsWith(u"mediateur"_s)
                              ? u"Renseigner ci-dessous"_s
                              : u"Renseigner : "_s + escapeMnemonic(champ.ouLeRenseigner);
    auto* go = conditionsBoutonTexte(label, KitIcon::chevronRight, u"conditions-aller-"_s + champ.cle, box);
    const QString cle = champ.cle;
    // The row itself is the connection's context, so the connection ends when the row is
    // destroyed.
    QObject::connect(go, &QPushButton::clicked, box, [allerVers, cle] { allerVers(cle); });
    column->addWidget(go, 0, Qt::AlignLeft);
    return box;
}

}  // namespace

// The rows are a snapshot taken at construction, in the order of the template's required fields.
// Nothing here subscribes to later changes, so a new state or a new Resto calls for a new card.
// Neither argument is stored, so both need to live just for the duration of this call.
ConditionsCarteRepriseAutomatique::ConditionsCarteRepriseAutomatique(const ConditionsClientEtat& etat,
                                                                     const Resto* resto,
                                                                     ConditionsAllerVers allerVers,
                                                                     QWidget* parent)
    : SettingsFormCard(u"Ce qui est repris automatiquement"_s,
                       u"Ces informations viennent de vos autres réglages. Corrigez-les là où elles se "
                       u"saisissent : le document les reprend automatiquement à la prochaine publication."_s,
                       {}, parent) {
    setObjectName(u"conditions-reprise"_s);
    body()->setSpacing(space::s8);
    for (const ConditionsClientChampRequis& champ : etat.gabarit.champsRequis) {
        body()->addWidget(
            conditionsLigneChamp(champ, valeurAffichee(champ.cle, resto, etat.mediateur), allerVers, this));
    }
}

// ---- Versions ----

namespace {

// Builds one row of the history, with enLecture telling whether this version is being fetched for
// reading. A row is never updated afterwards: when the mark moves, showList builds the whole list
// again.
QWidget* conditionsLigneVersion(const ConditionsClientVersionResume& version, bool enLecture,
                                const ConditionsCarteHistorique::Voir& voir,
                                const ConditionsCarteHistorique::Lien& lien, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    const QString numero = QString::number(version.numero);
    auto* box = new ConditionsCadre(c.surfaceMuted, c.border, parent);
    box->setObjectName(u"conditions-version-"_s + numero);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s12, space::s10, space::s12, space::s8);
    column->setSpacing(space::s4);
    auto* head = new QHBoxLayout;
    head->setSpacing(space::s8);
    head->addWidget(kitLabel(u"Version "_s + numero, t.bodyMedium.weight(600).withColor(c.textPrimary), box));
    if (version.estActive) {
        head->addWidget(
            new ConditionsPastille(u"Version en vigueur"_s, c.successText, c.successSurface, box));
    }
    head->addStretch(1);
    column->addLayout(head);
    column->addWidget(kitLabel(ligneVersionTexte(version), t.bodySmall.withColor(c.textSecondary), box));
    auto* actions = new QWidget(box);
    auto* flow = new FlowLayout(actions, 4, 0);
    flow->setContentsMargins(0, 0, 0, 0);
    auto* lire = conditionsBoutonTexte(u"Lire cette version"_s, KitIcon::document,
                                       u"conditions-version-voir-"_s + numero, actions);
    flow->addWidget(lire);
    if (enLecture) {
        // While the version is being read, the button is disabled so that a second click cannot
        // ask for it again, and its icon makes way for a spinner. No layout has sized the button
        // yet, so the spinner is centred on the size hint: with a hint 32 high it sits at (32 -
        // 14) / 2 = 9 from the top.
        lire->setEnabled(false);
        lire->setIcon(QIcon());
        auto* spinner = new Spinner(14, 2.0, lire);
        spinner->move(8, (lire->sizeHint().height() - 14) / 2);
    }
    // The version is captured by copy, because the page it comes from may be replaced while the
    // row is still on screen.
    QObject::connect(lire, &QPushButton::clicked, box, [voir, version] { voir(version); });
    auto* ouvrir = conditionsBoutonTexte(u"Ouvrir le lien client"_s, KitIcon::openInNew,
                                         u"conditions-version-lien-"_s + numero, actions);
    flow->addWidget(ouvrir);
    const QString url = version.urlHtml;
    QObject::connect(ouvrir, &QPushButton::clicked, box, [lien, url] { lien(url); });
    column->addWidget(actions);
    return box;
}

}  // namespace

ConditionsCarteHistorique::ConditionsCarteHistorique(Scope scope, Voir voir, Lien lien, QWidget* parent)
    : SettingsFormCard(u"Versions publiées"_s,
                       u"Chaque version reste consultable telle qu'elle a été acceptée. C'est ce que vous "
                       u"produirez si un client conteste."_s,
                       {}, parent),
      scope_(scope),
      voir_(std::move(voir)),
      lien_(std::move(lien)) {
    setObjectName(u"conditions-historique"_s);
    // FireImmediately makes the listener run during construction, and that first call builds the
    // initial content. The callbacks and the scope must therefore be set before this line, as
    // showList hands the callbacks to the rows and reads the scope.
    scope_.listen(
        conditionsClientVersionsControllerProvider, this, [this](const auto&) { showList(); },
        FireImmediately);
}

// Marks the row whose id is given, or clears the mark when the value is empty. An unchanged id
// returns early and spares a full rebuild of the list. An id that is not among the loaded versions
// marks nothing.
void ConditionsCarteHistorique::setVersionEnLecture(const std::optional<QString>& id) {
    if (enLecture_ == id) {
        return;
    }
    enLecture_ = id;
    showList();
}

// Replaces the whole content with what the provider holds now: a retry button, a spinner, an empty
// message or the rows. It runs on provider notifications and when the version being read changes,
// possibly from inside a click on one of the rows it replaces.
void ConditionsCarteHistorique::showList() {
    // The former rows go once the click that rebuilt them is over.
    if (content_) {
        // The deferred deletion happens after control returns to the event loop. Hiding the old
        // rows at once keeps them from showing alongside the new ones until then.
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    const AppColors& c = colors(this);
    const AsyncValue<ConditionsClientVersionsPage> value =
        scope_.read(conditionsClientVersionsControllerProvider);
    // The order of the tests matters. An error is shown once nothing is loading, so a retry in
    // progress gives the spinner instead of the button. A value that is loading without an error
    // and is not a reload passes through to the rows, which keeps the list on screen meanwhile.
    if (value.hasError() && !value.isLoading()) {
        auto* retry = new QPushButton(u"Recharger l'historique"_s, content_);
        retry->setObjectName(u"conditions-versions-recharger"_s);
        TavikButtonStyles::standard().applyTo(retry, ButtonKind::outlined);
        retry->setIcon(kitIconForButton(KitIcon::refresh, 16, c.textPrimary, c.textTertiary));
        connect(retry, &QPushButton::clicked, this,
                [this] { scope_.invalidate(conditionsClientVersionsControllerProvider); });
        column->addWidget(retry, 0, Qt::AlignLeft);
    } else if (!value.hasValue() || value.isReloading() || (value.isLoading() && value.hasError())) {
        column->addWidget(new Spinner(24, 2.5, content_), 0, Qt::AlignHCenter);
    } else if (value.valueOrNull()->items.isEmpty()) {
        column->addWidget(kitLabel(u"Aucune version publiée pour l'instant."_s,
                                   textStyles(this).bodyMedium.withColor(c.textSecondary), content_));
    } else {
        const ConditionsClientVersionsPage& page = *value.valueOrNull();
        for (const ConditionsClientVersionResume& version : page.items) {
            // The test of enLecture_ comes first because an empty optional must not be
            // dereferenced.
            column->addWidget(conditionsLigneVersion(version, enLecture_ && *enLecture_ == version.id, voir_,
                                                     lien_, content_));
        }
        // The button is there while versions remain to be fetched: 20 loaded out of 45 reads "(20
        // sur 45)", and it disappears once the two numbers are equal.
        if (page.items.size() < page.total) {
            auto* more = new QPushButton(u"Afficher les versions plus anciennes ("_s +
                                             QString::number(page.items.size()) + u" sur "_s +
                                             QString::number(page.total) + u")"_s,
                                         content_);
            more->setObjectName(u"conditions-versions-plus"_s);
            TavikButtonStyles::small().applyTo(more, ButtonKind::text);
            connect(more, &QPushButton::clicked, this, [this] { chargerPlus(); });
            column->addWidget(more, 0, Qt::AlignLeft);
        }
    }
    body()->addWidget(content_);
}

// Asks the notifier for the next versions and does nothing with the result here. The new rows
// appear through the listener set up in the constructor, which calls showList. A failure is logged
// without a message to the user.
void ConditionsCarteHistorique::chargerPlus() {
    launch(this, [this]() -> QCoro::Task<> {
        try {
            auto loading = scope_.notifier(conditionsClientVersionsControllerProvider).chargerPlus();
            co_await loading;
        } catch (const std::exception&) {
            // The list stays as it was; the button is still there to try again.
            ErrorReporter::log(u"conditions versions"_s, log_names::kTavik, std::current_exception());
        }
    });
}

}  // namespace tavik::settings
