#include "features/staff/pos/widgets/pos_product_image.h"

#include "shared/widgets/product_image_placeholder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <functional>

namespace tavik::pos {
namespace {

// One load per address for the whole application: the till shows the same pictures again and
// again (categories switched, sheets reopened), so each is fetched and decoded once.
class PosImageStore : public QObject {
  public:
    static PosImageStore& instance() {
        static auto* store = new PosImageStore(QCoreApplication::instance());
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
            network_ = new QNetworkAccessManager(this);
        }
        QNetworkReply* reply = network_->get(QNetworkRequest(QUrl(address)));
        connect(reply, &QNetworkReply::finished, this, [this, reply, address] {
            reply->deleteLater();
            QImage image;
            if (reply->error() == QNetworkReply::NoError) {
                QByteArray bytes = reply->readAll();
                QBuffer buffer(&bytes);
                QImageReader reader(&buffer);
                reader.setScaledSize(QSize(PosProductImage::kDecodedSide, PosProductImage::kDecodedSide));
                image = reader.read();
            }
            images_.insert(address, image);
            const auto waiters = waiting_.take(address);
            for (const Waiter& waiter : waiters) {
                if (waiter.receiver) {
                    waiter.done(image);
                }
            }
        });
    }

  private:
    using QObject::QObject;

    struct Waiter {
        QPointer<QObject> receiver;
        std::function<void(const QImage&)> done;
    };

    QNetworkAccessManager* network_ = nullptr;
    QHash<QString, QImage> images_;
    QHash<QString, QList<Waiter>> waiting_;
};

}  // namespace

void fetchPosProductImage(const QString& address, QObject* receiver,
                          std::function<void(const QImage&)> done) {
    PosImageStore::instance().fetch(address, receiver, std::move(done));
}

PosProductImage::PosProductImage(int radius, QWidget* parent) : QWidget(parent), radius_(radius) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    placeholder_ = new ProductImagePlaceholder(this);
    placeholder_->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeholder_->setMinimumSize(0, 0);
}

void PosProductImage::setAddress(const std::optional<QString>& address) {
    if (address == address_ && (address_ || placeholder_->isVisible())) {
        return;
    }
    address_ = address;
    image_ = {};
    placeholder_->show();
    if (address) {
        PosImageStore::instance().fetch(*address, this, [this, wanted = *address](const QImage& image) {
            if (address_ == wanted && !image.isNull()) {
                showImage(image);
            }
        });
    }
    update();
}

void PosProductImage::showImage(const QImage& image) {
    image_ = image;
    placeholder_->hide();
    update();
}

bool PosProductImage::showsPlaceholder() const {
    return image_.isNull();
}

void PosProductImage::resizeEvent(QResizeEvent*) {
    placeholder_->setGeometry(rect());
}

void PosProductImage::paintEvent(QPaintEvent*) {
    if (image_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    const QRectF box = QRectF(rect());
    if (roundTopOnly_) {
        clip.addRoundedRect(box.adjusted(0, 0, 0, radius_), radius_, radius_);
        clip = clip.intersected([&] {
            QPainterPath whole;
            whole.addRect(box);
            return whole;
        }());
    } else {
        clip.addRoundedRect(box, radius_, radius_);
    }
    painter.setClipPath(clip);
    // Cover: the picture scaled to fill the widget, its centre kept.
    const QSizeF scaled = QSizeF(image_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2,
                        scaled.width(), scaled.height());
    painter.drawImage(target, image_);
}

}  // namespace tavik::pos
