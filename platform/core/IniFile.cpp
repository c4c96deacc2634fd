#include "platform/core/IniFile.h"

#include "platform/core/Exception.h"

#include <QFile>
#include <QSaveFile>

namespace zelta::core {

IniFile::IniFile(const QString& fileName, Mode mode) : fileName_(fileName), mode_(mode) {
    if (fileName_.trimmed().isEmpty())
        throw Exception(QStringLiteral("Ini file name is empty"));
    reload();
}

void IniFile::setEncoding(Encoding encoding, bool withMark) {
    encoding_ = encoding;
    byteOrderMark_ = withMark && !byteOrderMark(encoding).isEmpty();
}

void IniFile::reload() {
    encoding_ = Encoding::Windows1252;
    byteOrderMark_ = false;
    QFile file(fileName_);
    if (!file.exists()) {
        load(QString());
        return;
    }
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Unable to read %1: %2").arg(fileName_, file.errorString()));
    const DecodedText decoded = decodeDetecting(file.readAll());
    encoding_ = decoded.encoding;
    byteOrderMark_ = decoded.hasByteOrderMark;
    load(decoded.text);
}

void IniFile::updateFile() {
    const QString content = text();
    if (!canEncode(content, encoding_)) {
        encoding_ = Encoding::Utf8;
        byteOrderMark_ = true;
    }
    QByteArray bytes = byteOrderMark_ ? byteOrderMark(encoding_) : QByteArray();
    bytes += encode(content, encoding_);

    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Unable to write to %1: %2").arg(fileName_, file.errorString()));
    setModified(false);
}

void IniFile::contentChanged() {
    if (mode_ == Mode::WriteThrough)
        updateFile();
}

} // namespace zelta::core
