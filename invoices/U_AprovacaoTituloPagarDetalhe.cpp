// The details of a goods return behind a receivable title.
#include "invoices/U_AprovacaoTituloPagarDetalhe.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "invoices/PedidoDevolucao.h"
#include "invoices/U_DevolucaoDigitacaoPedido.h"
#include "invoices/U_DevolucaoMercadoriaAssistente.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <optional>

namespace zelta {

namespace {

// The title, its order, the order's agent and invoices.
const char* const kDetalhes = R"(SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, R.SEQUENCIAL_PEDIDO,
       TO_CHAR(REP.CODIGO_REPRESENTANTE, 'FM00000000') || ' - ' || REP.RAZAO_SOCIAL REPRESENTANTE,
       SUBSTR(ZELTA_VEN.NOTAS_PEDIDO(R.SEQUENCIAL_PEDIDO), 1, 100) NOTA_SAIDA
  FROM ZELTA_FIN.TITULO_RECEBER T,
       (SELECT DISTINCT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER
         WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber AND SEQUENCIAL_PEDIDO IS NOT NULL) R,
       ZELTA_VEN.PEDIDO P, ZELTA_FIN.REPRESENTANTE REP
 WHERE R.SEQUENCIAL_TITULO_RECEBER (+) = T.SEQUENCIAL_TITULO_RECEBER
   AND P.SEQUENCIAL_PEDIDO (+) = R.SEQUENCIAL_PEDIDO
   AND REP.CODIGO_REPRESENTANTE (+) = P.CODIGO_REPRESENTANTE
   AND T.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber)";

// The title's instructions with what the bank was sent and answered.
const char* const kInstrucao = R"(SELECT I.DATA, IC.CODIGO_INSTRUCAO_COBRANCA, I.USUARIO, I.COMPLEMENTO,
       I.ID_INSTRUCAO_TITULO SEQUENCIAL_INSTRUCAO_RECEBER, I.SEQUENCIAL_TITULO_RECEBER, I.USUARIO_CRIACAO USERNAME,
       IC.DESCRICAO, RE.NUMERO_REMESSA, RE.DATA DATA_REMESSA, RT.DATA DATA_RETORNO, RT.SEQUENCIAL_RETORNO,
       I.OBSERVACAO, SUBSTR(I.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR,
       DECODE(IC.TIPO_COMPLEMENTO, 'N', DECODE(IC.CAMPO_MODIFICACAO, 'A', 1, 'V', 1, 0), 0) COMPLEMENTO_VALOR
  FROM ZELTA_FIN.INSTRUCAO_TITULO I, ZELTA_FIN.INSTRUCAO_COBRANCA IC, ZELTA_FIN.REMESSA RE, ZELTA_FIN.RETORNO RT
 WHERE IC.ID_INSTRUCAO_COBRANCA (+) = I.ID_INSTRUCAO_COBRANCA
   AND RE.SEQUENCIAL_REMESSA (+) = I.SEQUENCIAL_REMESSA
   AND RT.SEQUENCIAL_RETORNO (+) = I.SEQUENCIAL_RETORNO
   AND I.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER
 ORDER BY I.DATA, I.ID_INSTRUCAO_TITULO)";

// The order's returned items (those with a discount) and the commission taken back.
const char* const kComissao = R"(SELECT PR.DESCRICAO "Produto", I.QUANTIDADE_DEVOLVIDA "Qtd Devolvida", I.DESCONTO "Desconto",
       (SELECT SUM(I2.DESCONTO) FROM ZELTA_VEN.ITEM_PEDIDO I2 WHERE I2.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO) DESCONTO_TOTAL,
       M.DESCRICAO "Motivo",
       NVL((SELECT SUM(CC.VALOR) FROM ZELTA_FIN.CONTA_CORRENTE_AGENTE CC, ZELTA_FIN.ESPECIE_COMISSAO EC
             WHERE CC.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
               AND EC.SEQUENCIAL_ESPECIE_COMISSAO (+) = CC.SEQUENCIAL_ESPECIE_COMISSAO
               AND NVL(EC.OPERACAO, 'D') = 'D'), 0) "Desc. Comissão",
       DECODE(I.TIPO_DEVOLUCAO, 'D', 'Devolução', 'B', 'Bonificação', 'Q', 'Quebra de Peso', 'R', 'Refaturamento')
         TIPO_DEVOLUCAO
  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR, ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA M
 WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND M.CODIGO_MOTIVO_DEVOLUCAO_VENDA (+) = I.CODIGO_MOTIVO_DEVOLUCAO_VENDA
   AND NVL(I.DESCONTO, 0) <> 0
   AND I.SEQUENCIAL_PEDIDO = :sequencial_pedido
 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO)";

// The agent's account of the order: each entry, and the sums of credits and reversals.
const char* const kContaCorrente = R"(SELECT CC.*, DECODE(CC.TIPO_LIBERACAO, 'D', 'D', 'C') TIPO,
       (SELECT SUM(C2.VALOR_BASE) FROM ZELTA_FIN.CONTA_CORRENTE_AGENTE C2
         WHERE C2.SEQUENCIAL_PEDIDO = CC.SEQUENCIAL_PEDIDO AND NVL(C2.TIPO_LIBERACAO, 'C') <> 'D') VALOR_PEDIDO,
       (SELECT SUM(C2.VALOR) FROM ZELTA_FIN.CONTA_CORRENTE_AGENTE C2
         WHERE C2.SEQUENCIAL_PEDIDO = CC.SEQUENCIAL_PEDIDO AND NVL(C2.TIPO_LIBERACAO, 'C') <> 'D') VALOR_COMISSAO,
       (SELECT SUM(C2.VALOR) FROM ZELTA_FIN.CONTA_CORRENTE_AGENTE C2
         WHERE C2.SEQUENCIAL_PEDIDO = CC.SEQUENCIAL_PEDIDO AND C2.TIPO_LIBERACAO = 'D') EXTORNO_COMISSAO
  FROM ZELTA_FIN.CONTA_CORRENTE_AGENTE CC
 WHERE CC.SEQUENCIAL_PEDIDO = :sequencial_pedido
 ORDER BY CC.DATA_CRIACAO, CC.ID_CONTA_CORRENTE_AGENTE)";

void Reabre(db::Query& q, const char* parametro, const QVariant& valor) {
    q.close();
    q.paramByName(QString::fromLatin1(parametro)).setValue(valor);
    q.open();
}

// An instruction's complement is free text; an instruction whose kind takes a number and changes the title's
// amount (a rebate, a new value) holds money, typed "1805,42" or "1805.42", and reads as money.
void ComplementoComoValor(db::DataSet& d) {
    db::Field* valor = d.findField(QStringLiteral("COMPLEMENTO_VALOR"));
    db::Field* complemento = d.findField(QStringLiteral("COMPLEMENTO"));
    if (!valor || !complemento) return;
    complemento->onGetText = [valor](db::Field& f, QString& texto, bool) {
        texto = f.asString();
        if (valor->asInteger() != 1) return;
        QString numero = texto;
        numero.remove(u' ').replace(u',', u'.');
        if (const std::optional<core::Decimal> v = core::Decimal::tryParse(numero))
            texto = ui::valueText(ui::ValueKind::Money, *v);
    };
}

QLabel* rotulo(const char* nome, QWidget* pai) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(QWidget* owner)
    : TF_Single_Form(owner), Q_Detalhes(DataBaseName(), QStringLiteral("Q_Detalhes")),
      Q_Instrucao(DataBaseName(), QStringLiteral("Q_Instrucao")),
      Q_Comissao(DataBaseName(), QStringLiteral("Q_Comissao")),
      Q_ContaCorrente(DataBaseName(), QStringLiteral("Q_ContaCorrente")),
      DS_Detalhes(QStringLiteral("DS_Detalhes"), &Q_Detalhes), DS_Instrucao(QStringLiteral("DS_Instrucao"), &Q_Instrucao),
      DS_Comissao(QStringLiteral("DS_Comissao"), &Q_Comissao),
      DS_ContaCorrente(QStringLiteral("DS_ContaCorrente"), &Q_ContaCorrente) {
    setObjectName(QStringLiteral("F_AprovacaoTituloPagarDetalhe"));
    setCaption(QStringLiteral("Detalhes da Devolução"));
    resize(940, 520);
    Q_Detalhes.sql().setText(QString::fromUtf8(kDetalhes));
    Q_Instrucao.sql().setText(QString::fromUtf8(kInstrucao));
    Q_Instrucao.afterOpen = [](db::DataSet& d) { ComplementoComoValor(d); };
    Q_Comissao.sql().setText(QString::fromUtf8(kComissao));
    Q_Comissao.afterOpen = [](db::DataSet& d) {
        ui::setValueKinds(d, {{"Qtd Devolvida", ui::ValueKind::Quantity},
                              {"Desconto", ui::ValueKind::Money},
                              {"Desc. Comissão", ui::ValueKind::Money}});
    };
    Q_ContaCorrente.sql().setText(QString::fromUtf8(kContaCorrente));
    Q_ContaCorrente.afterOpen = [](db::DataSet& d) {
        ui::setValueKinds(d, {{"VALOR", ui::ValueKind::Money},
                              {"VALOR_BASE", ui::ValueKind::Money},
                              {"ALIQUOTA_COMISSAO", ui::ValueKind::Percent},
                              {"VALOR_PEDIDO", ui::ValueKind::Money},
                              {"VALOR_COMISSAO", ui::ValueKind::Money},
                              {"EXTORNO_COMISSAO", ui::ValueKind::Money}});
    };

    B_TituloReceber = AdicionaBotao(QStringLiteral("B_TituloReceber"), QStringLiteral("&Título Receber"));
    B_Pedido = AdicionaBotao(QStringLiteral("B_Pedido"), QStringLiteral("&Pedido"));
    TituloReceber1 = PopupMenu3->addItem(QStringLiteral("TituloReceber1"), QStringLiteral("Título Receber"),
                                         QKeySequence(Qt::CTRL | Qt::Key_T));

    auto* cabecalho = new QWidget(this);
    auto* linhas = new QFormLayout(cabecalho);
    L_Pedido = rotulo("L_Pedido", cabecalho);
    L_NotaFiscal = rotulo("L_NotaFiscal", cabecalho);
    L_Titulo = rotulo("L_Titulo", cabecalho);
    L_Agente = rotulo("L_Agente", cabecalho);
    linhas->addRow(QStringLiteral("Pedido"), L_Pedido);
    linhas->addRow(QStringLiteral("Nota Fiscal"), L_NotaFiscal);
    linhas->addRow(QStringLiteral("Título"), L_Titulo);
    linhas->addRow(QStringLiteral("Agente"), L_Agente);
    ClientLayout()->addWidget(cabecalho);

    PageControl1 = new ui::PageControl(QStringLiteral("PageControl1"), this);
    ClientLayout()->addWidget(PageControl1, 1);
    const auto grade = [](ui::TabSheet* folha, const char* nome, db::DataSource* fonte) {
        auto* g = new ui::DataGrid(QString::fromLatin1(nome), folha);
        g->setDataSource(fonte);
        g->setStyles(EstiloGrade());
        auto* l = new QVBoxLayout(folha);
        l->addWidget(g, 1);
        return g;
    };
    TS_Instrucoes = PageControl1->addPage(QStringLiteral("TS_Instrucoes"), QStringLiteral("Instruções"));
    DBGrid_Instrucao = grade(TS_Instrucoes, "DBGrid_Instrucao", &DS_Instrucao);
    const ui::ColumnSpec instrucoes[] = {{nullptr, "DATA", "Data", 80, true},
                                         {nullptr, "USERNAME", "Usuário", 90, true},
                                         {nullptr, "DESCRICAO", "Descrição", 230, true},
                                         {nullptr, "COMPLEMENTO", "Complemento", 100, true},
                                         {nullptr, "OBSERVACAO_MOSTRAR", "Observação", 380, true}};
    DBGrid_Instrucao->addColumns(instrucoes, QStringLiteral("DBGrid_Instrucao"));

    TS_ItensDevolvidos = PageControl1->addPage(QStringLiteral("TS_ItensDevolvidos"), QStringLiteral("Itens Devolvidos"));
    DBGrid_Itens = grade(TS_ItensDevolvidos, "DBGrid_Itens", &DS_Comissao);
    const ui::ColumnSpec itens[] = {{nullptr, "Produto", "Produto", 300, true},
                                    {nullptr, "Qtd Devolvida", "Qtde Devolvida", 110, true},
                                    {nullptr, "Desconto", "Desconto", 110, true},
                                    {nullptr, "Motivo", "Motivo", 220, true},
                                    {nullptr, "TIPO_DEVOLUCAO", "Tipo", 120, true}};
    DBGrid_Itens->addColumns(itens, QStringLiteral("DBGrid_Itens"));

    TS_ContaCorrente = PageControl1->addPage(QStringLiteral("TS_ContaCorrente"), QStringLiteral("Conta Corrente"));
    DBGrid_ContaCorrente = grade(TS_ContaCorrente, "DBGrid_ContaCorrente", &DS_ContaCorrente);
    const ui::ColumnSpec conta[] = {{nullptr, "TIPO", "Tipo", 50, true},
                                    {nullptr, "DATA_CRIACAO", "Data Criação", 90, true},
                                    {nullptr, "USUARIO", "Usuário", 90, true},
                                    {nullptr, "DATA_LIBERACAO", "Liberação", 90, true},
                                    {nullptr, "DOCUMENTO", "Documento", 120, true},
                                    {nullptr, "VALOR", "Comissão", 100, true},
                                    {nullptr, "VALOR_BASE", "Valor Base", 110, true},
                                    {nullptr, "ALIQUOTA_COMISSAO", "Alíquota", 80, true}};
    DBGrid_ContaCorrente->addColumns(conta, QStringLiteral("DBGrid_ContaCorrente"));
    auto* totais = new QFormLayout;
    L_TotalValorBase = rotulo("L_TotalValorBase", TS_ContaCorrente);
    L_Comissao = rotulo("L_Comissao", TS_ContaCorrente);
    L_ExtornoComissao = rotulo("L_ExtornoComissao", TS_ContaCorrente);
    totais->addRow(QStringLiteral("Total Valor Base"), L_TotalValorBase);
    totais->addRow(QStringLiteral("Comissão"), L_Comissao);
    totais->addRow(QStringLiteral("Extorno Comissão"), L_ExtornoComissao);
    static_cast<QVBoxLayout*>(TS_ContaCorrente->layout())->addLayout(totais);

    ui::bindClick(B_TituloReceber, this, &TF_AprovacaoTituloPagarDetalhe::B_TituloReceberClick);
    ui::bindClick(B_Pedido, this, &TF_AprovacaoTituloPagarDetalhe::B_PedidoClick);
    QObject::connect(TituloReceber1, &QAction::triggered, this, [this] {
        ui::runGuarded(this, [this] { B_TituloReceberClick(); });
    });
    fireCreate();
}

void TF_AprovacaoTituloPagarDetalhe::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    Reabre(Q_Detalhes, "sequencial_titulo_receber", sequencial_titulo_receber);
    // In history mode the order is the entry's; otherwise the title's own.
    const QVariant titulo = titulo_historico ? QVariant(sequencial_titulo_receber)
                                             : Q_Detalhes.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    const QVariant pedido =
        titulo_historico ? QVariant(sequencial_pedido) : Q_Detalhes.fieldByName("SEQUENCIAL_PEDIDO").value();
    Reabre(Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER", titulo);
    Reabre(Q_Comissao, "sequencial_pedido", pedido);
    Reabre(Q_ContaCorrente, "sequencial_pedido", pedido);
    L_Pedido->setText(pedido.isNull() ? QString() : QString::number(pedido.toLongLong()));
    L_NotaFiscal->setText(Q_Detalhes.fieldByName("NOTA_SAIDA").asString());
    L_Titulo->setText(Q_Detalhes.fieldByName("NUMERO_TITULO").asString());
    L_Agente->setText(Q_Detalhes.fieldByName("REPRESENTANTE").asString());
    MostraTotais();
    PageControl1->setActivePage(TS_Instrucoes);
    B_Pedido->setEnabled(!titulo_historico);
}

void TF_AprovacaoTituloPagarDetalhe::MostraTotais() {
    const auto total = [this](const char* campo) {
        const bool vazio = Q_ContaCorrente.isEmpty() || Q_ContaCorrente.fieldByName(campo).isNull();
        return ui::valueText(ui::ValueKind::Money, vazio ? core::Decimal() : Q_ContaCorrente.fieldByName(campo).asDecimal());
    };
    if (!Q_ContaCorrente.isEmpty()) Q_ContaCorrente.first();
    L_TotalValorBase->setText(total("VALOR_PEDIDO"));
    L_Comissao->setText(total("VALOR_COMISSAO"));
    L_ExtornoComissao->setText(total("EXTORNO_COMISSAO"));
}

void TF_AprovacaoTituloPagarDetalhe::B_TituloReceberClick() {
    const QVariant titulo = titulo_historico ? QVariant(sequencial_titulo_receber)
                                             : Q_Detalhes.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    if (titulo.isNull() || titulo.toDouble() == 0) return;
    // The list is opened on the title's own company, which is the clerk's
    // current one when the title came from his work, and still finds it otherwise.
    const int empresa = db::Query::scalar(QStringLiteral("SELECT CODIGO_EMPRESA FROM ZELTA_FIN.TITULO_RECEBER "
                                                         "WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                                          {{QStringLiteral("T"), titulo}}, 0)
                            .toInt();
    TF_Titulo_Receber_Novo::MostraTituloSomenteLeitura(titulo.toDouble(), titulo_historico ? empresa : 0);
}

void TF_AprovacaoTituloPagarDetalhe::B_PedidoClick() {
    const QVariant pedido = Q_Detalhes.fieldByName("SEQUENCIAL_PEDIDO").value();
    if (pedido.isNull()) return;
    // The entry shows the order through an assistant that runs no return.
    auto* assistente = new TF_DevolucaoMercadoriaAssistente(this);
    auto* entrada = new TF_DevolucaoDigitacaoPedido(*assistente, this);
    const auto libera = qScopeGuard([assistente, entrada] {
        entrada->free();
        assistente->free();
    });
    assistente->Pedido().Abre(pedido);
    entrada->SomenteLeitura = true;
    entrada->AlteraRegistro(assistente->Q_Pedido());
}

void TF_AprovacaoTituloPagarDetalhe::MostraDetalhes(double sequencialTituloReceber) {
    auto* janela = new TF_AprovacaoTituloPagarDetalhe(nullptr);
    const auto libera = qScopeGuard([janela] { janela->free(); });
    janela->titulo_historico = false;
    janela->sequencial_titulo_receber = sequencialTituloReceber;
    janela->showModal();
}

} // namespace zelta
