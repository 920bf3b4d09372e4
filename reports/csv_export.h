// Writing the category summary and the transaction list as CSV files in the
// user's regional format: the list separator between fields, amounts with the
// region's separators, CR LF line ends, UTF-8 text.
#pragma once

#include <QString>
#include <stdexcept>

// A file could not be created or written.
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }

 private:
  QString message_;
};
