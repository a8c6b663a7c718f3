#pragma once
// Errors carry the program's own message text, as the user is to read it.
#include <QString>
#include <stdexcept>

namespace engine {

class ELumenveraError : public std::runtime_error {
public:
    explicit ELumenveraError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& Message() const noexcept { return m_message; }

private:
    QString m_message;
};

// The text of any error, as the user is to read it: the program's own message, or the
// description a standard exception carries.
QString ErrorMessage(const std::exception& error);

// A text that should have been a number: "'%s' is not a valid integer value".
class EConvertError : public ELumenveraError {
public:
    using ELumenveraError::ELumenveraError;
};

// The one place that words the conversion error. The value comes from a file and may
// be anything: it is shown through PrintableValue.
EConvertError InvalidIntegerError(const QString& value);
// A value from a file as one line of a message: a character that cannot be shown
// (control characters, line breaks, lone surrogates) is written as \xNN (\xNNNN
// above 0xFF), and after 60 characters "..." stands for the rest.
QString PrintableValue(const QString& value);
// Decimal integer conversion as the program's data files need it (optional sign,
// digits, surrounding blanks allowed; the whole text must be a 32-bit number).
// Throws InvalidIntegerError(value) otherwise.
int StrToInt(const QString& value);
// The same without throwing: false when value is not such a number.
bool TryStrToInt(const QString& value, int& out);

}  // namespace engine
