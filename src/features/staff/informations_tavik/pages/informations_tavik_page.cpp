#include "features/staff/informations_tavik/pages/informations_tavik_page.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/informations_tavik/data/informations_tavik_api.h"
#include "features/staff/informations_tavik/state/informations_tavik_providers.h"
#include "features/staff/informations_tavik/widgets/informations_cards.h"
#include "platform/async/launch.h"
#include "platform/crash/crash_event.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/page_inset.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/kit_tab_bar.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScroller>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::informations_tavik {

using namespace Qt::StringLiterals;

namespace {

struct InfoSectionText {
    InfoSection section;
    QString label;
    QString railSubtitle;
    KitIcon icon;
    QString title;
    QString subtitle;
};

const QList<InfoSectionText>& infoSections() {
    static const QList<InfoSectionText> sections{
        {InfoSection::attestation, u"Attestation"_s, u"Obligations anti-fraude TVA"_s, KitIcon::verifiedSeal,
         u"Attestation individuelle de l'éditeur"_s,
         u"Obligations anti-fraude TVA (art. 286-I-3° bis du CGI)."_s},
        {InfoSection::apropos, u"À propos de Tavik"_s, u"Éditeur & version du logiciel"_s,
         KitIcon::infoCircle, u"À propos de Tavik"_s,
         u"Le logiciel de gestion tout-en-un pour les établissements."_s},
        {InfoSection::isca, u"Exigences ISCA"_s, u"Art. 286-I-3° bis du CGI"_s, KitIcon::shield,
         u"Exigences ISCA et attestation"_s,
         u"Obligations anti-fraude TVA — art. 286-I-3° bis du CGI (loi de finances 2016)."_s},
        {InfoSection::mentions, u"Mentions légales"_s, u"Identité légale & RGPD"_s, KitIcon::gavel,
         u"Mentions légales / RGPD"_s,
         u"Identité de l'établissement, de l'éditeur et protection des données."_s},
        {InfoSection::support, u"Support"_s, u"Nous contacter"_s, KitIcon::supportAgent, u"Support"_s,
         u"Une question, un problème ? Notre équipe vous accompagne."_s},
        {InfoSection::changelog, u"Nouveautés"_s, u"Dernières évolutions"_s, KitIcon::megaphone,
         u"Nouveautés"_s, u"Les dernières évolutions de Tavik."_s},
    };
    return sections;
}

const InfoSectionText& textOf(InfoSection section) {
    return infoSections().at(int(section));
}

const QString kCouvertParDefaut =
    u"L'ensemble des opérations d'encaissement et de leur enregistrement comptable est couvert par "
    u"l'attestation individuelle de l'éditeur."_s;
const QString kEditeurIndisponible = u"Les informations de l'éditeur n'ont pas pu être chargées."_s;

// One entry of the rail: icon, label over subtitle; filled when selected.
class InfoRailEntry : public QWidget {
  public:
    InfoRailEntry(const InfoSectionText& text, std::function<void()> onSelect, QWidget* parent)
        : QWidget(parent), text_(text), onSelect_(std::move(onSelect)) {
        setObjectName(u"railEntry-"_s + text.label);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(text.label);
        // One of the rail's set, the section shown checked: pressed from the keyboard as by a click.
        makeAccessibleChoice(this, [this] { onSelect_(); });
        showKeyboardRing(this, radius::card);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
        row->setSpacing(space::s12);
        icon_ = new QLabel(this);
        icon_->setFixedSize(20, 20);
        row->addWidget(icon_, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::s2);
        label_ = new ElidedLabel(text.label, 1, this);
        texts->addWidget(label_);
        auto* sub = new ElidedLabel(text.railSubtitle, 1, this);
        sub->setTextStyle(textStyles(this).bodySmall.withColor(colors(this).textSecondary));
        texts->addWidget(sub);
        row->addLayout(texts, 1);
        setSelected(false);
    }
    void setSelected(bool selected) {
        selected_ = selected;
        const AppColors& c = colors(this);
        icon_->setPixmap(kitIconPixmap(text_.icon, 20, selected ? c.textPrimary : c.textSecondary));
        label_->setTextStyle(
            textStyles(this).bodyMedium.weight(selected ? 600 : 500).withColor(c.textPrimary));
        setAccessibleChosen(this, selected);
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QColor fill = c.neutralFill;
        if (!selected_) {
            if (!underMouse()) {
                return;
            }
            fill.setAlphaF(0.05 * fill.alphaF() + 0.3);
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        addRounded(path, QRectF(rect()), radius::card);
        painter.fillPath(path, fill);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            onSelect_();
        }
    }

  private:
    InfoSectionText text_;
    std::function<void()> onSelect_;
    QLabel* icon_;
    ElidedLabel* label_;
    bool selected_ = false;
};

QPushButton* filledButton(KitIcon icon, const QString& text, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* button = new QPushButton(text, parent);
    button->setIcon(kitIconForButton(icon, 18, c.white, c.white));
    button->setIconSize(QSize(18, 18));
    TavikButtonStyles::standard().applyTo(button, ButtonKind::filled);
    button->setFixedHeight(44);
    return button;
}

QWidget* contactRow(KitIcon icon, const QString& text, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s12);
    auto* mark = new QLabel(row);
    mark->setPixmap(kitIconPixmap(icon, 18, c.textSecondary));
    layout->addWidget(mark);
    auto* label = new QLabel(text, row);
    label->setWordWrap(true);
    textStyles(parent).bodyMedium.withColor(c.textPrimary).applyTo(label);
    layout->addWidget(label, 1);
    return row;
}

InfoCard* editeurCard(const EditeurInfos& editeur, bool withHebergeur) {
    auto* card = new InfoCard;
    card->body()->addWidget(cardHeading(u"Éditeur"_s, card));
    card->body()->addSpacing(space::s12);
    card->body()->addWidget(keyValueRow(u"Raison sociale"_s, orDash(editeur.raisonSociale), card));
    card->body()->addWidget(keyValueRow(u"SIREN"_s, orDash(editeur.siren), card));
    card->body()->addWidget(keyValueRow(u"Adresse"_s, orDash(editeur.adresse), card));
    if (withHebergeur) {
        card->body()->addWidget(keyValueRow(u"Hébergeur"_s, orDash(editeur.hebergeur), card));
    }
    return card;
}

// The loaded attestation, or none while it loads, failed or is absent.
std::optional<Attestation286Cgi> loadedAttestation(
    const AsyncValue<std::optional<Attestation286Cgi>>& value) {
    if (value.hasError() || !value.hasValue()) {
        return std::nullopt;
    }
    return *value.valueOrNull();
}

}  // namespace

QString attestationPdfFileName(const QString& numeroAttestation) {
    QString numero;
    for (const QChar c : numeroAttestation) {
        const bool plain = c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.';
        numero.append(plain ? c : u'-');
    }
    return u"attestation-editeur-"_s + numero + u".pdf"_s;
}

namespace {

// The page's rules, set once on it: the sections' rail, the revoked attestation's badge, a
// changelog entry's version and the disc of an empty section's icon.
QString informationsPageSheet(const AppColors& c) {
    return u"#infoRail { background: %1; border-right: 1px solid %2; }\n"
           u"#revokedBadge { background: %3; border: 1px solid %4; border-radius: %6px; padding: 3px 10px; "
           u"}\n"
           u"#changelogVersion { border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(chip) "; padding: 4px 10px; }\n"
           u"#infoEmptyDisc { background: %5; border-radius: " TAVIK_SHEET_RADIUS(hero) "; }\n"_s.arg(
               sheetColor(c.backgroundRaised), sheetColor(c.border), sheetColor(c.errorSurface),
               sheetColor(c.errorBorder), sheetColor(c.neutralFill))
        .arg(pillRadius(pillHeight::badge));
}

}  // namespace

InformationsTavikPage::InformationsTavikPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"InformationsTavikPage"_s);
    const AppColors& c = colors(this);
    setStyleSheet(informationsPageSheet(c));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    header->setFixedHeight(62);
    auto* headerRow = new QHBoxLayout(header);
    headerTitle_ = header;
    auto* title = new ElidedLabel(u"Informations Tavik"_s, 1, header);
    title->setObjectName(u"pageTitle"_s);
    title->setTextStyle(textStyles(this).titleLarge.weight(600).withColor(c.textPrimary));
    headerRow->addWidget(title, 1, Qt::AlignVCenter);
    column->addWidget(header);
    column->addWidget(new KitDivider(this, &AppColors::border));

    tabs_ = new QWidget(this);
    tabs_->setObjectName(u"infoTabs"_s);
    tabs_->setAutoFillBackground(true);
    QPalette palette = tabs_->palette();
    palette.setColor(QPalette::Window, c.backgroundRaised);
    tabs_->setPalette(palette);
    auto* tabsColumn = new QVBoxLayout(tabs_);
    tabsColumn->setContentsMargins(0, 0, 0, 0);
    tabsColumn->setSpacing(0);
    // The tabs keep their whole labels and the strip scrolls sideways under a finger, the wheel or
    // a tap on a tab half in view; the gap before the first tab scrolls with them.
    tabScroll_ = verticalScrollArea(tabs_);
    tabScroll_->setObjectName(u"infoTabScroll"_s);
    tabScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabScroll_->viewport()->setAutoFillBackground(false);
    QScroller::grabGesture(tabScroll_->viewport(), QScroller::TouchGesture);
    auto* strip = new QWidget(tabScroll_);
    strip->setAutoFillBackground(false);
    auto* tabsRow = new QHBoxLayout(strip);
    tabsRow->setContentsMargins(space::s64, 0, space::s8, 0);
    tabsRow->setSpacing(0);
    tabBar_ = new KitTabBar(strip);
    tabBar_->setObjectName(u"infoTabBar"_s);
    tabBar_->setExpanding(false);
    tabBar_->setUsesScrollButtons(false);
    tabBar_->setElideMode(Qt::ElideNone);
    tabBar_->setDrawBase(false);
    textStyles(this).titleSmall.applyTo(tabBar_);
    for (const InfoSectionText& text : infoSections()) {
        tabBar_->addTab(text.label);
    }
    tabsRow->addWidget(tabBar_);
    tabsRow->addStretch(1);
    tabScroll_->setWidget(strip);
    tabScroll_->setFixedHeight(strip->sizeHint().height());
    tabsColumn->addWidget(tabScroll_);
    tabsColumn->addWidget(new KitDivider(tabs_, &AppColors::border));
    column->addWidget(tabs_);
    connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0) {
            selectSection(InfoSection(index));
        }
    });

    auto* body = new QWidget(this);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    rail_ = new QWidget(body);
    rail_->setObjectName(u"infoRail"_s);
    rail_->setFixedWidth(260);
    auto* railColumn = new QVBoxLayout(rail_);
    railColumn->setContentsMargins(space::s16, space::s24, space::s16, space::s24);
    railColumn->setSpacing(space::s4);
    auto* caption = new QLabel(u"SECTIONS"_s, rail_);
    AppTextStyle captionStyle = textStyles(this).bodySmall.weight(600).withColor(c.textSecondary);
    captionStyle.letterSpacing = 0.8;
    captionStyle.applyTo(caption);
    railColumn->addWidget(caption);
    for (const InfoSectionText& text : infoSections()) {
        auto* entry = new InfoRailEntry(
            text, [this, s = text.section] { selectSection(s); }, rail_);
        railEntries_.append(entry);
        railColumn->addWidget(entry);
    }
    railColumn->addStretch(1);
    // The rail is one Tab stop, coming in on the section shown; the arrows walk it.
    makeOneTabStop(rail_, [this]() -> QWidget* {
        for (QWidget* entry : railEntries_) {
            if (entry->objectName() == u"railEntry-"_s + textOf(section_).label) {
                return entry;
            }
        }
        return nullptr;
    });
    row->addWidget(rail_);
    sectionHost_ = new QWidget(body);
    auto* host = new QVBoxLayout(sectionHost_);
    host->setContentsMargins(0, 0, 0, 0);
    row->addWidget(sectionHost_, 1);
    column->addWidget(body, 1);

    widthWatcher_ = new WidthClassWatcher(this, [this](WidthClass) { layOutForWidth(); });
    layOutForWidth();
    selectSection(InfoSection::attestation);
}

void InformationsTavikPage::layOutForWidth() {
    const bool desktop = isDesktop(this);
    headerTitle_->layout()->setContentsMargins(pageTitleInset(this), 0, space::s24, 0);
    rail_->setVisible(desktop);
    tabs_->setVisible(!desktop);
    revealCurrentTab();
}

void InformationsTavikPage::revealCurrentTab() {
    if (!tabs_->isVisible()) {
        return;
    }
    // After the strip's layout, so the tab's place is known.
    QTimer::singleShot(0, tabScroll_, [this] {
        const QRect tab = tabBar_->tabRect(tabBar_->currentIndex());
        if (tab.isValid()) {
            const QPoint centre = tabBar_->mapTo(tabScroll_->widget(), tab.center());
            tabScroll_->ensureVisible(centre.x(), centre.y(), tab.width() / 2 + 16, 0);
        }
    });
}

void InformationsTavikPage::selectSection(InfoSection section) {
    const bool changed = section != section_ || sectionView_ == nullptr;
    section_ = section;
    for (QWidget* entry : railEntries_) {
        static_cast<InfoRailEntry*>(entry)->setSelected(entry->objectName() ==
                                                        u"railEntry-"_s + textOf(section).label);
    }
    if (tabBar_->currentIndex() != int(section)) {
        const QSignalBlocker quiet(tabBar_);
        tabBar_->setCurrentIndex(int(section));
    }
    revealCurrentTab();
    if (!changed) {
        return;
    }
    if (sectionView_) {
        sectionView_->hide();
        sectionView_->deleteLater();
    }
    sectionView_ = buildSection(section);
    sectionView_->setParent(sectionHost_);
    sectionHost_->layout()->addWidget(sectionView_);
    sectionView_->show();
}

QWidget* InformationsTavikPage::buildSection(InfoSection section) {
    switch (section) {
        case InfoSection::attestation:
            return attestationSection();
        case InfoSection::apropos:
            return aproposSection();
        case InfoSection::isca:
            return iscaSection();
        case InfoSection::mentions:
            return mentionsSection();
        case InfoSection::support:
            return supportSection();
        case InfoSection::changelog:
            break;
    }
    return changelogSection();
}

QWidget* InformationsTavikPage::attestationSection() {
    const InfoSectionText& text = textOf(InfoSection::attestation);
    QWidget* slot = asyncSlot<std::optional<Attestation286Cgi>>(
        scope_, attestationLatestProvider, u"L'attestation n'a pas pu être chargée. Réessayez plus tard."_s,
        [this](const std::optional<Attestation286Cgi>& attestation) -> QWidget* {
            if (!attestation) {
                return emptyCard(KitIcon::verifiedSeal,
                                 u"Aucune attestation disponible pour le moment. Contactez le support."_s);
            }
            return attestationCard(*attestation);
        });
    return sectionScroll(text.title, text.subtitle, {slot});
}

QWidget* InformationsTavikPage::attestationCard(const Attestation286Cgi& attestation) {
    auto* card = new InfoCard;
    card->setObjectName(u"attestationCard"_s);
    const AppColors& c = colors(card);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(space::s12);
    auto* mark = new QLabel(card);
    mark->setPixmap(kitIconPixmap(attestation.isRevoked() ? KitIcon::shield : KitIcon::verifiedSeal, 24,
                                  attestation.isRevoked() ? c.error : c.success));
    heading->addWidget(mark);
    heading->addWidget(cardHeading(u"Attestation individuelle de l'éditeur"_s, card), 1);
    if (attestation.isRevoked()) {
        auto* badge = new QLabel(u"Révoquée"_s, card);
        badge->setObjectName(u"revokedBadge"_s);
        AppTextStyle style = textStyles(card).bodySmall.weight(700).withColor(c.errorText);
        style.applyTo(badge);
        heading->addWidget(badge);
    }
    card->body()->addLayout(heading);
    card->body()->addSpacing(space::s16);
    card->body()->addWidget(keyValueRow(u"Numéro"_s, attestation.numeroAttestation, card));
    card->body()->addWidget(keyValueRow(
        u"Émise le"_s, formatDateFr(attestation.emiseAt) + u" à "_s + attestation.emiseAVille, card));
    card->body()->addWidget(keyValueRow(u"Version du logiciel"_s, attestation.logicielVersion, card));
    if (const std::optional<QString> reason = attestation.shownRevocationReason()) {
        card->body()->addWidget(keyValueRow(u"Motif de révocation"_s, *reason, card));
    }
    card->body()->addSpacing(space::s20);
    auto* download = filledButton(KitIcon::download, u"Télécharger l'attestation (PDF)"_s, card);
    download->setObjectName(u"downloadAttestation"_s);
    connect(download, &QPushButton::clicked, this, [this, attestation] { downloadAttestation(attestation); });
    card->body()->addWidget(download, 0, Qt::AlignLeft);
    return card;
}

void InformationsTavikPage::downloadAttestation(const Attestation286Cgi& attestation) {
    launch(this, [this, attestation]() -> QCoro::Task<> {
        QPointer<InformationsTavikPage> self(this);
        const Scope scope = scope_;
        std::exception_ptr failure;
        DocumentHandOver handOver;
        try {
            const std::shared_ptr<InformationsTavikApi> api = scope.read(informationsTavikApiProvider);
            auto downloading = api->downloadAttestationPdfBytes(attestation.id);
            const QByteArray bytes = co_await downloading;
            if (!self) {
                co_return;
            }
            // A success only for a PDF the user received: opened by a viewer, or saved where they
            // chose when nothing could open it.
            auto handing =
                handOverDocument(scope, bytes, attestationPdfFileName(attestation.numeroAttestation), this);
            handOver = co_await handing;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) {
            co_return;
        }
        if (failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const AppException&) {
                // Told to the user, not logged.
            } catch (...) {
                ErrorReporter::log(u"Échec téléchargement attestation"_s, log_names::kTavik, failure,
                                   CrashStackTrace::current());
            }
            Toast::error(this, u"Attestation"_s, u"Téléchargement échoué. Réessayez plus tard."_s);
            co_return;
        }
        announceHandOver(this, u"Attestation"_s, u"L'attestation a été téléchargée."_s, handOver,
                         u"Téléchargement échoué. Réessayez plus tard."_s);
    });
}

QWidget* InformationsTavikPage::aproposSection() {
    const InfoSectionText& text = textOf(InfoSection::apropos);
    QWidget* version = asyncSlotHost(new QWidget);
    scope_.listen(
        attestationLatestProvider, version,
        [version](const AsyncValue<std::optional<Attestation286Cgi>>& value) {
            const std::optional<Attestation286Cgi> attestation = loadedAttestation(value);
            auto* card = new InfoCard;
            card->body()->addWidget(keyValueRow(u"Logiciel"_s, u"Tavik"_s, card));
            card->body()->addWidget(
                keyValueRow(u"Version"_s, attestation ? attestation->logicielVersion : u"—"_s, card));
            replaceSlotContent(version, card);
        },
        FireImmediately);
    QWidget* editeur = asyncSlot<TavikInfos>(
        scope_, tavikInfosProvider, kEditeurIndisponible,
        [](const TavikInfos& infos) -> QWidget* { return editeurCard(infos.editeur, false); });
    auto* about = new InfoCard;
    about->body()->addWidget(cardParagraph(
        u"Tavik centralise la prise de commande, l'encaissement, la gestion des stocks, la comptabilité et "
        u"la "
        u"relation client au sein d'une seule plateforme, pensée pour les bars et les restaurants."_s,
        about));
    return sectionScroll(text.title, text.subtitle, {version, editeur, about});
}

QWidget* InformationsTavikPage::iscaSection() {
    const InfoSectionText& text = textOf(InfoSection::isca);
    auto* pillars = new InfoCard;
    const AppColors& c = colors(pillars);
    pillars->body()->addWidget(cardHeading(u"Les 4 piliers ISCA"_s, pillars));
    pillars->body()->addSpacing(space::s16);
    const std::pair<QString, QString> kPillars[] = {
        {u"Inaltérabilité"_s,
         u"Les données enregistrées ne peuvent être ni modifiées ni supprimées après coup."_s},
        {u"Sécurisation"_s, u"Chaque opération est chaînée et signée pour garantir son intégrité."_s},
        {u"Conservation"_s,
         u"Les écritures sont conservées dans des conditions garantissant leur pérennité."_s},
        {u"Archivage"_s, u"Les données sont archivées et restituables sur toute la durée légale."_s},
    };
    for (const auto& [title, body] : kPillars) {
        auto* row = new QHBoxLayout;
        row->setSpacing(space::s12);
        auto* check = new QLabel(pillars);
        check->setPixmap(kitIconPixmap(KitIcon::checkCircle, 20, c.success));
        row->addWidget(check, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::s2);
        auto* heading = new QLabel(title, pillars);
        textStyles(pillars).bodyMedium.weight(600).withColor(c.textPrimary).applyTo(heading);
        texts->addWidget(heading);
        texts->addWidget(
            spacedParagraph(body, textStyles(pillars).bodySmall.withColor(c.textSecondary), 1.4, pillars));
        row->addLayout(texts, 1);
        pillars->body()->addLayout(row);
        pillars->body()->addSpacing(space::s14);
    }
    QWidget* perimetre = asyncSlotHost(new QWidget);
    scope_.listen(
        attestationLatestProvider, perimetre,
        [perimetre](const AsyncValue<std::optional<Attestation286Cgi>>& value) {
            const std::optional<Attestation286Cgi> attestation = loadedAttestation(value);
            auto* card = new InfoCard;
            card->setObjectName(u"perimetreCard"_s);
            card->body()->addWidget(cardHeading(u"Périmètre couvert"_s, card));
            card->body()->addSpacing(space::s8);
            const bool couvert = attestation && !attestation->perimetreCouvert.isEmpty();
            card->body()->addWidget(
                cardParagraph(couvert ? attestation->perimetreCouvert : kCouvertParDefaut, card));
            if (attestation && !attestation->perimetreNonCouvert.isEmpty()) {
                card->body()->addSpacing(space::s16);
                card->body()->addWidget(cardHeading(u"Périmètre non couvert"_s, card));
                card->body()->addSpacing(space::s8);
                card->body()->addWidget(cardParagraph(attestation->perimetreNonCouvert, card));
            }
            replaceSlotContent(perimetre, card);
        },
        FireImmediately);
    return sectionScroll(text.title, text.subtitle, {pillars, perimetre});
}

QWidget* InformationsTavikPage::mentionsSection() {
    const InfoSectionText& text = textOf(InfoSection::mentions);
    QWidget* resto = asyncSlot<std::optional<RestoModel>>(
        scope_, currentRestoInfoProvider,
        u"Les informations de l'établissement n'ont pas pu être chargées."_s,
        [](const std::optional<RestoModel>& model) -> QWidget* {
            if (!model) {
                return emptyCard(
                    KitIcon::storefront,
                    u"Aucun établissement sélectionné. Sélectionnez un établissement pour voir ses "
                    u"mentions légales."_s);
            }
            auto* card = new InfoCard;
            card->setObjectName(u"restoIdentityCard"_s);
            card->body()->addWidget(cardHeading(u"Établissement"_s, card));
            card->body()->addSpacing(space::s12);
            card->body()->addWidget(keyValueRow(u"Nom"_s, orDash(model->nom), card));
            card->body()->addWidget(keyValueRow(u"Adresse"_s, orDash(model->adresse), card));
            card->body()->addWidget(keyValueRow(u"SIRET"_s, orDash(model->siret.value_or(QString())), card));
            card->body()->addWidget(keyValueRow(u"SIREN"_s, orDash(model->siren.value_or(QString())), card));
            return card;
        });
    QWidget* editeur = asyncSlot<TavikInfos>(
        scope_, tavikInfosProvider, kEditeurIndisponible,
        [](const TavikInfos& infos) -> QWidget* { return editeurCard(infos.editeur, true); });
    auto* rgpd = new InfoCard;
    rgpd->body()->addWidget(cardHeading(u"Protection des données (RGPD)"_s, rgpd));
    rgpd->body()->addSpacing(space::s8);
    rgpd->body()->addWidget(cardParagraph(
        u"Les données personnelles traitées par Tavik le sont conformément au Règlement général sur la "
        u"protection des données (RGPD). Vous disposez d'un droit d'accès, de rectification, d'effacement et "
        u"de "
        u"portabilité de vos données. Pour exercer ces droits ou contacter le délégué à la protection des "
        u"données (DPO), adressez-vous au support Tavik."_s,
        rgpd));
    return sectionScroll(text.title, text.subtitle, {resto, editeur, rgpd});
}

QWidget* InformationsTavikPage::supportSection() {
    const InfoSectionText& text = textOf(InfoSection::support);
    auto* help = new InfoCard;
    const AppColors& c = colors(help);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(space::s12);
    auto* mark = new QLabel(help);
    mark->setPixmap(kitIconPixmap(KitIcon::supportAgent, 24, c.accent));
    heading->addWidget(mark);
    heading->addWidget(cardHeading(u"Besoin d'aide ?"_s, help), 1);
    help->body()->addLayout(heading);
    help->body()->addSpacing(space::s8);
    help->body()->addWidget(
        cardParagraph(u"Accédez à la documentation, à l'assistant IA et au support Tavik en "
                      u"temps réel depuis l'espace d'aide."_s,
                      help));
    help->body()->addSpacing(space::s20);
    auto* open = filledButton(KitIcon::helpCircle, u"Ouvrir l'espace d'aide"_s, help);
    open->setObjectName(u"openHelp"_s);
    connect(open, &QPushButton::clicked, this, [this] {
        const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
        launch(router.get(), router->router().go(RouteNames::staffAide));
    });
    help->body()->addWidget(open, 0, Qt::AlignLeft);
    auto* contact = new InfoCard;
    contact->body()->addWidget(cardHeading(u"Nous contacter"_s, contact));
    contact->body()->addSpacing(space::s12);
    contact->body()->addWidget(
        contactRow(KitIcon::speechBubble, u"Chat support intégré (espace d'aide)"_s, contact));
    contact->body()->addSpacing(space::s10);
    contact->body()->addWidget(contactRow(KitIcon::bolt, u"Assistant IA disponible 24h/24"_s, contact));
    return sectionScroll(text.title, text.subtitle, {help, contact});
}

QWidget* InformationsTavikPage::changelogSection() {
    const InfoSectionText& text = textOf(InfoSection::changelog);
    QWidget* slot = asyncSlot<TavikInfos>(
        scope_, tavikInfosProvider, u"Les nouveautés n'ont pas pu être chargées."_s,
        [](const TavikInfos& infos) -> QWidget* {
            if (infos.changelog.isEmpty()) {
                return emptyCard(KitIcon::megaphone, u"Aucune nouveauté pour le moment."_s);
            }
            QList<ChangelogEntry> entries = infos.changelog;
            std::stable_sort(
                entries.begin(), entries.end(),
                [](const ChangelogEntry& a, const ChangelogEntry& b) { return a.date > b.date; });
            auto* list = new QWidget;
            auto* column = new QVBoxLayout(list);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(space::s12);
            for (const ChangelogEntry& entry : entries) {
                auto* card = new InfoCard(list);
                card->setObjectName(u"changelogCard"_s);
                const AppColors& c = colors(card);
                auto* row = new QHBoxLayout;
                row->addWidget(cardHeading(entry.titre, card), 1);
                auto* version = new QLabel(u"v"_s + entry.version, card);
                version->setObjectName(u"changelogVersion"_s);
                textStyles(card).bodySmall.weight(600).withColor(c.textSecondary).applyTo(version);
                row->addWidget(version, 0, Qt::AlignTop);
                card->body()->addLayout(row);
                card->body()->addSpacing(space::s4);
                auto* date = new QLabel(formatDateFr(entry.date), card);
                date->setObjectName(u"changelogDate"_s);
                textStyles(card).bodySmall.withColor(c.textTertiary).applyTo(date);
                card->body()->addWidget(date);
                card->body()->addSpacing(space::s10);
                card->body()->addWidget(cardParagraph(entry.description, card));
                column->addWidget(card);
            }
            return list;
        });
    return sectionScroll(text.title, text.subtitle, {slot});
}

}  // namespace tavik::informations_tavik
