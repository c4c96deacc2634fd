#pragma once
#include "frame/C_Form5.h"

#include "platform/db/DataSet.h"

#include <QHash>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class QWidget;

namespace zelta::db {
class Query;
}
namespace zelta::ui {
class SpeedButton;
class DataGrid;
}
namespace zelta::db {
class DataSource;
}

// The dialog the manager window shows before it cancels documents
// ("Cancelamento"): it always asks for the justification and, for load
// invoices whose orders were shipped by label scanning, why the sale is
// cancelled and where the shipped goods go (a closed physical reception of
// the returned goods, or a destination order they move to). It hands its
// result to the window through dadosCancelamento; it writes nothing itself.
namespace zelta {

class TF_eDoc;

class TF_eDocCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    // `selecao` is the window's selection of notes (key 1); it is read, never written.
    TF_eDocCancelamento(TF_eDoc& janela, db::Query& selecao);
    ~TF_eDocCancelamento() override;

    QPlainTextEdit* MemoJustificativaCancelamento = nullptr;
    QGroupBox* pnlMotivoCancelamento = nullptr;
    QRadioButton* rdbDesistenciaVenda = nullptr;
    QRadioButton* rdbNovoFaturamento = nullptr;
    QGroupBox* pnlRecepcaoFisica = nullptr;
    QLineEdit* edtRecepcaoFisica = nullptr;
    QGroupBox* pnlPedidoDestino = nullptr;
    QLineEdit* edtPedidoDestino = nullptr;
    QToolButton* btnTranferenciaExpedicao = nullptr;
    // Searches of the two boxes (F3 in a box runs its button when enabled).
    QToolButton* spBtnPesquisaRecepFisica = nullptr;
    QToolButton* spBtnPesquisaPedidoDestino = nullptr;
    QWidget* pnlRealizouTransferencia = nullptr;
    QCheckBox* ckbRealizaTransferencia = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    // Several scanner-shipped notes: each row of the selection takes its own
    // reception or destination order and transfer.
    QWidget* pnlDocumentosItensLeitor = nullptr;
    QGroupBox* grpBoxVariasNotasSelecionadas = nullptr;
    ui::DataGrid* grdDocumentosLeitor = nullptr;
    QToolButton* btnTransferenciaDocumento = nullptr;
    // The search of the current row's reception or destination (F3 in the grid).
    QToolButton* btnPesquisaDocumento = nullptr;
    bool vVariosDocumentosComLeitor = false;

    // What the dialog found when it showed.
    int vQtdNfeSelecComLeitor = 0;
    bool vExistePedidoItensLeitor = false;
    bool vExigeRecepcaoFisicaDesistencia = false;
    bool vRecepcaoAutomatica = false;
    bool vNotaFaturamento = false;
    bool vConfirma = false;

    // Checks run when a box is left; false after a refusal (already shown).
    bool ValidarRecepcaoFisica();
    bool validaJustificativa(const QString& texto);
    // The destination order: an approved order of the note's company with a
    // load, other than the note's own order. A refused one puts the previous
    // destination back in the box.
    bool ValidaPedidoDestino();
    bool ValidaPedido(int oldPedido, int destino, int origem);
    void edtPedidoDestinoExit();
    int oldPedido = 0;
    // The global searches: a chosen reception or order goes into its box,
    // whose leave handler then runs, or into the grid's current row.
    void spBtnPesquisaRecepFisicaClick();
    void spBtnPesquisaPedidoDestinoClick();
    void pesquisaDocumento();
    // Enter in the reason's column of the grid: a replaced destination gives
    // its boxes back first (or comes back itself), then the row is checked
    // and kept. False after a refusal (already shown).
    bool validaLinhaDocumento();

    void SpeedButton3Click(QObject* sender);
    void B_SairClick(QObject* sender) override;
    void FormShow(QObject* sender) override;
    // Closing (not after OK) moves transferred boxes back first; the dialog stays while they cannot move.
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    // Moves the note's shipped boxes to the destination order (the shipping transfer window).
    void btnTranferenciaExpedicaoClick();
    // Moves the boxes of the destination in the box back to the note's order;
    // false when they could not (the refusal is already shown).
    bool desfazerTransferencia();

private:
    void montaTela();
    void configurarPaineis();
    void ajustarPorMotivo();
    void ajustarTransferencia();
    void entrega(bool confirmado);
    int numeroDaCaixa(const QLineEdit* caixa) const;
    int pedidoOrigem() const;
    int caixasDoPedido(int pedido) const;
    bool desfazerPedido(int destino);
    bool desfazendoMotivo_ = false;
    // The documents grid: its rows, and the transfer of the current row's boxes.
    bool temColunasDocumentos() const;
    void prepararDocumentosLeitor();
    void transferirDocumento();
    bool validaDocumentos();
    bool recepcaoEncerrada(int recepcao, const QString& documento);
    QVariant pesquisaRecepcao();
    QVariant pesquisaPedidoDestino();
    void teclaGrade(int& key);
    void linhaMudou();
    QString documentoAtual() const;
    QVariant sequencialNota() const;
    // Rows walked by the dialog itself are no clerk's row change.
    bool percorrendo_ = false;
    db::DataSet::Event afterScrollAnterior_;
    // The destination each listed note's boxes went to (by note id).
    QHash<double, int> destinosTransferidos_;
    void removeFiltro();
    std::unique_ptr<db::DataSource> DS_Documentos;
    bool cacheAnterior_ = false;

    TF_eDoc& janela_;
    db::Query& selecao_;
};

// The pre-cancellation dialog of an outgoing invoice, by the name the local
// manager knows it: the same dialog serves both managers.
using TF_eDocNFeCancelamento = TF_eDocCancelamento;

// Cancels one authorised NF-e at the manager service with the dialog's
// justification: the note goes to processing, the database's cancellation
// runs in a transaction kept open until the manager's answer, and a note the
// manager reports cancelled is recorded so. A refusal rolls the bookkeeping
// back and, when the manager still reports the note authorised, puts it back
// in "A"; errors are shown and raised again.
void cancelarNotaFiscal(TF_eDoc& janela, const QString& justificativa, double idNota);

} // namespace zelta
