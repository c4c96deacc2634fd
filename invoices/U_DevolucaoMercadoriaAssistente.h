#pragma once
#include "platform/ui/Form.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace zelta::db {
class MemDataset;
class Query;
} // namespace zelta::db
namespace zelta::ui {
class SpeedButton;
}

namespace zelta {

class PedidoDevolucao;
struct TF_DevolucaoMercadoria;

// "Assistente - Devolução Mercadoria": the step-by-step assistant that turns
// the goods return chosen in the goods-return form (F_DevolucaoMercadoria)
// into its commercial and financial consequences: the return record and the
// returned quantities on the order, then, by the kind of return, collection
// instructions, settlement, a re-billing order with its boxes, a payable or a
// receivable title. Twelve pages, one notebook; the kind of return decides
// the way through them. It also owns the order header (Q_Pedido) that the
// return order entry edits.
class TF_DevolucaoMercadoriaAssistente : public ui::Form {
    Q_OBJECT
public:
    explicit TF_DevolucaoMercadoriaAssistente(QWidget* owner = nullptr);
    ~TF_DevolucaoMercadoriaAssistente() override;

    // The type letter a kind of return (0..8) takes; "Q" with the weight break.
    static QString TipoDevolucaoDoTipo(int tipo, bool quebraPeso);
    // Gives a goods-return form's list of returned items the fields the
    // assistant reads of each item (it is left closed).
    static void DefineItensDevolvidos(db::MemDataset& itens);

    // The order header (Q_Pedido) and the id of a new re-billing order.
    PedidoDevolucao& Pedido() { return *pedido_; }
    db::Query& Q_Pedido();
    double pedido() const;

    double sequencial_pedido_abatimento = 0;
    bool atualiza_item = false;
    double gerou_titulo = 0;
    QString tipo_devolucao;

    // One notebook page: its sheet and its button row (nullptr where a page has no such button).
    struct Pagina {
        QWidget* folha = nullptr;
        QPushButton* voltar = nullptr;
        QPushButton* avancar = nullptr;
        QPushButton* cancelar = nullptr;
    };
    QStackedWidget* Notebook1 = nullptr;
    std::array<Pagina, 12> paginas;
    int PaginaAtual() const;

    QPushButton *B_AtualizaPedido = nullptr, *B_Instrucao1 = nullptr, *B_InstrucaoIntegral = nullptr,
                *B_BaixaTitulo = nullptr, *B_GerarPedido = nullptr, *B_Instrucao5 = nullptr,
                *B_TituloReceber = nullptr, *B_ExportacaoProdutos = nullptr, *B_ExportacaoManual = nullptr,
                *B_Instrucao9 = nullptr, *B_TituloPagar = nullptr;
    QLineEdit *E_Motivo = nullptr, *E_PedidoAbatimento = nullptr;
    ui::SpeedButton *B_PesquisaMotivo = nullptr, *B_CadastroMotivo = nullptr, *B_PesquisaPedido = nullptr;
    QLabel* L_Motivo = nullptr;
    QRadioButton *RB_Instrucao = nullptr, *RB_TituloPagar = nullptr;

    // Show: the first page by kind, the flags reset, the form told the assistant shows.
    void FormShow();

    // Reason page: the search (also F3), the field's exit, the reasons list.
    void B_PesquisaMotivoClick();
    void E_MotivoExit();
    void B_CadastroMotivoClick();
    // Rebate order page: the search (also F3) and the check of the typed order.
    void B_PesquisaPedidoClick();
    void E_PedidoAbatimentoExit();

    // "&Atualiza Pedido Devolvido": the return record and each returned item,
    // as one unit of work; a failure undoes all of it and is shown.
    void B_AtualizaPedidoClick();
    // "&Instrução" with the kind's preset (pages 1, 5 and 9).
    void B_InstrucaoClick();
    // "&Instrução" of the integral return (page 2).
    void B_InstrucaoIntegralClick();
    void B_BaixaTituloClick();
    void B_GerarPedidoClick();
    void B_ExportacaoProdutosClick();
    void B_ExportacaoManualClick();
    void B_TituloReceberClick();
    // The payable title of the returned value; true when one was saved.
    bool LancaTituloPagar();
    void B_TituloPagarClick();

    void Avancar(int pagina);
    void Voltar(int pagina);
    void Cancelar(int pagina);

private:
    TF_DevolucaoMercadoria& devolucao() const;
    int tipo() const;
    bool integral() const;
    void MontaTela();
    void MostraPagina(int pagina);
    void Habilita(int pagina, bool voltar, bool avancar);
    void Conclui();
    // The first invoice and the first distribution order of a grouped return (null when none).
    QVariant PrimeiroAgrupado(const char* coluna) const;
    QString SqlPedidosAbatimento() const;
    // Cancel's undo, in one transaction, of what the assistant stored: the
    // receivable titles typed, the settlements made, the boxes exported, the
    // returned order's items as they were, the instructions, the re-billing
    // orders with their load, the return record. Refused with nothing changed
    // when a typed title was received meanwhile or an exported box moved on.
    // False (and said) when it failed or was refused.
    QString CaixasQueOCancelamentoNaoDevolve() const;
    bool DesfazDevolucao();
    std::unique_ptr<PedidoDevolucao> pedido_;
    // The returned order's items the update changed: id, the returned
    // quantity it added, and discount, reason, letter and return id before it.
    struct ItemAtualizado {
        QVariant item, acrescimo, quantidadeAntes, descontoAntes, motivoAntes, tipoAntes, devolucaoAntes;
    };
    QList<ItemAtualizado> itensAtualizados_;
    // The settlements the settlement window wrote under this wizard's runs:
    // kind (as the settled-titles tab names it) and key.
    QList<QPair<int, qint64>> baixas_;
    // The boxes the export moved from the returned order to the re-billing
    // order (the box, its item before and after), and the label-control rows it wrote.
    struct CaixaExportada {
        qint64 id = 0;
        QVariant itemAntes, itemDepois;
        QString numero;
    };
    QList<CaixaExportada> caixasExportadas_;
    QList<qint64> etiquetas_;
    // The returned order's reception-consistency rows the export deleted,
    // whole, for a cancel to put back.
    struct LinhaConsistencia {
        QVariant id, pedido, caixa, empresaOrigem, itemRecepcao;
    };
    QList<LinhaConsistencia> consistencias_;
    // The re-billing order's consistency rows the export recorded for the boxes it brought.
    QList<LinhaConsistencia> consistenciasCriadas_;
};

} // namespace zelta
