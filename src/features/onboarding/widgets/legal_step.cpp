#include "features/onboarding/widgets/legal_step.h"

#include "core/auth/auth_providers.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "shared/components/check_box_label.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

// The legal documents are compiled into the interface library.
static void initLegalResources() {
    Q_INIT_RESOURCE(legal);
}

namespace tavik::onboarding {

using namespace Qt::StringLiterals;

namespace {

// The document reader: title and close button, a divider, then the Markdown text (or its absence).
class LegalDocViewer : public QWidget {
  public:
    explicit LegalDocViewer(const LegalDocEntry& entry) {
        setObjectName(u"legalDocViewer"_s);
        setAttribute(Qt::WA_StyledBackground);
        const AppColors& c = colors(this);
        setStyleSheet(
            u"#legalDocViewer { background: %1; border-top-left-radius: " TAVIK_SHEET_RADIUS(sheet) "; border-top-right-radius: "
            TAVIK_SHEET_RADIUS(sheet) "; border-bottom-left-radius: " TAVIK_SHEET_RADIUS(sheet) "; border-bottom-right-radius: " TAVIK_SHEET_RADIUS(sheet) "; }"
            u"QTextBrowser#legalDocText { background: transparent; color: %2; }"_s.arg(
                sheetColor(c.surface), sheetColor(c.textPrimary)));
        setMaximumWidth(760);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(space::s24, space::s18, space::s16, space::s16);
        auto* header = new QHBoxLayout;
        auto* title = new QLabel(entry.title, this);
        title->setWordWrap(true);
        textStyles(this).titleLarge.weight(800).applyTo(title);
        header->addWidget(title, 1);
        auto* close = new QPushButton(u"Fermer"_s, this);
        close->setObjectName(u"legalDocClose"_s);
        TavikButtonStyles::small().applyTo(close, ButtonKind::text);
        header->addWidget(close);
        column->addLayout(header);
        column->addWidget(new KitDivider(this, &AppColors::border));
        auto* stack = new KitPageStates(this);
        auto* spinner = new Spinner(28, 2.5);
        spinner->setColor(c.primary);
        auto* loading = new QWidget;
        auto* loadingBox = new QVBoxLayout(loading);
        loadingBox->addWidget(spinner, 0, Qt::AlignCenter);
        stack->setLoading(loading);
        auto* text = new QTextBrowser;
        text->setObjectName(u"legalDocText"_s);
        text->setOpenLinks(false);
        text->setFrameShape(QFrame::NoFrame);
        text->setLayoutDirection(Qt::LeftToRight);
        text->setFont(textStyles(this).bodyMedium.font());
        stack->setContent(text);
        auto* missing = new QLabel(u"Document indisponible."_s);
        missing->setObjectName(u"legalDocMissing"_s);
        missing->setAlignment(Qt::AlignCenter);
        textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(missing);
        stack->setEmpty(missing);
        column->addWidget(stack, 1);
        connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
        // Read after the first frame, from the application's own resources.
        QTimer::singleShot(0, this, [stack, text, asset = entry.asset] {
            initLegalResources();
            QFile file(asset);
            QString markdown;
            if (!asset.isEmpty() && file.open(QIODevice::ReadOnly)) {
                markdown = QString::fromUtf8(file.readAll());
            }
            if (markdown.trimmed().isEmpty()) {
                stack->showEmpty();
                return;
            }
            text->setMarkdown(markdown);
            stack->showContent();
        });
    }

    // Nine tenths of the window's height, and its width less a margin (at most 760), read each time
    // the modal places it: a window that shrinks keeps the reader inside it.
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override {
        const QWidget* host = parentWidget() ? window() : nullptr;
        if (!host) {
            return {720, 600};
        }
        return {std::clamp(host->width() - 48, 280, 760), int(host->height() * 0.9)};
    }
};

}  // namespace

QCoro::Task<> showLegalDocViewer(QWidget* context, LegalDocEntry entry) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    auto shown = showTavikModal(context, std::make_unique<LegalDocViewer>(entry), options);
    co_await shown;
}

LegalCheckRow::LegalCheckRow(const LegalDocEntry& entry, const QString& version, bool checked,
                             std::function<void(bool)> onChanged, std::function<void()> onRead,
                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"legalCheckRow"_s);
    setProperty("documentType", entry.type ? entry.type->wire() : QString());
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s14, space::s12, space::s10, space::s12);
    row->setSpacing(space::s12);
    box_ = new QCheckBox(this);
    box_->setObjectName(u"legalCheck"_s);
    box_->setChecked(checked);
    row->addWidget(box_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* sentence = new QLabel(u"J'accepte "_s + entry.article + entry.title, this);
    sentence->setObjectName(u"legalSentence"_s);
    sentence->setWordWrap(true);
    sentence->setCursor(Qt::PointingHandCursor);
    textStyles(this).bodyMedium.weight(600).applyTo(sentence);
    auto* versionLabel = new QLabel(u"Version "_s + version, this);
    textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(versionLabel);
    texts->addWidget(sentence);
    texts->addWidget(versionLabel);
    row->addLayout(texts, 1);
    auto* read = new QPushButton(u"Lire"_s, this);
    read->setObjectName(u"legalRead"_s);
    TavikButtonStyle link = TavikButtonStyles::small();
    link.foreground = c.accentStrong;
    link.applyTo(read, ButtonKind::text);
    read->setEnabled(!entry.asset.isEmpty());
    row->addWidget(read, 0, Qt::AlignVCenter);
    connect(box_, &QCheckBox::toggled, this, [this, onChanged](bool value) {
        update();
        onChanged(value);
    });
    connect(read, &QPushButton::clicked, this, [onRead] { onRead(); });
    // Tapping the sentence toggles the box like the box itself.
    toggleOnLabelClick(box_, sentence);
}

void LegalCheckRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const bool on = box_->isChecked();
    p.setPen(QPen(on ? c.primary : c.border, on ? 1.6 : 1.0));
    p.setBrush(on ? c.primaryWash : c.surfaceRaised);
    drawRounded(p, QRectF(rect()).adjusted(1, 1, -1, -1), radius::control);
}

LegalRefusalLink::LegalRefusalLink(Scope scope, std::optional<QString> cgvVersion, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(u"Je refuse ces conditions"_s, this);
    button->setObjectName(u"legalRefuse"_s);
    TavikButtonStyle link = TavikButtonStyles::small();
    link.foreground = colors(this).textSecondary;
    link.applyTo(button, ButtonKind::text);
    row->addWidget(button, 0, Qt::AlignLeft);
    connect(button, &QPushButton::clicked, this, [this, scope, cgvVersion] {
        TavikModalOptions options;
        options.variant = TavikModalVariant::centeredDialog;
        launch(this, showTavikModal(this, std::make_unique<LegalRefusalCard>(scope, cgvVersion), options));
    });
}

LegalRefusalCard::LegalRefusalCard(Scope scope, std::optional<QString> cgvVersion, QWidget* parent)
    : QWidget(parent), scope_(scope), version_(std::move(cgvVersion)) {
    setObjectName(u"legalRefusalCard"_s);
    setAttribute(Qt::WA_StyledBackground);
    // At most 480 wide, narrower on a phone.
    setMaximumWidth(480);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    setStyleSheet(u"#legalRefusalCard { background: %1; border-radius: " TAVIK_SHEET_RADIUS(
                      sheet) "; }"_s.arg(sheetColor(c.surface)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s20);
    column->setSpacing(space::s12);
    auto* title = new QLabel(u"Refuser ces conditions"_s, this);
    textStyles(this).titleLarge.weight(800).applyTo(title);
    column->addWidget(title);
    for (const QString& text : QStringList{
             QString(u"Le refus s'exerce par écrit à "_s + publisherContactEmail() +
                     u", avant l'entrée en vigueur de cette version. En cas de refus d'une modification "
                     u"substantielle et "
                     u"défavorable, la résiliation intervient sans pénalité (CGV art. 34), selon les "
                     u"modalités de "
                     u"l'article "
                     u"17.1."_s),
             u"Tant que ces conditions ne sont pas acceptées, l'accès à Tavik reste suspendu. Vous pouvez "
             u"vous "
             u"déconnecter et revenir après notre réponse."_s}) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(label);
        column->addWidget(label);
    }
    column->addSpacing(space::s6);
    TavikSheetFooter::Config footer;
    footer.primaryLabel = u"Écrire à Tavik"_s;
    footer.onPrimary = [this] { ecrireATavik(); };
    footer.cancelLabel = u"Se déconnecter"_s;
    footer.onCancel = [this] { seDeconnecter(); };
    column->addWidget(new TavikSheetFooter(footer, this));
}

void LegalRefusalCard::seDeconnecter() {
    const Scope scope = scope_;
    closeTavikModal(this);
    // The session ends even when the server cannot be told.
    launch(nullptr, [scope]() -> QCoro::Task<> {
        auto logout = scope.notifier(authNotifierProvider).logout();
        co_await logout;
    });
}

void LegalRefusalCard::ecrireATavik() {
    const std::shared_ptr<OsServices> os = scope_.read(osServicesProvider);
    const OpenUrlResult result = os->openUrl(buildRefusMailtoUri(version_), {u"mailto"_s});
    if (result == OpenUrlResult::Opened) {
        closeTavikModal(this);
        return;
    }
    Toast::error(this, u"Messagerie indisponible"_s,
                 u"Impossible d'ouvrir votre messagerie. Écrivez à "_s + publisherContactEmail() +
                     u" depuis la boîte mail de votre choix."_s);
}

LegalStep::LegalStep(Scope scope, const OnboardingStatus& status, bool reacceptation,
                     const QSet<QString>& ticked, Toggle onToggle, Read onRead, QWidget* parent)
    : QWidget(parent) {
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    auto* title =
        new QLabel(reacceptation ? u"Nos conditions ont changé"_s : u"Conditions et confidentialité"_s, this);
    title->setObjectName(u"stepTitle"_s);
    textStyles(this).headlineSmall.weight(800).applyTo(title);
    column->addWidget(title);
    auto* intro = new QLabel(
        reacceptation
            ? u"Merci de relire et d'accepter les documents mis à jour. C'est tout ce qui vous est demandé : "
              u"votre "
              u"établissement, votre carte et vos réglages restent en place, il n'y a rien à reconfigurer."_s
            : u"Pour utiliser Tavik, merci de prendre connaissance et d'accepter les documents suivants."_s,
        this);
    intro->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(intro);
    column->addWidget(intro);
    const QList<PendingLegalDocument>& pending = status.legal.pending;
    for (const PendingLegalDocument& doc : pending) {
        const LegalDocEntry entry = legalDocEntry(doc.documentType);
        const LegalDocumentType type = doc.documentType;
        column->addWidget(new LegalCheckRow(
            entry, doc.documentVersion, ticked.contains(type.wire()),
            [onToggle, type](bool value) { onToggle(type, value); }, [onRead, entry] { onRead(entry); },
            this));
    }
    if (pending.isEmpty()) {
        auto* note = new QWidget(this);
        note->setObjectName(u"allAcceptedNote"_s);
        auto* row = new QHBoxLayout(note);
        row->setContentsMargins(0, space::s4, 0, space::s4);
        auto* icon = new QLabel(note);
        icon->setPixmap(kitIconPixmap(KitIcon::checkCircle, 22, c.success));
        row->addWidget(icon);
        auto* text = new QLabel(u"Vous avez déjà accepté les documents requis."_s, note);
        textStyles(this).bodyMedium.applyTo(text);
        row->addWidget(text, 1);
        column->addWidget(note);
    }
    auto* notice = new QPushButton(u"Consulter les mentions légales"_s, this);
    notice->setObjectName(u"legalNotice"_s);
    TavikButtonStyle link = TavikButtonStyles::small();
    link.foreground = c.accentStrong;
    link.applyTo(notice, ButtonKind::text);
    column->addWidget(notice, 0, Qt::AlignLeft);
    connect(notice, &QPushButton::clicked, this, [onRead] { onRead(legalNoticeEntry()); });
    if (!pending.isEmpty()) {
        std::optional<QString> cgvVersion;
        for (const PendingLegalDocument& doc : pending) {
            if (doc.documentType == LegalDocumentType::cgv()) {
                cgvVersion = doc.documentVersion;
                break;
            }
        }
        column->addWidget(new LegalRefusalLink(scope, cgvVersion, this));
    }
}

}  // namespace tavik::onboarding
