#include "webservice/RestLogText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

std::string RestLogText::MaskEmails(const std::string& text) {
  static const QRegularExpression kEmail(QStringLiteral("([^\\s@:;,<>\"'/]+)@([^\\s@:;,<>\"'/]+)"));
  QString masked = QString::fromStdString(text);
  QString out;
  qsizetype last = 0;
  auto it = kEmail.globalMatch(masked);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    out += masked.mid(last, m.capturedStart() - last);
    out += m.captured(1).left(1) + QStringLiteral("***@") + m.captured(2);
    last = m.capturedEnd();
  }
  out += masked.mid(last);
  return out.toStdString();
}

std::string RestLogText::Summary(const plat::HttpsReply& reply) {
  using Failure = plat::HttpsReply::Failure;
  switch (reply.Error) {
    case Failure::TimedOut: return "timed out";
    case Failure::NotHttps: return "not an https address";
    case Failure::TooLarge: return "reply too large";
    case Failure::NoAnswer: return "no answer";
    case Failure::Cancelled: return "cancelled";
    case Failure::None: break;
  }
  const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(reply.Body));
  if (json.isObject() && json.object().contains(QStringLiteral("error"))) {
    const QJsonValue error = json.object().value(QStringLiteral("error"));
    QString text =
        error.isString()
            ? error.toString()
            : QString::fromUtf8(
                  QJsonDocument(QJsonObject{{"e", error}}).toJson(QJsonDocument::Compact))
                  .mid(5)
                  .chopped(1);
    return MaskEmails(text.left(kMaxErrorText).toStdString());
  }
  std::string status = "status " + std::to_string(reply.Status);
  if (json.isNull() && QByteArray::fromStdString(reply.Body).trimmed().size() > 0) {
    status += ", not JSON";
  }
  return status;
}

std::string RestLogText::AddressWithoutQuery(const std::string& address) {
  const QUrl url(QString::fromStdString(address));
  return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
      .toString()
      .toStdString();
}
