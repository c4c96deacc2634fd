// The import window's source documents: the purchase orders, cattle purchase
// orders, customers' occurrence reports and expense-contract instalments the
// incoming invoice answers. The category decides which panel is shown.
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

namespace {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
using Binds = QList<std::pair<QString, QVariant>>;

// A source grid: read-only, its columns named after it and their fields.
ui::DataGrid* gradeOrigem(QWidget* pai, const char* nome, db::DataSource* fonte,
                          std::span<const ui::ColumnSpec> colunas) {
    // The parent given here owns the grid under Qt's rules, so the window keeps plain pointers
    // such as grd_OC and deletes none of them itself. The grid is read-only because its rows
    // change only through the Adicionar and Excluir buttons beside it.
    auto* g = new ui::DataGrid(QString::fromLatin1(nome), pai);
    g->setReadOnly(true);
    g->setDataSource(fonte);
    g->addColumns(colunas, QString::fromLatin1(nome));
    return g;
}

// Each column as wide as its caption at 8 pixels a byte, never under 70.
const ui::ColumnSpec kColunasOC[] = {
    {nullptr, "ANO_ORDEM_COMPRA", "Ano", 70},
    {nullptr, "NUMERO_ORDEM_COMPRA", "Número", 70},
    {nullptr, "CODIGO_EMPENHO", "Conta Contábil", 120},
    {nullptr, "PRAZO_PAGAMENTO", "Prazo Pagamento", 120},
};
// The widths count UTF-8 bytes, not letters. "Dev. Física" has 11 letters but 12 bytes, which
// gives 96; "Tipo Devolução" has 14 letters and 16 bytes, which gives 128; "B.O." would give 32
// and is raised to 70. The field names must match those btnAdicionaBOClick fills in RxMemoryBO.
const ui::ColumnSpec kColunasBO[] = {
    {nullptr, "ID_BOLETIM_OCORRENCIA_DEV", "B.O.", 70},
    {nullptr, "DATA", "Data", 70},
    {nullptr, "SEQUENCIAL_PEDIDO", "Pedido", 70},
    {nullptr, "DESC_RECEPCAO_FISICA", "Dev. Física", 96},
    {nullptr, "NF", "N.F.", 70},
    {nullptr, "TIPO_DEVOLUCAO", "Tipo Devolução", 128},
};
// These four fields are the ones btnAdicionaOcAnimaisClick writes into RxMemoryOcAnimais, so
// renaming one means changing both places as well as the dataset.
const ui::ColumnSpec kColunasOcAnimais[] = {
    {nullptr, "ID_ORDEM_COMPRA_GADO", "Número", 70},
    {nullptr, "PECUARISTA", "Pecuarista", 80},
    {nullptr, "PROPRIEDADE", "Propriedade", 88},
    {nullptr, "VALOR_TOTAL", "Valor Total", 88},
};

// The object name is read as Latin-1 and must stay plain ASCII to mean the same in both encodings,
// while the caption is read as UTF-8 and may carry accents.
ui::SpeedButton* botao(QWidget* pai, const char* nome, const char* texto) {
    return new ui::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(texto), pai);
}

// Only an explicit Yes confirms; any other result of the dialog counts as a refusal and the row
// stays.
bool confirmaExclusao() {
    return ui::Dialogs::messageDlg(QStringLiteral("Confirma exclusão do registro selecionado?"), ui::mtConfirmation,
                                   ui::mbYesNo) == ui::mrYes;
}

// The open titles of a contract: not settled and not the title of another incoming invoice.
const QString kTitulosAbertos = QStringLiteral(
    "T.DATA_BAIXA IS NULL AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N "
    "WHERE N.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR "
    "AND N.SEQUENCIAL_NOTA_ENTRADA <> NVL(T.SEQUENCIAL_NOTA_ENTRADA, -1))");

// The text is a correlated subquery, so the statement around it must call the contract table C.
// With open titles of 200 and 300 and a settled one of 100 it yields 500, and with none open it
// yields 0 rather than null. In the shared condition, a title without an invoice is compared as
// -1: if invoice 7 names it, 7 <> -1 excludes it, where a comparison with null would have let it
// through. A title held by invoice 7 itself stays open.
QString pendenteContrato() {
    return QStringLiteral("(SELECT NVL(SUM(T.VALOR), 0) FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.ID_CONTRATO = C.ID_CONTRATO AND ") +
           kTitulosAbertos + u')';
}

} // namespace

// Builds the four panels in one row, then connects their events. The connections come last because
// they need every widget pointer already set. Category and date fields are connected here too, so
// both must exist before the call.
void Janela::criaPaineisOrigem() {
    // Created without a parent; the row belongs to the window's layout only once insertLayout
    // takes it near the end of the method.
    auto* linha = new QHBoxLayout();
    gbOrdemCompra = new QGroupBox(QStringLiteral("Ordem Compra"), this);
    gbOrdemCompra->setObjectName(QStringLiteral("gbOrdemCompra"));
    auto* lo = new QVBoxLayout(gbOrdemCompra);
    grd_OC = gradeOrigem(gbOrdemCompra, "grd_OC", &DS_RxMemoryOrdemCompra, kColunasOC);
    lo->addWidget(grd_OC);
    auto* bo = new QHBoxLayout();
    bo->addWidget(b_add_ordem = botao(gbOrdemCompra, "b_add_ordem", "Adicionar"));
    bo->addWidget(b_exclui_ordem = botao(gbOrdemCompra, "b_exclui_ordem", "Excluir"));
    lo->addLayout(bo);
    linha->addWidget(gbOrdemCompra);

    gbBoletimOcorrencia = new QGroupBox(QStringLiteral("Boletim Ocorrência"), this);
    gbBoletimOcorrencia->setObjectName(QStringLiteral("gbBoletimOcorrencia"));
    auto* lb = new QVBoxLayout(gbBoletimOcorrencia);
    grd_BoletimOcorrencia = gradeOrigem(gbBoletimOcorrencia, "grd_BoletimOcorrencia", &DS_RxMemoryBO, kColunasBO);
    lb->addWidget(grd_BoletimOcorrencia);
    auto* bb = new QHBoxLayout();
    bb->addWidget(btnAdicionaBO = botao(gbBoletimOcorrencia, "btnAdicionaBO", "Adicionar"));
    bb->addWidget(btnExcluiBO = botao(gbBoletimOcorrencia, "btnExcluiBO", "Excluir"));
    lb->addLayout(bb);
    // The financial rule box is a child of the occurrence panel, so it hides and shows with it.
    // Its two radio buttons share this box as parent, which is what makes Qt treat them as
    // mutually exclusive.
    GRB_RegraFinanceira = new QGroupBox(QStringLiteral("Regra Financeira"), gbBoletimOcorrencia);
    GRB_RegraFinanceira->setObjectName(QStringLiteral("GRB_RegraFinanceira"));
    auto* lr = new QHBoxLayout(GRB_RegraFinanceira);
    lr->addWidget(rbReembolso = new QRadioButton(QStringLiteral("Reembolso"), GRB_RegraFinanceira));
    lr->addWidget(rbCompensacao = new QRadioButton(QStringLiteral("Compensação"), GRB_RegraFinanceira));
    lb->addWidget(GRB_RegraFinanceira);
    linha->addWidget(gbBoletimOcorrencia);

    gbOrdemCompraAnimais = new QGroupBox(QStringLiteral("Ordem Compra Animais"), this);
    gbOrdemCompraAnimais->setObjectName(QStringLiteral("gbOrdemCompraAnimais"));
    auto* la = new QVBoxLayout(gbOrdemCompraAnimais);
    grd_OrdCompAnimais =
        gradeOrigem(gbOrdemCompraAnimais, "grd_OrdCompAnimais", &DS_RxMemoryOcAnimais, kColunasOcAnimais);
    la->addWidget(grd_OrdCompAnimais);
    auto* ba = new QHBoxLayout();
    ba->addWidget(btnAdicionaOcAnimais = botao(gbOrdemCompraAnimais, "btnAdicionaOcAnimais", "Adicionar"));
    ba->addWidget(btnExcluiOcAnimais = botao(gbOrdemCompraAnimais, "btnExcluiOcAnimais", "Excluir"));
    la->addLayout(ba);
    linha->addWidget(gbOrdemCompraAnimais);

    gbContratoDespesas = new QGroupBox(QStringLiteral("Contrato Despesas"), this);
    gbContratoDespesas->setObjectName(QStringLiteral("gbContratoDespesas"));
    auto* lc = new QGridLayout(gbContratoDespesas);
    lc->addWidget(new QLabel(QStringLiteral("Contrato"), gbContratoDespesas), 0, 0);
    edtContrato = new QLineEdit(gbContratoDespesas);
    edtContrato->setObjectName(QStringLiteral("edtContrato"));
    lc->addWidget(edtContrato, 0, 1);
    lc->addWidget(btnContrato = botao(gbContratoDespesas, "btnContrato", "..."), 0, 2);
    txtContrato = new QLabel(gbContratoDespesas);
    txtContrato->setObjectName(QStringLiteral("txtContrato"));
    lc->addWidget(txtContrato, 0, 3);
    lc->addWidget(new QLabel(QStringLiteral("Parcela"), gbContratoDespesas), 1, 0);
    edtParcela = new QLineEdit(gbContratoDespesas);
    edtParcela->setObjectName(QStringLiteral("edtParcela"));
    edtParcela->setEnabled(false);   // chosen through its button only
    lc->addWidget(edtParcela, 1, 1);
    lc->addWidget(btnParcela = botao(gbContratoDespesas, "btnParcela", "..."), 1, 2);
    txtValor = new QLabel(gbContratoDespesas);
    txtValor->setObjectName(QStringLiteral("txtValor"));
    lc->addWidget(txtValor, 1, 3);
    lc->addWidget(new QLabel(QStringLiteral("Vencimento"), gbContratoDespesas), 2, 0);
    edtDataVencimento = new ui::DateEdit(QStringLiteral("edtDataVencimento"), gbContratoDespesas);
    lc->addWidget(edtDataVencimento, 2, 1);
    linha->addWidget(gbContratoDespesas);

    // The purchase order panel is left out of the list, so it is the one on view until a category
    // selects another.
    for (QGroupBox* g : {gbBoletimOcorrencia, gbOrdemCompraAnimais, gbContratoDespesas}) g->setVisible(false);
    // A corner of the window: the item grid keeps the room.
    for (QGroupBox* g : {gbOrdemCompra, gbBoletimOcorrencia, gbOrdemCompraAnimais, gbContratoDespesas}) g->setMaximumHeight(150);
    linha->addStretch(1);
    // Position 1 puts the row below the first element of the client area, and stretch 0 gives it
    // no claim on spare height.
    ClientLayout()->insertLayout(1, linha, 0);

    ui::bindClick(b_add_ordem, this, &Janela::b_add_ordemClick);
    ui::bindClick(b_exclui_ordem, this, &Janela::b_exclui_ordemClick);
    ui::bindClick(btnAdicionaBO, this, &Janela::btnAdicionaBOClick);
    ui::bindClick(btnExcluiBO, this, &Janela::btnExcluiBOClick);
    ui::bindClick(btnAdicionaOcAnimais, this, &Janela::btnAdicionaOcAnimaisClick);
    ui::bindClick(btnExcluiOcAnimais, this, &Janela::btnExcluiOcAnimaisClick);
    ui::bindClick(btnContrato, this, &Janela::btnContratoClick);
    ui::bindClick(btnParcela, this, &Janela::btnParcelaClick);
    // The clerk's exits: a refusal was already told.
    auto guardado = [](auto&& acao) {
        // Abort must not travel out of a Qt slot into the event loop, so it ends here. Other
        // exceptions are not caught by this wrapper.
        try {
            acao();
        } catch (const Abort&) {
        }
    };
    // editingFinished comes when the clerk presses Enter or leaves the field, not when code calls
    // setText. That is why btnContratoClick calls edtContratoExit itself after filling the field.
    connect(edtContrato, &QLineEdit::editingFinished, this, [this, guardado] { guardado([this] { edtContratoExit(edtContrato); }); });
    // The date check reports through its result and throws no Abort of its own, so it goes without
    // the wrapper. The result is dropped here; the message and the returned focus are what the
    // clerk sees.
    connect(edtDataVencimento, &QLineEdit::editingFinished, this, [this] { edtDataVencimentoExit(edtDataVencimento); });

    // Both hooks keep Memo_OrdemCompra in step with the grid, so code that posts or deletes an
    // order need not rebuild the list. The rebuild only moves the cursor and never posts or
    // deletes, so it cannot trigger itself again.
    RxMemoryOrdemCompra.afterPost = [this](db::DataSet&) { preencheMemoOrdemCompra(); };
    RxMemoryOrdemCompra.afterDelete = [this](db::DataSet&) { preencheMemoOrdemCompra(); };

    connect(edt_CategoriaEntrada, &QLineEdit::editingFinished, this, [this] {
        // The clerk's exit: a refusal was already told, an error is shown.
        try {
            edt_CategoriaEntradaExit(edt_CategoriaEntrada);
        } catch (const Abort&) {
        } catch (const Exception& e) {
            ui::Dialogs::messageDlg(e.message(), ui::mtError, ui::mbOK);
        }
    });
    // textChanged fires at every change, including those made by code, so the hint follows the
    // field while it is typed; the full category handling waits for editingFinished above.
    connect(edt_CategoriaEntrada, &QLineEdit::textChanged, this, [this] { atualizaHintPreenchimento(); });
    connect(edt_Data, &QLineEdit::textChanged, this, [this] {
        atualizaHintPreenchimento();
        // An earlier generation keeps the state its showing found.
        if (geracao_.impostoAutoSegueData) HabilitaDesabilitaImpostoEntradaAutomatico();
    });
}

// --- Purchase orders -----------------------------------------------------------------

void Janela::preencheMemoOrdemCompra() {
    // Rebuilt from nothing each time, one "year/number" line per row: year 2023 and number 15
    // become "2023/15". Starting from an empty list keeps a deleted order from lingering.
    Memo_OrdemCompra.clear();
    db::MemDataset& o = RxMemoryOrdemCompra;
    // The walk below leaves the cursor past the last row, so the current position is kept and
    // restored. An empty table is marked by 0, and then there is no record to return to.
    const int atual = o.isEmpty() ? 0 : o.recNo();
    for (o.first(); !o.eof(); o.next())
        Memo_OrdemCompra << QString::number(o.fieldByName("ANO_ORDEM_COMPRA").asInteger()) + u'/' +
                                o.fieldByName("NUMERO_ORDEM_COMPRA").asString();
    if (atual > 0) o.setRecNo(atual);
    // Called after the cursor is back and the list is complete, so whatever reacts to the change
    // sees the final state.
    ordensCompraAlteradas();
}

void Janela::verificaOrdemCompraDireta() {
    // Reset before the early return, so that removing the last order does not leave the flag of an
    // earlier one standing.
    ordemCompraDireta = 0;
    if (Memo_OrdemCompra.isEmpty()) return;
    Binds b;
    // The condition text and its parameters come back together: condicaoOrdens receives b by name,
    // and the loop below binds each pair it holds. Both must go into the same query.
    const QString ordens = condicaoOrdens(QStringLiteral("ANO_ORDEM_COMPRA"), QStringLiteral("NUMERO_ORDEM_COMPRA"), b);
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("SELECT /*PRG #1766*/ NVL(DIRETA, 0) DIRETA FROM ZELTA_MAT.ORDEM_COMPRA WHERE ") + ordens);
    for (const auto& [n, v] : b) q.paramByName(n).setValue(v);
    q.open();
    // Only the first row returned decides. A null DIRETA was already turned into 0 by the query,
    // so it leaves the flag at 0.
    if (!q.isEmpty() && q.fieldByName("DIRETA").asInteger() == 1) ordemCompraDireta = 1;
}

// Cuts the text by position, not by searching for the slash: "2023/15" gives year 2023 from the
// first four characters and number 15 from the sixth onwards. The argument must therefore start
// with a four-digit year and one separator. An order that is not found gives an empty string.
QString Janela::retornaNumeroOrdem(const QString& ordem) {
    const double ano = TextoParaNumero(ordem.mid(0, 4), 0);
    const double numero = TextoParaNumero(ordem.mid(5), 0);
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1766*/ NUMERO_ORDEM FROM ZELTA_MAT.ORDEM_COMPRA "
                                            "WHERE ANO_ORDEM_COMPRA = :ANO AND NUMERO_ORDEM_COMPRA = :NUMERO"),
                             {{QStringLiteral("ANO"), ano}, {QStringLiteral("NUMERO"), numero}}, QString())
        .toString();
}

void Janela::atualizaMemoOrdemCompra() {
    db::MemDataset& o = RxMemoryOrdemCompra;
    // With no rows in the table the memo is left exactly as it is, and neither of the closing
    // calls runs.
    if (o.isEmpty()) return;
    o.first();
    // Both keys are emptied first, since the final query reads everything stored under them and
    // rows of an earlier run would end up in the memo.
    LimpaClausulaIn(99);
    LimpaClausulaIn(98);
    for (const QString& linha : Memo_OrdemCompra)
        if (!linha.trimmed().isEmpty()) InsereClausulaIn(98, linha);
    // The memo can be cleared only now, after its lines were stored under key 98; clearing it
    // sooner would lose them.
    Memo_OrdemCompra.clear();
    for (o.first(); !o.eof(); o.next()) {
        const QString numero = retornaNumeroOrdem(o.fieldByName("NUMERO_ORDEM_COMPRA").asString());
        if (!numero.isEmpty()) InsereClausulaIn(99, numero);
    }
    db::Query q(DataBaseName());
    // Merges the two lists, and GROUP BY returns a text once even when it stands under both keys.
    // With A and B under 98 and B and C under 99, the memo receives A, B and C, in no guaranteed
    // order.
    q.open(QStringLiteral("SELECT /*PRG #1766*/ CARACTER FROM ZELTA.CLAUSULA_IN WHERE CHAVE IN (98, 99) GROUP BY CARACTER"));
    for (q.first(); !q.eof(); q.next()) Memo_OrdemCompra << q.fieldByName("CARACTER").asString();
    // The memo was filled directly, without a post or delete on the table, so the hooks did not
    // announce the change and it has to be done here.
    ordensCompraAlteradas();
    validaMateriaisItens();
}

// Lets the clerk pick an open order of the issuer's supplier group and returns "year/number", or
// null when nothing is chosen. An order is offered only if it was sent, approved, not closed, and
// has at least one approved item still to be received. All of these filters sit in the query;
// b_add_ordemClick does not repeat them.
QVariant Janela::pesquisaOrdemCompra() {
    // Suppliers related to the issuer: itself, its head office, and their
    // branches. Documents are compared as digits: the register keeps them formatted.
    const QString relacionados = QStringLiteral(
        "(SELECT F.CODIGO_FORNECEDOR FROM ZELTA_MAT.FORNECEDOR F WHERE REPLACE(REPLACE(REPLACE(F.CGC, '.', ''), '/', ''), '-', '') = :CNPJ "
        "OR F.CGC_MATRIZ IN (SELECT F2.CGC_MATRIZ FROM ZELTA_MAT.FORNECEDOR F2 WHERE REPLACE(REPLACE(REPLACE(F2.CGC, '.', ''), '/', ''), '-', '') = :CNPJ "
        "AND F2.CGC_MATRIZ IS NOT NULL) "
        "OR F.CGC IN (SELECT F3.CGC_MATRIZ FROM ZELTA_MAT.FORNECEDOR F3 WHERE REPLACE(REPLACE(REPLACE(F3.CGC, '.', ''), '/', ''), '-', '') = :CNPJ) "
        "OR REPLACE(REPLACE(REPLACE(F.CGC_MATRIZ, '.', ''), '/', ''), '-', '') = :CNPJ)");
    // The order's values in the national currency: its total times its price
    // index on the entry date (an index without a quotation counts as 1).
    const QString fator = QStringLiteral("NVL(NULLIF(ZELTA_FIN.VALOR_INDICE(O.CODIGO_INDICE, :DATA_ENTRADA), 0), 1)");
    // The search window is created at first use and kept in a global pointer, so settings of an
    // earlier search may still be in it. Query text, parameters, result field and search mode are
    // therefore all set again before Open.
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    // The pending value counts only what has not arrived: 100 ordered, 40 received, at 5 each
    // gives 300, and an index of 2 shows 600. The index factor stands outside the SUM, so
    // CODIGO_INDICE and VALOR_TOTAL must stay in the GROUP BY. Items already received in full are
    // filtered out before the sum.
    p.Query.sql().setText(
        QStringLiteral("SELECT /*PRG #1766*/ SUBSTR(O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA, 1, 12) \"Ordem Compra\", "
                       "O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA \"Documento\", O.DATA_EMISSAO \"Data\", "
                       "DECODE(O.NUMERO_PROCESSO, NULL, NULL, O.ANO_PROCESSO || '/' || O.NUMERO_PROCESSO) \"Processo Compra\", "
                       "O.PREVISAO_ENTREGA \"Previsão Entrega\", TRUNC(SYSDATE) - TRUNC(O.PREVISAO_ENTREGA) \"Atraso\", "
                       "TO_CHAR(NVL(O.VALOR_TOTAL, 0) * ") +
        fator +
        QStringLiteral(", '999G999G999G999D99') \"Valor\", "
                       "TO_CHAR(SUM((I.QUANTIDADE - NVL(I.QUANTIDADE_RECEBIDA, 0)) * I.VALOR_UNITARIO) * ") +
        fator +
        QStringLiteral(", '999G999G999G999D99') \"Vr.Pendente\", D.DESCRICAO \"Índice\", "
                       "TO_CHAR(NVL(O.VALOR_TOTAL, 0), '999G999G999G999D99') \"Valor Índice\" "
                       "FROM ZELTA_MAT.ORDEM_COMPRA O JOIN ZELTA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA "
                       "AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA "
                       "LEFT JOIN ZELTA_FIN.INDICE D ON D.CODIGO_INDICE = O.CODIGO_INDICE "
                       "WHERE O.CODIGO_EMPRESA = :EMPRESA AND O.ENVIADA = 1 AND O.APROVADO = 'S' AND O.DATA_BAIXA IS NULL "
                       "AND I.APROVADO = 1 AND NVL(I.QUANTIDADE_RECEBIDA, 0) < I.QUANTIDADE AND O.CODIGO_FORNECEDOR IN ") +
        relacionados +
        QStringLiteral(" GROUP BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.DATA_EMISSAO, O.ANO_PROCESSO, O.NUMERO_PROCESSO, "
                       "O.PREVISAO_ENTREGA, O.VALOR_TOTAL, O.CODIGO_INDICE, D.DESCRICAO "
                       "ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA"));
    p.Query.paramByName(QStringLiteral("EMPRESA")).setValue(CodigoEmpresa);
    p.Query.paramByName(QStringLiteral("CNPJ")).setValue(CNPJEmitente);
    // Without an entry date the index of today.
    const QDate entrada = edt_Data->date().isValid() ? edt_Data->date() : QDate::currentDate();
    // The date is passed with time 00:00, so the index is asked for a whole day and not for a
    // moment within it.
    p.Query.paramByName(QStringLiteral("DATA_ENTRADA")).setValue(QDateTime(entrada, QTime(0, 0)));
    // The second column, Documento, carries the complete "year/number" that the caller splits. The
    // first shows the same text but is cut to 12 characters, so it would not do as a key.
    p.ResultField = 2;
    p.WordSearch = false;
    p.resize(750, p.height());
    return p.Open();
}

void Janela::b_add_ordemClick(QObject*) {
    const QVariant escolha = pesquisaOrdemCompra();
    if (escolha.isNull()) return;
    const QString documento = escolha.toString();
    // For "2023/15" the slash is at 4, so the left part is 2023 and the part from 5 on is 15. The
    // order number may have any length.
    const int barra = documento.indexOf(u'/');
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG #1766*/ ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPENHO, CODIGO_FORNECEDOR, "
                          "ANO_PROCESSO, NUMERO_PROCESSO FROM ZELTA_MAT.ORDEM_COMPRA "
                          "WHERE ANO_ORDEM_COMPRA = :ANO AND NUMERO_ORDEM_COMPRA = :NUMERO"),
           {{QStringLiteral("ANO"), TextoParaNumero(documento.left(barra), -1)},
            {QStringLiteral("NUMERO"), TextoParaNumero(documento.mid(barra + 1), -1)}});
    if (!q.isEmpty()) {
        // Hands over the raw field value, so a null in the order, such as a missing purchase
        // process, arrives as null and can be tested by prazoPagamentoOrdem.
        auto c = [&q](const char* campo) { return q.fieldByName(campo).value(); };
        db::MemDataset& o = RxMemoryOrdemCompra;
        o.append();
        o.fieldByName("ANO_ORDEM_COMPRA").setValue(c("ANO_ORDEM_COMPRA"));
        o.fieldByName("NUMERO_ORDEM_COMPRA").setAsString(c("NUMERO_ORDEM_COMPRA").toString());
        o.fieldByName("CODIGO_EMPENHO").setValue(c("CODIGO_EMPENHO"));
        o.fieldByName("PRAZO_PAGAMENTO").setAsString(prazoPagamentoOrdem(c("ANO_ORDEM_COMPRA"), c("NUMERO_ORDEM_COMPRA"),
                                                                                          c("CODIGO_FORNECEDOR"), c("ANO_PROCESSO"),
                                                                                          c("NUMERO_PROCESSO")));
        // Posting runs the afterPost hook, which rebuilds Memo_OrdemCompra at once. The material
        // check after this block therefore already works with the new order in the list.
        o.post();
    }
    validaMateriaisItens();
}

// Finds the payment terms in two steps: first the quotation of the purchase process, then, if that
// gives nothing, the text the database package joins from the order itself. If both are empty the
// result is an empty string, and the order is still added.
QString Janela::prazoPagamentoOrdem(const QVariant& ano, const QVariant& numero, const QVariant& fornecedor,
                                    const QVariant& anoProcesso, const QVariant& numeroProcesso) {
    // The terms the supplier quoted in the order's purchase process; a
    // quotation row without a supplier counts as the order's own.
    QString prazo;
    // An order without a purchase process has no quotation to look up and goes straight to the
    // second step. MIN reduces several quoted conditions to a single description, the first in
    // text order, so the scalar query has one value.
    if (!numeroProcesso.isNull())
        prazo = db::Query::scalar(QStringLiteral("SELECT /*PRG #1766*/ MIN(CP.DESCRICAO) FROM ZELTA_MAT.COTACAO_COMPRA C "
                                                 "JOIN ZELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF ON CF.ID_COTACAO_COMPRA = C.ID_COTACAO_COMPRA "
                                                 "JOIN ZELTA_MAT.CONDICAO_PAGAMENTO_COMPRA CP "
                                                 "ON CP.ID_CONDICAO_PAGAMENTO_COMPRA = CF.ID_CONDICAO_PAGAMENTO_COMPRA "
                                                 "WHERE C.ANO_PROCESSO = :ANO_PROCESSO AND C.NUMERO_PROCESSO = :NUMERO_PROCESSO "
                                                 "AND NVL(CF.CODIGO_FORNECEDOR, :FORNECEDOR) = :FORNECEDOR"),
                                  {{QStringLiteral("ANO_PROCESSO"), anoProcesso},
                                   {QStringLiteral("NUMERO_PROCESSO"), numeroProcesso},
                                   {QStringLiteral("FORNECEDOR"), fornecedor}},
                                  QString())
                    .toString();
    // Otherwise the order's own instalments.
    if (prazo.isEmpty())
        prazo = db::Query::scalar(QStringLiteral("SELECT /*PRG #1766*/ ZELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(:NUMERO, "
                                                 ":ANO) FROM DUAL"),
                                  {{QStringLiteral("ANO"), ano}, {QStringLiteral("NUMERO"), numero}}, QString())
                    .toString();
    // Callers get at most 40 characters; a longer list of instalments is cut without notice.
    return prazo.left(40);
}

void Janela::b_exclui_ordemClick(QObject*) {
    // The empty test comes first, so the clerk is not asked to confirm a deletion when there is no
    // row. After del the afterDelete hook rebuilds the order list.
    if (RxMemoryOrdemCompra.isEmpty() || !confirmaExclusao()) return;
    RxMemoryOrdemCompra.del();
}

// --- Occurrence reports -----------------------------------------------------------------

void Janela::btnAdicionaBOClick(QObject*) {
    db::Query c(DataBaseName());
    c.open(QStringLiteral("SELECT /*PRG #1766*/ CODIGO_CLIENTE, CGC FROM ZELTA_FIN.CLIENTE WHERE ID_ENTIDADE = :ENTIDADE "
                          "ORDER BY CODIGO_CLIENTE"),
           {{QStringLiteral("ENTIDADE"), IdEntidade}});
    if (c.isEmpty()) {
        // The customer kept from an earlier call is wiped before the warning, so a failed lookup
        // does not leave the old code and document behind.
        ClienteBOCodigo = 0;
        ClienteBOCnpj.clear();
        ui::Dialogs::messageDlg(QStringLiteral("Cliente não encontrado! "), ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
    // An entity may have several customer records; the query orders them by code, so the lowest
    // one is used.
    ClienteBOCodigo = c.fieldByName("CODIGO_CLIENTE").asFloat();
    ClienteBOCnpj = c.fieldByName("CGC").asString();
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    // Only reports not yet tied to an incoming invoice are offered, with null counting as 0. The
    // NVL around OPERACAO matters: in SQL a null compared with 'R' is not true, so reports without
    // an operation would vanish from the list. The OR also brings in customers whose head office
    // document is the one found above.
    const QVariant escolha = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV \"Número\", B.DATA \"Data\", B.SEQUENCIAL_PEDIDO \"Pedido\", "
                       "DECODE(B.GERA_RECEPCAO_FISICA, 1, 'Sim', 'Não') \"Efetuar Devolução Física\", C.CODIGO_CLIENTE \"Código\", "
                       "C.RAZAO_SOCIAL \"Cliente\" FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B "
                       "JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = B.CODIGO_CLIENTE "
                       "WHERE NVL(B.NOTA_ENTRADA, 0) = 0 AND NVL(B.OPERACAO, ' ') <> 'R' AND B.CODIGO_EMPRESA = :EMPRESA "
                       "AND (C.CODIGO_CLIENTE = :CLIENTE OR C.CGC_MATRIZ = :CNPJ)"),
        {{QStringLiteral("EMPRESA"), CodigoEmpresa}, {QStringLiteral("CLIENTE"), ClienteBOCodigo}, {QStringLiteral("CNPJ"), ClienteBOCnpj}},
        1, 1, 1, pgWordSearch, QString());
    if (escolha.isNull()) return;
    db::Query i(DataBaseName());
    // The inner join to the items is what detects a report without any: it returns no row and
    // leads to the warning below. The sales invoice is joined loosely, so a report whose order has
    // none still appears, with NF empty.
    i.open(QStringLiteral("SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO, "
                          "DECODE(B.GERA_RECEPCAO_FISICA, 1, 'Sim', 'Não') DESC_RECEPCAO_FISICA, N.NOTA_SAIDA NF, "
                          "DECODE(B.OPERACAO, 'I', 'Integral', 'P', 'Parcial', NULL) TIPO_DEVOLUCAO "
                          "FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI JOIN ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B "
                          "ON B.ID_BOLETIM_OCORRENCIA_DEV = BI.ID_BOLETIM_OCORRENCIA_DEV "
                          "LEFT JOIN ZELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO "
                          "WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :BO AND NVL(B.OPERACAO, ' ') <> 'R' ORDER BY BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM"),
           {{QStringLiteral("BO"), escolha.toDouble()}});
    if (i.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "),
                                ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
    db::MemDataset& b = RxMemoryBO;
    // One grid row stands for the whole report. A report with three items returns at least three
    // rows, but only the first is copied, since the report columns taken are the same on each.
    b.append();
    for (const char* c : {"ID_BOLETIM_OCORRENCIA_DEV", "DATA", "SEQUENCIAL_PEDIDO", "DESC_RECEPCAO_FISICA", "NF", "TIPO_DEVOLUCAO"})
        b.fieldByName(c).setValue(i.fieldByName(c).value());
    b.post();
}

void Janela::btnExcluiBOClick(QObject*) {
    if (RxMemoryBO.isEmpty() || !confirmaExclusao()) return;
    RxMemoryBO.del();
}

// --- Cattle purchase orders -----------------------------------------------------------

void Janela::btnAdicionaOcAnimaisClick(QObject*) {
    grd_OrdCompAnimais->setFocus();
    // The farmer, entity and property are joined loosely, so an order lacking one of them is still
    // offered with that column blank. Orders without a total, or with zero, are left out.
    const QString sql = QStringLiteral(
        "SELECT /*PRG #1766*/ O.ID_ORDEM_COMPRA_GADO \"Número\", TO_CHAR(O.VALOR_TOTAL, 'FM999G999G999D90') \"Valor\", "
        "O.ID_PECUARISTA \"Código\", E.NOME \"Pecuarista\", P.DESCRICAO \"Propriedade\" FROM ZELTA_PEC.ORDEM_COMPRA_GADO O "
        "LEFT JOIN ZELTA_VEN.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
        "LEFT JOIN ZELTA_PEC.PECUARISTA PE ON PE.ID_PECUARISTA = O.ID_PECUARISTA "
        "LEFT JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = PE.ID_ENTIDADE WHERE O.VALOR_TOTAL > 0");
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant escolha = F_PesquisaGlobal5->Open(sql + QStringLiteral(" ORDER BY O.DATA_EMISSAO DESC"), 1, 4, 1, pgWordSearch, QString());
    if (escolha.isNull()) return;
    db::Query q(DataBaseName());
    // The order is read again by its key because the search returns only the chosen number, and
    // because the grid needs VALOR_TOTAL as a number where the search shows formatted text.
    q.open(QStringLiteral("SELECT /*PRG #1766*/ O.ID_ORDEM_COMPRA_GADO, E.NOME PECUARISTA, P.DESCRICAO PROPRIEDADE, O.VALOR_TOTAL "
                          "FROM ZELTA_PEC.ORDEM_COMPRA_GADO O "
                          "LEFT JOIN ZELTA_VEN.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
                          "LEFT JOIN ZELTA_PEC.PECUARISTA PE ON PE.ID_PECUARISTA = O.ID_PECUARISTA "
                          "LEFT JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = PE.ID_ENTIDADE WHERE O.ID_ORDEM_COMPRA_GADO = :ID"),
           {{QStringLiteral("ID"), escolha.toDouble()}});
    if (q.isEmpty()) return;
    db::MemDataset& a = RxMemoryOcAnimais;
    a.append();
    a.fieldByName("ID_ORDEM_COMPRA_GADO").setValue(q.fieldByName("ID_ORDEM_COMPRA_GADO").value());
    // Name and property are cut to 100 and 40 characters before they go into the memory table; the
    // stored records are not changed.
    a.fieldByName("PECUARISTA").setAsString(q.fieldByName("PECUARISTA").asString().left(100));
    a.fieldByName("PROPRIEDADE").setAsString(q.fieldByName("PROPRIEDADE").asString().left(40));
    a.fieldByName("VALOR_TOTAL").setValue(q.fieldByName("VALOR_TOTAL").value());
    a.post();
}

void Janela::btnExcluiOcAnimaisClick(QObject*) {
    if (RxMemoryOcAnimais.isEmpty() || !confirmaExclusao()) return;
    RxMemoryOcAnimais.del();
}

// --- Expense contracts -------------------------------------------------------------------

void Janela::limpaCamposContrato() {
    edtContrato->clear();
    txtContrato->clear();
    edtParcela->clear();
    txtValor->clear();
    edtDataVencimento->clearDate();
}

// Returns every kind of source document to its empty state, whichever panel is on view, so nothing
// chosen under one category is carried into another.
void Janela::limpaDocumentosOrigem() {
    NumeroTitulo.clear();
    SeqTituloPagar = 0;
    limpaCamposContrato();
    RxMemoryOrdemCompra.emptyTable();
    // Cleared explicitly, because the list is otherwise rebuilt only by the post and delete hooks
    // and should not depend on emptyTable running them.
    Memo_OrdemCompra.clear();
    RxMemoryBO.emptyTable();
    RxMemoryOcAnimais.emptyTable();
    // With contrato_despesa back at 0, edtDataVencimentoExit accepts any date until the flag is
    // set to 1 again.
    solicita_boletim_ocorrencia = contrato_despesa = ordem_compra_animais = 0;
}

void Janela::btnContratoClick(QObject*) {
    if (edtContrato->isEnabled()) edtContrato->setFocus();
    // The search filters by supplier, so without a supplier code there is nothing to list; the
    // fields are emptied before the warning.
    if (codFornec <= 0) {
        limpaCamposContrato();
        ui::Dialogs::messageDlg(QStringLiteral("É necessário informar o fornecedor!"), ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    // The pending sum appears twice, once as formatted text for the clerk and once as the number
    // compared with zero. A contract whose titles are all settled or taken by other invoices is
    // thus not offered.
    const QVariant escolha = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #1766*/ C.ID_CONTRATO \"Contrato\", C.DESCRICAO \"Descrição\", C.ID_TIPO_CONTRATO \"Tipo\", "
                       "TC.DESCRICAO \"Descrição Tipo\", TO_CHAR(") +
            pendenteContrato() +
            QStringLiteral(", 'FM999G999G990D90') \"Valor Pendente\" FROM ZELTA_FIN.CONTRATO C "
                           "LEFT JOIN ZELTA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO "
                           "WHERE C.CODIGO_FORNECEDOR = :FORNECEDOR AND ") +
            pendenteContrato() + QStringLiteral(" > 0 ORDER BY C.ID_CONTRATO"),
        {{QStringLiteral("FORNECEDOR"), codFornec}}, 1, 1, 1, pgWordSearch, QString());
    if (escolha.isNull()) return;
    edtContrato->setText(escolha.toString());
    edtContratoExit(edtContrato);
}

void Janela::edtContratoExit(QObject*) {
    const double contrato = TextoParaNumero(edtContrato->text(), 0);
    // Empty text is read as 0, so clearing the contract field also clears its description,
    // instalment, value and due date, without any message.
    if (contrato <= 0) {
        limpaCamposContrato();
        return;
    }
    if (codFornec <= 0) {
        limpaCamposContrato();
        ui::Dialogs::messageDlg(QStringLiteral("É necessário informar o fornecedor!"), ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
    // The description is found only while the contract still has an open amount; otherwise the
    // label becomes empty, which is the clerk's only sign here.
    txtContrato->setText(db::Query::scalar(QStringLiteral("SELECT /*PRG #1766*/ C.DESCRICAO FROM ZELTA_FIN.CONTRATO C "
                                                          "WHERE C.ID_CONTRATO = :CONTRATO AND ") +
                                               pendenteContrato() + QStringLiteral(" > 0"),
                                           {{QStringLiteral("CONTRATO"), contrato}}, QString())
                             .toString());
    if (edtParcela->isEnabled()) edtParcela->setFocus();
}

// Picks one open title of the contract, keeps its key in SeqTituloPagar and its number in
// NumeroTitulo, and leaves the due date and value to edtParcelaExit.
void Janela::btnParcelaClick(QObject*) {
    if (edtParcela->isEnabled()) edtParcela->setFocus();
    const double contrato = TextoParaNumero(edtContrato->text(), 0);
    if (contrato <= 0) {
        SeqTituloPagar = 0;
        ui::Dialogs::messageDlg(QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"), ui::mtWarning,
                                ui::mbOK);
        zelta::abort();
    }
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant escolha = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #1766*/ T.SEQUENCIAL_TITULO_PAGAR \"Sequencial\", T.NUMERO_TITULO \"Número Título\", "
                       "T.DATA_VENCIMENTO \"Data Vencimento\", TO_CHAR(T.VALOR, 'FM999G999G990D90') \"Valor\" "
                       "FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.ID_CONTRATO = :CONTRATO AND ") +
            kTitulosAbertos + QStringLiteral(" ORDER BY T.DATA_VENCIMENTO DESC"),
        {{QStringLiteral("CONTRATO"), contrato}}, 1, 2, 1, pgWordSearch, QString());
    if (escolha.isNull()) return;
    SeqTituloPagar = escolha.toDouble();
    // The search returns the title's key, not its number, so the number is read separately for the
    // field the clerk sees.
    NumeroTitulo = db::Query::scalar(QStringLiteral("SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :S"),
                                     {{QStringLiteral("S"), SeqTituloPagar}}, QString())
                       .toString();
    edtParcela->setText(NumeroTitulo);
    // The call is made by hand because setText raises no editingFinished, and the instalment field
    // is disabled, so the clerk cannot leave it either.
    edtParcelaExit(edtParcela);
}

void Janela::edtParcelaExit(QObject*) {
    const QString parcela = edtParcela->text().trimmed();
    // An empty instalment is a valid state: number and value are cleared and no message is shown.
    if (parcela.isEmpty()) {
        NumeroTitulo.clear();
        txtValor->clear();
        return;
    }
    const double contrato = TextoParaNumero(edtContrato->text(), 0);
    if (contrato <= 0) {
        NumeroTitulo.clear();
        txtValor->clear();
        ui::Dialogs::messageDlg(QStringLiteral("É necessário informar o contrato!"), ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
    db::Query q(DataBaseName());
    // The title is looked up by contract and number, again among the open ones only. Rows come by
    // due date, so if a number occurs more than once in the contract, the earliest due is the one
    // shown.
    q.open(QStringLiteral("SELECT /*PRG #1766*/ T.DATA_VENCIMENTO, T.NUMERO_TITULO, T.VALOR FROM ZELTA_FIN.TITULO_PAGAR T "
                          "WHERE T.ID_CONTRATO = :CONTRATO AND T.NUMERO_TITULO = :NUMERO AND ") +
               kTitulosAbertos + QStringLiteral(" ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO DESC"),
           {{QStringLiteral("CONTRATO"), contrato}, {QStringLiteral("NUMERO"), parcela}});
    if (q.isEmpty()) return;
    edtDataVencimento->setDate(q.fieldByName("DATA_VENCIMENTO").asDateTime().date());
    // The number is taken from the record rather than from the typed text, and the same value is
    // passed on to the list window below when that window exists.
    NumeroTitulo = q.fieldByName("NUMERO_TITULO").asString();
    txtValor->setText(ui::valueText(ui::ValueKind::Money, q.fieldByName("VALOR").asDecimal()));
    // The incoming-invoice detail takes the title number from the list.
    if (F_Nota_Entrada_Novo) F_Nota_Entrada_Novo->v_numero_titulo = NumeroTitulo;
}

// Returns false only when the instalment falls due before the entry date. With entry on 10 May, a
// due date of 9 May is refused and 10 May itself is accepted. Outside the expense-contract
// category, or while either date is missing, there is nothing to compare and the result is true.
bool Janela::edtDataVencimentoExit(QObject*) {
    if (contrato_despesa != 1) return true;
    const QDate vencimento = edtDataVencimento->date();
    if (vencimento.isValid() && edt_Data->date().isValid() && vencimento < edt_Data->date()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da "
                                               "parcela do título do contrato!"),
                                ui::mtWarning, ui::mbOK);
        edtDataVencimento->setFocus();
        return false;
    }
    return true;
}

} // namespace zelta
