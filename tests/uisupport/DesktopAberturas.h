#pragma once
#include "platform/print/PrintServices.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>

namespace zelta::test {

// The desktop as the tests see it: records the files it was asked to open,
// with their contents at that moment; prints and previews nothing. Installed
// for the life of the object.
class DesktopAberturas : public print::PrintServices {
public:
    DesktopAberturas() : anterior_(print::setPrintServices(this)) {}
    ~DesktopAberturas() override { print::setPrintServices(anterior_); }
    DesktopAberturas(const DesktopAberturas&) = delete;
    DesktopAberturas& operator=(const DesktopAberturas&) = delete;

    QStringList abertos;
    QList<QByteArray> conteudos;

    bool runSetupDialog(print::JobSettings&) override { return true; }
    bool runPrintDialog(print::PrinterRequest&) override { return true; }
    void showPreview(const print::Document&, const print::PreviewOptions&, const std::function<void()>&) override {}
    QString destinationForPort(const QString&, bool) override { return QStringLiteral("file:/dev/null"); }
    void sendRaw(const QString&, const QByteArray&, const QString&, int) override {}
    void printDocument(const print::Document&, const print::PrinterRequest&) override {}
    void openFile(const QString& path) override {
        abertos << path;
        QFile f(path);
        conteudos << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    void printFile(const QString&, const QString&) override {}

private:
    print::PrintServices* anterior_;
};

} // namespace zelta::test
