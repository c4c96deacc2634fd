#pragma once
// An incoming note that pays an instalment of an expense contract: the
// contracts with something still pending, their open titles, and the checks
// both incoming-invoice families run on the contract, instalment and due date.
#include "platform/core/Decimal.h"

#include "platform/db/DataSource.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ToolBar.h"

#include <QDate>
#include <QGridLayout>
#include <QString>
#include <QVariant>

namespace zelta::detalhe_entrada {

// The search over the contracts of :CODIGO_FORNECEDOR with a pending value,
// titles linked to :SEQUENCIAL_NOTA_ENTRADA still counting as open.
QString SqlPesquisaContratos();
// The search over the open titles of :ID_CONTRATO, latest due date first.
QString SqlPesquisaParcelas();

// The supplier of a contract, Null when the contract does not exist.
QVariant FornecedorContrato(const QVariant& contrato, const QString& base);

// The refusal of a contract that exists under another supplier than the
// note's, empty when the contract may be paid by the note.
QString RecusaContratoOutroFornecedor(const QVariant& contrato, const QVariant& fornecedor, const QString& base);

// The description of a contract with something pending, or Null. A contract
// of another supplier than `fornecedor` is not found.
QVariant DescricaoContrato(const QVariant& contrato, const QVariant& fornecedor, const QVariant& nota,
                           const QString& base);

struct ParcelaContrato {
    bool achada = false;
    QVariant sequencial, numero, vencimento;
    core::Decimal valor;
};

// The open title of the contract the note pays: by its id when `sequencial`
// is given, else by number; the earliest due date when the number repeats.
ParcelaContrato ParcelaAberta(const QVariant& contrato, const QVariant& sequencial, const QString& numero,
                              const QVariant& nota, const QString& base);

// The title number of a payable title, Null when the title is gone.
QVariant NumeroTitulo(const QVariant& sequencial, const QString& base);

// The instalment falls due before the entry date (an empty due date counts
// as the earliest date).
bool VencimentoAntesDaEntrada(const QVariant& vencimento, const QDate& entrada);

// The contract group's controls, laid out in `grade` inside `grupo` and bound
// to the note's contract columns.
struct ControlesContrato {
    ui::DBEdit* contrato = nullptr;
    ui::SpeedButton* btnContrato = nullptr;
    ui::DBText* descricao = nullptr;
    ui::DBEdit* parcela = nullptr;
    ui::SpeedButton* btnParcela = nullptr;
    ui::DBText* valor = nullptr;
    ui::DBDateEdit* vencimento = nullptr;
};
ControlesContrato MontaControlesContrato(QWidget* grupo, QGridLayout* grade, db::DataSource* fonte);

inline const char* const kMensagemVencimentoContrato =
    "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do contrato!";

} // namespace zelta::detalhe_entrada
