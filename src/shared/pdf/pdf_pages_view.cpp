/*
 * Shows a PDF as a scrolling column of page widgets that each draw themselves when painted. The
 * constructor puts up a spinner and queues load() for the event loop; load() opens the document,
 * removes the spinner and adds one widget per page. The pages hold a reference to the view's
 * rasteriser, so they must go before it. A failure, whether in opening or in drawing, sets the
 * state to failed and emits failed() at most once.
 */
#include "shared/pdf/pdf_pages_view.h"

#include "shared/components/spinner.h"
#include "shared/pdf/pdf_rasteriser.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace tavik {

using namespace Qt::StringLiterals;

namespace {

constexpr int kPageGap = 12;

// One page: as tall as the page's proportions ask for the width it gets; drawn on its first paint
// at that width, and again only when the width changes.
class PdfPageWidget : public QWidget {
  public:
    PdfPageWidget(const PdfRasteriser& source, int index, std::function<void()> onFailure, QWidget* parent)
        : QWidget(parent), source_(source), index_(index), onFailure_(std::move(onFailure)) {
        const QSizeF points = source_.pagePointSize(index_);
        // A page without a usable size gets the upright proportions of an A4 sheet, about 1.414,
        // which also avoids dividing by zero.
        ratio_ = points.isEmpty() ? std::sqrt(2.0) : points.height() / points.width();
        setObjectName(u"pdfPage"_s);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A provisional height for a width of 300, until the layout gives the real width and
        // resizeEvent corrects it.
        setFixedHeight(hauteurPour(300));
    }

    QSize sizeHint() const override { return {300, hauteurPour(300)}; }

  protected:
    // As tall as the page's proportions ask for the width the column gives.
    void resizeEvent(QResizeEvent*) override {
        const int hauteur = hauteurPour(width());
        // Setting the height causes another resize event; the comparison ends the exchange once
        // the height matches.
        if (hauteur != height()) {
            setFixedHeight(hauteur);
        }
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const qreal scale = devicePixelRatioF();
        // Rendered in device pixels to stay sharp: a widget 500 wide at a scale of 1.5 asks for
        // 750.
        const int pixels = static_cast<int>(std::lround(width() * scale));
        if (!failed_ && image_.width() != pixels) {
            try {
                image_ = source_.renderPageToWidth(index_, pixels);
                image_.setDevicePixelRatio(scale);
            } catch (const PdfRasteriserError&) {
                // Remembered so that later repaints don't try again; the page stays blank white.
                failed_ = true;
                image_ = {};
                // Deferred so that whoever listens to failed() doesn't run, and perhaps delete the
                // view, in the middle of painting. Having the page as context drops the call if
                // the page goes first.
                QTimer::singleShot(0, this, onFailure_);
            }
        }
        painter.fillRect(rect(), Qt::white);
        if (!image_.isNull()) {
            painter.drawImage(rect(), image_);
        }
    }

  private:
    int hauteurPour(int largeur) const { return static_cast<int>(std::lround(largeur * ratio_)); }

    const PdfRasteriser& source_;
    int index_;
    std::function<void()> onFailure_;
    qreal ratio_ = 1.0;
    QImage image_;
    bool failed_ = false;
};

}  // namespace

PdfPagesView::PdfPagesView(QByteArray pdf, QWidget* parent) : QScrollArea(parent), pdf_(std::move(pdf)) {
    setObjectName(u"pdfPagesView"_s);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QWidget;
    setWidget(column);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(kPageGap, kPageGap, kPageGap, kPageGap);
    layout->setSpacing(kPageGap);
    spinner_ = new Spinner(24, 2.0, column);
    spinner_->setColor(colors(this).primary);
    layout->addWidget(spinner_, 1, Qt::AlignCenter);
    // Read after the spinner had a chance to show: a long document takes a moment.
    QTimer::singleShot(0, this, &PdfPagesView::load);
}

// Members are destroyed before the base class deletes child widgets, so without this the pages
// would briefly outlive source_. takeWidget hands the column over, and deleting it deletes the
// pages.
PdfPagesView::~PdfPagesView() {
    // The pages read the source while they live.
    delete takeWidget();
}

int PdfPagesView::pageCount() const {
    return source_ ? source_->pageCount() : 0;
}

void PdfPagesView::load() {
    source_ = std::make_unique<PdfRasteriser>(pdf_);
    // The rasteriser keeps its own bytes, so the view lets go of its own.
    pdf_ = {};
    auto* layout = static_cast<QVBoxLayout*>(widget()->layout());
    delete spinner_;
    spinner_ = nullptr;
    if (!source_->isReady()) {
        state_ = State::failed;
        Q_EMIT failed();
        return;
    }
    for (int index = 0; index < source_->pageCount(); ++index) {
        layout->addWidget(new PdfPageWidget(
            *source_, index, [this] { pageFailed(); }, widget()));
    }
    // Takes the spare height of a short document, keeping its pages at the top.
    layout->addStretch(1);
    state_ = State::shown;
}

void PdfPagesView::pageFailed() {
    // Several pages can fail one after another; only the first is announced.
    if (state_ != State::failed) {
        state_ = State::failed;
        Q_EMIT failed();
    }
}

}  // namespace tavik
