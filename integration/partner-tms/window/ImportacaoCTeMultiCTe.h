#pragma once
// What the partner window hands the incoming-invoice import to turn a
// partner's CT-e into an incoming invoice without showing a window. The
// incoming folder implements it and registers it at library start-up, so
// this folder never names the incoming windows.
#include <QDate>
#include <QString>
#include <QVariant>

class QWidget;

namespace zelta {

struct CTeParaImportar {
    double codigoEmpresa = 0;
    QString ufEmpresa;
    QString chaveAcesso;
    // The stored cteProc document and its layout version ("2.00", "3.00", "4.00").
    QString xml;
    QString versao;
    QDate emissao;
    QDate entrada;
    double categoria = 0;
    // The financial distribution of the invoice: the account's number and the cost object (0 for none).
    double conta = 0;
    double objetoCusto = 0;
    QString descricaoConta, descricaoObjetoCusto;
};

struct ImportadorCTeMultiCTe {
    // The automatic entry-tax rules are active, and the day they start from (null when not set).
    bool (*impostoAutomaticoAtivo)() = nullptr;
    QVariant (*inicioImpostoAutomatico)() = nullptr;
    // Reads, checks and saves the CT-e as an incoming invoice of the company;
    // every refusal raises with its text. The forms it makes belong to `dono`.
    void (*importa)(QWidget* dono, const CTeParaImportar& cte) = nullptr;
    // Checks the stored cteProc as the authority would (its layout's schema,
    // its issuer's signature), before anything is registered; raises with the reason.
    void (*confere)(const QString& xml) = nullptr;
};

// Installed by the library's start-up; nullptr uninstalls.
void RegistraImportadorCTeMultiCTe(const ImportadorCTeMultiCTe* importador);
const ImportadorCTeMultiCTe* ImportadorCTeMultiCTeRegistrado();

} // namespace zelta
