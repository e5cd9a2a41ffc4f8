#include "platform/routing/routing_error.h"

namespace tavik {

QString RoutingError::title() const {
    switch (kind) {
        case Kind::NotFound:
        case Kind::UnknownName:
        case Kind::NoPage:
            return QStringLiteral("Page introuvable");
        case Kind::InvalidLocation:
            return QStringLiteral("Adresse invalide");
        case Kind::TooManyRedirects:
            return QStringLiteral("Trop de redirections");
        case Kind::RedirectFailed:
            return QStringLiteral("Erreur de navigation");
        case Kind::UnexpectedExtra:
            return QStringLiteral("Paramètres de navigation invalides");
        case Kind::PageFailed:
            return QStringLiteral("Impossible d'afficher la page");
    }
    return QStringLiteral("Page introuvable");
}

RoutingException::RoutingException(RoutingError error)
    : std::runtime_error(QString(error.title() + u": " + error.detail).toStdString()),
      error_(std::move(error)) {}

RouteTableError::RouteTableError(const QString& message) : std::invalid_argument(message.toStdString()) {}

}  // namespace tavik
