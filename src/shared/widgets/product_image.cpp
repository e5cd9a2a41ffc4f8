#include "shared/widgets/product_image.h"

#include "platform/net/http_engine.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/widgets/product_image_placeholder.h"
#include "theme/context_extensions.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>

namespace tavik {
namespace {

// One load per address for the whole application: the till shows the same pictures again and
// again (categories switched, sheets reopened, the catalogue and its pickers), so each is fetched and decoded
// once.
class ProductImageStore : public QObject {
  public:
    static ProductImageStore& instance() {
        static auto* store = new ProductImageStore(QCoreApplication::instance());
        return *store;
    }

    // Calls `done` with the image (null when it could not be loaded) now or once loaded.
    void fetch(const QString& address, QObject* receiver, std::function<void(const QImage&)> done) {
        if (auto found = images_.constFind(address); found != images_.cend()) {
            done(*found);
            return;
        }
        waiting_[address].push_back({QPointer<QObject>(receiver), std::move(done)});
        if (waiting_[address].size() > 1) {
            return;
        }
        if (!network_) {
            network_ = createHttpAccess();
        }
        if (!network_) {
            // No network stack (its module could not be loaded, which is logged): no picture.
            settle(address, QImage());
            return;
        }
        HttpCall call;
        call.url = QUrl(address);
        HttpReply::Handlers handlers;
        handlers.finished = [this, address](HttpReply& reply) {
            QImage image;
            if (reply.error() == HttpReplyError::none) {
                QByteArray bytes = reply.readAll();
                QBuffer buffer(&bytes);
                QImageReader reader(&buffer);
                reader.setScaledSize(QSize(ProductImage::kDecodedSide, ProductImage::kDecodedSide));
                image = reader.read();
            }
            reply.release();
            settle(address, image);
        };
        network_->send(call, std::move(handlers));
    }

  private:
    using QObject::QObject;

    struct Waiter {
        QPointer<QObject> receiver;
        std::function<void(const QImage&)> done;
    };

    void settle(const QString& address, const QImage& image) {
        images_.insert(address, image);
        const auto waiters = waiting_.take(address);
        for (const Waiter& waiter : waiters) {
            if (waiter.receiver) {
                waiter.done(image);
            }
        }
    }

    std::unique_ptr<HttpAccess> network_;
    QHash<QString, QImage> images_;
    QHash<QString, QList<Waiter>> waiting_;
};

}  // namespace

void fetchProductImage(const QString& address, QObject* receiver, std::function<void(const QImage&)> done) {
    ProductImageStore::instance().fetch(address, receiver, std::move(done));
}

ProductImage::ProductImage(int radius, QWidget* parent) : QWidget(parent), radius_(radius) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    placeholder_ = new ProductImagePlaceholder(this);
    placeholder_->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeholder_->setMinimumSize(0, 0);
}

void ProductImage::setLoading(bool loading) {
    loading_ = loading;
    if (!showsProgress_) {
        return;
    }
    if (loading && !spinner_) {
        spinner_ = new Spinner(20, 2.0, this);
        spinner_->setColor(colors(this).textSecondary);
    }
    if (spinner_) {
        spinner_->setVisible(loading);
        spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
    }
    placeholder_->setVisible(!loading && image_.isNull() && !showsBrokenImage());
}

void ProductImage::showFailure() {
    failed_ = true;
    setLoading(false);
    placeholder_->setVisible(onFailure_ == OnFailure::placeholder);
    update();
}

void ProductImage::setAddress(const std::optional<QString>& address) {
    if (address == address_ && (address_ || placeholder_->isVisible())) {
        return;
    }
    address_ = address;
    image_ = {};
    failed_ = false;
    placeholder_->show();
    setLoading(false);
    if (address) {
        setLoading(true);
        ProductImageStore::instance().fetch(*address, this, [this, wanted = *address](const QImage& image) {
            if (address_ != wanted) {
                return;
            }
            if (image.isNull()) {
                showFailure();
            } else {
                showImage(image);
            }
        });
    }
    update();
}

void ProductImage::showImage(const QImage& image) {
    image_ = image;
    setLoading(false);
    placeholder_->hide();
    update();
}

bool ProductImage::showsPlaceholder() const {
    return image_.isNull();
}

void ProductImage::resizeEvent(QResizeEvent*) {
    placeholder_->setGeometry(rect());
    if (spinner_) {
        spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
    }
}

void ProductImage::paintEvent(QPaintEvent*) {
    if (image_.isNull()) {
        if ((loading_ && showsProgress_) || showsBrokenImage()) {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            const AppColors& palette = colors(this);
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette.surface);
            painter.drawRoundedRect(QRectF(rect()), radius_, radius_);
            if (showsBrokenImage()) {
                const qreal side = std::min<qreal>(24, std::min(width(), height()) * 0.6);
                paintKitIcon(painter, KitIcon::brokenImage,
                             QRectF((width() - side) / 2, (height() - side) / 2, side, side),
                             palette.textSecondary);
            }
        }
        return;
    }
    QPainter painter(this);
    paintCover(painter, QRectF(rect()), image_, radius_, roundTopOnly_);
}

void ProductImage::paintCover(QPainter& painter, const QRectF& box, const QImage& image, int radius,
                              bool topOnly) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    if (topOnly) {
        clip.addRoundedRect(box.adjusted(0, 0, 0, radius), radius, radius);
        clip = clip.intersected([&] {
            QPainterPath whole;
            whole.addRect(box);
            return whole;
        }());
    } else {
        clip.addRoundedRect(box, radius, radius);
    }
    painter.setClipPath(clip);
    // Cover: the picture scaled to fill the box, its centre kept.
    const QSizeF scaled = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.x() + (box.width() - scaled.width()) / 2,
                        box.y() + (box.height() - scaled.height()) / 2, scaled.width(), scaled.height());
    painter.drawImage(target, image);
    painter.restore();
}

}  // namespace tavik
