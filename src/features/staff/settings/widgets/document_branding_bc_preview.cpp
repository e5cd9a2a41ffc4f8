/*
 * Shows the first page of a purchase order rendered with the branding values currently being
 * edited. Values arrive through setValues, which waits for a pause in the edits before calling
 * load; load then asks whether PDF pages can be rasterised, fetches the PDF, turns it into an
 * image and lets refresh pick the view. Loading, failure and unavailability are held in flags
 * shared by these steps, and refresh must follow each change to them. Since load is suspended
 * while it waits, it checks after each wait that the widget still exists, and after the fetch that
 * no newer load has begun.
 */
#include "features/staff/settings/widgets/document_branding_bc_preview.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/settings/data/document_branding_api_provider.h"
#include "platform/async/launch.h"
#include "platform/pdf/pdf_printing.h"
#include "platform/pdf/raster_support_query.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace tavik::settings {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// An A4 page held upright.
constexpr double kA4Ratio = 210.0 / 297.0;
constexpr int kBcFrameMaxWidth = 420;

// The framed page: a 1-pixel border, corners rounded by 12, its height following its width.
class BcPreviewFrame : public QWidget {
  public:
    explicit BcPreviewFrame(QWidget* parent) : QWidget(parent) {}
    // Centred in the room given, as wide as it up to its maximum, as high as the page's ratio asks;
    // gives its height.
    int fitTo(int top, int room) {
        // With 600 of room the frame is 420 wide, starts at 90 and is about 594 high; with 300 it
        // is 300 wide and 424 high. Below 120 the width stays at 120, so the frame starts at 0 and
        // runs past the room given.
        const int width = std::clamp(room, 120, kBcFrameMaxWidth);
        const int height = static_cast<int>(width / kA4Ratio);
        setGeometry(std::max(0, (room - width) / 2), top, width, height);
        return height;
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = colors(this);
        painter.setPen(QPen(c.border, 1));
        painter.setBrush(c.surface);
        drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card);
    }
};

// The page's image, centred and scaled down to fit.
class BcPreviewImage : public QWidget {
  public:
    // The image is borrowed, not copied: it belongs to the preview, which also owns this widget.
    // Changing it does not repaint anything by itself, so refresh calls update.
    BcPreviewImage(const QImage* image, QWidget* parent) : QWidget(parent), image_(image) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        if (image_->isNull()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The view covers the whole frame, so one pixel is left free on each side to keep the
        // frame's border visible.
        const QRect box = rect().adjusted(1, 1, -1, -1);
        QSize size = image_->size();
        // The page is reduced when it exceeds the box but never enlarged, which would blur it. An
        // 800 by 1000 image in a 400 by 600 box becomes 400 by 500, placed 50 below the top.
        if (size.width() > box.width() || size.height() > box.height()) {
            size.scale(box.size(), Qt::KeepAspectRatio);
        }
        const QRect target(box.x() + (box.width() - size.width()) / 2,
                           box.y() + (box.height() - size.height()) / 2, size.width(), size.height());
        painter.drawImage(target, *image_);
    }

  private:
    const QImage* image_;
};

// The optional retry button is created by the caller without a parent, and the box takes ownership
// of it here. A null button simply leaves the message alone between the two stretches.
QWidget* bcPreviewMessage(KitIcon icon, const QString& text, QPushButton* retry, const QString& name,
                          QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    const AppColors& c = colors(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s8);
    column->addStretch();
    auto* glyph = new QLabel(box);
    glyph->setPixmap(kitIconPixmap(icon, 28, c.textTertiary));
    column->addWidget(glyph, 0, Qt::AlignHCenter);
    auto* line = new WrapLabel(text, box);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignHCenter);
    textStyles(parent).bodySmall.withColor(c.textSecondary).applyTo(line);
    column->addWidget(line);
    if (retry) {
        retry->setParent(box);
        column->addWidget(retry, 0, Qt::AlignHCenter);
    }
    column->addStretch();
    return box;
}

}  // namespace

DocumentBrandingBcPreview::DocumentBrandingBcPreview(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"documentBrandingBcPreview"_s);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    auto* header = new QHBoxLayout;
    header_ = header;
    header->setSpacing(space::s8);
    auto* title = new QLabel(u"Aperçu"_s, this);
    textStyles(this).bodyMedium.weight(500).withColor(c.textPrimary).applyTo(title);
    header->addWidget(title);
    headerSpinner_ = new Spinner(12, 1.5, this);
    headerSpinner_->setObjectName(u"bcPreviewHeaderSpinner"_s);
    headerSpinner_->hide();
    header->addWidget(headerSpinner_);
    header->addStretch();
    column->addLayout(header);

    auto* frame = new BcPreviewFrame(this);
    frame_ = frame;
    frame->setObjectName(u"bcPreviewFrame"_s);
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(0, 0, 0, 0);
    content_ = new QStackedWidget(frame);
    inside->addWidget(content_);
    unavailableView_ = bcPreviewMessage(
        KitIcon::eyeOff,
        u"L'aperçu n'est pas disponible sur cet appareil.\nVos réglages sont bien enregistrés et "
        u"appliqués aux bons de commande."_s,
        nullptr, u"bcPreviewUnavailable"_s, content_);
    auto* retry = new QPushButton(u"Réessayer"_s);
    retry->setObjectName(u"bcPreviewRetry"_s);
    TavikButtonStyles::standard().applyTo(retry, ButtonKind::text);
    // A retry loads at once, without the pause applied to edits.
    connect(retry, &QPushButton::clicked, this, [this] { launch(this, load()); });
    failedView_ = bcPreviewMessage(KitIcon::arrowsLeftRight, u"L'aperçu n'a pas pu être chargé."_s, retry,
                                   u"bcPreviewFailed"_s, content_);
    waitingView_ = new QWidget(content_);
    auto* waiting = new QVBoxLayout(waitingView_);
    waiting->addWidget(new Spinner(24, 2.5, waitingView_), 0, Qt::AlignCenter);
    // The view receives the address of image_, so that member must stay in place and be changed by
    // assignment.
    imageView_ = new BcPreviewImage(&image_, content_);
    imageView_->setObjectName(u"bcPreviewImage"_s);
    for (QWidget* view : {unavailableView_, failedView_, waitingView_, imageView_}) {
        content_->addWidget(view);
    }
    // A stack starts on the first widget added, which here is the unavailable message, so the
    // waiting view has to be chosen explicitly.
    content_->setCurrentWidget(waitingView_);
    // The frame is placed by resizeEvent: its height follows the width given.
    column->addStretch();
    fitFrame();
}

DocumentBrandingBcPreview::~DocumentBrandingBcPreview() = default;

void DocumentBrandingBcPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitFrame();
}

// The frame is not in the column layout, which therefore reserves no room for it; the minimum
// height does that instead. With a header 20 high and a width of 300, the frame starts at 28 and
// the minimum becomes 28 + 424 = 452. The result depends on the width and not on the height, so a
// resize caused by the new minimum settles at once.
void DocumentBrandingBcPreview::fitFrame() {
    const int top = header_->sizeHint().height() + 8;
    setMinimumHeight(top + static_cast<BcPreviewFrame*>(frame_)->fitTo(top, width()));
}

void DocumentBrandingBcPreview::setValues(const QString& restoId, bool logoShown, const QString& footerText) {
    // The comparison has to come before the members are overwritten. The first call loads even
    // when the values equal the initial ones.
    const bool changed = restoId != restoId_ || logoShown != logoShown_ || footerText != footerText_;
    restoId_ = restoId;
    logoShown_ = logoShown;
    footerText_ = footerText;
    if (!started_) {
        started_ = true;
        // The first load waits for the page to be drawn once.
        QPointer<DocumentBrandingBcPreview> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) {
                launch(self, self->load());
            }
        });
        return;
    }
    // Unchanged values cost no request, and once the preview is unavailable no edit can bring it
    // back.
    if (!changed || unavailable_) {
        return;
    }
    if (!pause_) {
        pause_ = scope_.read(clockProvider)
                     ->createTimer(TimerMode::SingleShot, std::chrono::milliseconds(kPauseMs),
                                   [this] { launch(this, load()); });
    }
    // Restarting the timer at each change means that a burst of typing ends in one load, kPauseMs
    // after the last edit. The load reads the members when it runs, so it uses the latest values.
    pause_->stop();
    pause_->start();
}

// Answers whether pages can be rasterised, asking once and remembering the answer. Getting no
// answer counts as a refusal and is remembered as such, but it is logged, whereas an explicit no
// is not.
QCoro::Task<bool> DocumentBrandingBcPreview::rasterSupported() {
    if (rasterUsable_) {
        co_return *rasterUsable_;
    }
    QPointer<DocumentBrandingBcPreview> self(this);
    auto asking = askRasterSupport(scope_);
    const RasterSupportAnswer said = co_await asking;
    bool usable = said.usable.value_or(false);
    if (!said.usable) {
        ErrorReporter::log(
            u"PDF rasteriser capabilities unavailable: purchase-order preview switched off"_s,
            log_names::kTavik,
            said.error ? said.error : std::make_exception_ptr(PdfPrintingError(u"no answer within 3 s"_s)));
    }
    // The widget may have been destroyed during the wait, so the answer is stored only if it is
    // still there. The returned value comes from a local variable and needs no widget.
    if (self) {
        self->rasterUsable_ = usable;
    }
    co_return usable;
}

QCoro::Task<> DocumentBrandingBcPreview::load() {
    QPointer<DocumentBrandingBcPreview> self(this);
    // While the first question about rasterising is pending, further loads return at once. Nothing
    // is lost: the pending load reads the values after the answer, so it picks up edits made in
    // the meantime.
    if (unavailable_ || askingRaster_) {
        co_return;
    }
    askingRaster_ = !rasterUsable_.has_value();
    auto asking = rasterSupported();
    const bool usable = co_await asking;
    if (!self) {
        co_return;
    }
    askingRaster_ = false;
    if (!usable) {
        unavailable_ = true;
        loading_ = false;
        refresh();
        co_return;
    }
    // Each load takes a number, and a reply counts only while its number is the latest. If load 3
    // answers after load 4 has started, 3 no longer equals the counter and its page is dropped
    // without touching the flags, which now belong to load 4.
    const int mine = ++loadCounter_;
    loading_ = true;
    failed_ = false;
    // The previous image is kept during the fetch, so the old page stays visible with the small
    // spinner in the header. Without one, the waiting view is shown.
    refresh();
    const Scope scope = scope_;
    try {
        const auto api = scope.read(documentBrandingApiProvider);
        auto request = api->previewBonCommande(restoId_, footerText_, logoShown_);
        const DocumentBrandingPreview preview = co_await request;
        if (!self || mine != loadCounter_) {
            co_return;
        }
        // Strict decoding reports a stray character as an error, where the default would skip it
        // and pass on a damaged PDF.
        const auto decoded = QByteArray::fromBase64Encoding(preview.pdfBase64.toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            throw JsonReadError("pdf_base64", "not base64");
        }
        QByteArray png;
        try {
            png = scope.read(pdfPrintingProvider)->pagePng(*decoded, 0, 120);
        } catch (const std::exception&) {
            ErrorReporter::log(u"PDF rasteriser unavailable: purchase-order preview switched off"_s,
                               log_names::kTavik, std::current_exception());
            // An exception from the rasteriser is treated as lasting, so it leads to the
            // unavailable view and offers no retry. An empty or unreadable PNG is handled below as
            // an ordinary failure that can be retried.
            if (self && mine == loadCounter_) {
                unavailable_ = true;
                image_ = QImage();
                loading_ = false;
                refresh();
            }
            co_return;
        }
        QImage page;
        if (!png.isEmpty()) {
            page.loadFromData(png, "PNG");
        }
        if (page.isNull()) {
            failed_ = true;
            // Clearing the image drops the page of the former values, so a retry starts from the
            // waiting view.
            image_ = QImage();
        } else {
            image_ = page;
        }
        loading_ = false;
        refresh();
    } catch (const AppException& e) {
        ErrorReporter::log(u"Aperçu du bon de commande en échec (API) : "_s + e.code().value_or(e.message()),
                           log_names::kTavik);
        if (self && mine == loadCounter_) {
            const std::optional<int> status = e.statusCode();
            // These two statuses are taken to mean that the server does not offer the preview, so
            // asking again would be pointless. Others, such as 500, lead to the failed view and
            // its retry button.
            if (status == 404 || status == 405) {
                unavailable_ = true;
            } else {
                failed_ = true;
            }
            image_ = QImage();
            loading_ = false;
            refresh();
        }
    } catch (const std::exception&) {
        ErrorReporter::log(u"Unhandled exception in _DocumentBrandingBcPreviewState._load"_s,
                           log_names::kTavik, std::current_exception());
        if (self && mine == loadCounter_) {
            failed_ = true;
            image_ = QImage();
            loading_ = false;
            refresh();
        }
    }
}

// The order of the tests sets the priority: unavailable hides a failure, and a failure hides any
// image. The header spinner follows loading_ independently of the view chosen.
void DocumentBrandingBcPreview::refresh() {
    headerSpinner_->setVisible(loading_);
    if (unavailable_) {
        content_->setCurrentWidget(unavailableView_);
    } else if (failed_) {
        content_->setCurrentWidget(failedView_);
    } else if (image_.isNull()) {
        content_->setCurrentWidget(waitingView_);
    } else {
        content_->setCurrentWidget(imageView_);
        // When the image view is already the current one, selecting it again repaints nothing, so
        // a new page needs this explicit update.
        imageView_->update();
    }
}

}  // namespace tavik::settings
