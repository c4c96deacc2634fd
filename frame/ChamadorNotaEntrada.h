#pragma once
// What the payable-title windows read of an incoming-invoice detail window
// that adds titles through them (the current family and the earlier one).
// The detail window registers itself here and the payables windows look it
// up, so the incoming and payables folders never link each other.
#include <QPointer>
#include <QString>

namespace zelta::db {
class DataSet;
}

namespace zelta {

class ChamadorNotaEntrada {
public:
    virtual ~ChamadorNotaEntrada() = default;
    // "Adiciona", "AdicionaImpostoRetido" or anything else.
    virtual QString flag() const = 0;
    // Empty: the title's due dates are left for the user to type.
    virtual QString InsereDataVencimentoTitulo() const = 0;
    // The invoice being edited: SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA,
    // CODIGO_FORNECEDOR, CODIGO_CLIENTE, VALOR_TOTAL, NOTA_ENTRADA,
    // SEQUENCIAL_CATEGORIA_ENTRADA and ESPECIE.
    virtual db::DataSet& RegistroNota() = 0;
};

enum class FamiliaNotaEntrada { Atual, Anterior };

// Registers the incoming-invoice detail window of a family while `janela`
// lives; a destroyed window no longer counts. nullptr unregisters.
void RegistraNotaEntradaDetalhe(FamiliaNotaEntrada familia, QObject* janela, ChamadorNotaEntrada* chamador);
// The live incoming-invoice detail window (the current family first), or nullptr.
ChamadorNotaEntrada* NotaEntradaDetalheAtiva();

} // namespace zelta
