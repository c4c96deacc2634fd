#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

class QLabel;

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

// "Boletim de Ocorrência": the return-occurrence bulletin a re-billing order
// is made for, as the order window needs it: the bulletin row (MainTable is
// Q_Boletim), the vehicle that carries the re-billed goods (Q_Veiculo), the
// order being re-billed (Pedido, set by the caller) and the re-billing panel,
// shown while the bulletin asks for re-billing. It shows the bulletin and its
// returned items; it changes nothing itself.
class TF_BoletimOcorrenciaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_BoletimOcorrenciaDetalhe(QWidget* owner = nullptr);

    db::Query Q_Boletim;
    db::DataSource DS_Boletim;
    db::Query Q_Veiculo;
    db::Query Q_Itens;
    db::DataSource DS_Itens;
    ui::DataGrid* gridItens = nullptr;
    // The re-billing indicator.
    QWidget* pnlRefaturamento = nullptr;
    // The order row being re-billed (CODIGO_EMPRESA, DATA_EMISSAO, SEQUENCIAL_REGIAO_VENDA).
    db::Query* Pedido = nullptr;

    // Opens the bulletin, its vehicle and items; false when there is no such bulletin.
    bool AbreBoletim(double idBoletimOcorrenciaDev);
    double IdBoletim() const;
};

// The load of the bulletin that can still take orders (one of its re-billing
// orders not billed and without a cancelled invoice), or 0.
double RomaneioAbertoBoletim(double IdBoletimOcorrenciaDev);

// Puts the re-billing order on the bulletin's open load, creating the load
// from the order and the bulletin's vehicle when there is none, links the
// order to the bulletin and closes the order on the load, all in one
// transaction: a failure leaves none of it and throws the step's message.
void GeraRomaneioPedidoRefaturado(TF_BoletimOcorrenciaDetalhe& Boletim, double IdBoletimOcorrenciaDev,
                                  double SequencialPedido);

// Records the order and load against the bulletin: one row however often it
// is called. Joins the caller's transaction, else commits its own.
void RelacionaPedidoBoletim(double IdBoletimOcorrenciaDev, double SequencialPedido, double SequencialRomaneio);

// Takes a re-billing order apart in one transaction: its bulletin link, its
// items and the order (and the bulletin's pending flag when the window shows
// no re-billing panel); then refreshes the bulletin row.
void DesfazPedidoRefaturado(TF_BoletimOcorrenciaDetalhe& Boletim, double SequencialPedido);

// Copies the bulletin's re-billing state into the window's bulletin row while it is edited.
void AtualizaSituacaoRefaturamento(TF_BoletimOcorrenciaDetalhe& Boletim);

// What of a product the bulletin still has to bill again (the server's
// QUANTIDADEREFATURAMENTO): quantity, weight and gross weight.
struct QuantidadeRefaturar {
    core::Decimal quantidade, peso, pesoBruto;
};
QuantidadeRefaturar spQuantidadeRefaturar(double IdBoletimOcorrencia, double SequencialProduto,
                                          double SequencialPedidoRefatura, double ClienteDestino);

// Opens the order browser re-billing bulletin `IdBoletimOcorrenciaDev`
// (origin "BO"), with the bulletin's window beside it, until the clerk closes
// it; false when there is no such bulletin.
bool RefaturaBoletim(double IdBoletimOcorrenciaDev);

// A plate as a load stores it: seven characters (after trimming) get a blank
// after the third ("ABC1234" → "ABC 1234"); null stays null; others unchanged.
QVariant PlacaRomaneio(const QVariant& placa);

} // namespace zelta
