#pragma once
// A billed note as the authority receives it: its TX2 from the manager's
// record, turned into XML and signed by the local component, checked against
// the published nfe_v4.00.xsd.
#include <QByteArray>
#include <QString>
#include <memory>

namespace zelta::test {

// Validates one NF-e document against the published schema; answers the errors (empty when valid).
QString validaNFe(const QByteArray& xml);

// Turns billed notes into the signed NFe element the authority receives, with
// a test certificate of its own.
class ConversorNFe {
public:
    ConversorNFe();
    ~ConversorNFe();
    ConversorNFe(const ConversorNFe&) = delete;
    ConversorNFe& operator=(const ConversorNFe&) = delete;

    // The NFe element of the note `idNota` of `empresa`, with its namespace; empty with `erro` set when it fails.
    QString nfe(int idNota, int empresa, QString* erro = nullptr);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

} // namespace zelta::test
