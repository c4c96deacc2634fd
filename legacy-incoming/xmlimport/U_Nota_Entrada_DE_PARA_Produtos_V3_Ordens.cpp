// The mapping form's purchase orders and the cost distribution of its
// direct-application items, proposed from the orders' shares.
#include "frame/C_PesquisaGlobal.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/xmlimport/U_Dados_XML.h"
#include "legacy-incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3;

// Collects purchase orders as lines of Memo_OrdemCompra and turns their cost split into rows of
// RxMDistribuicaoCusto for the invoice items. The memo is the shared input: ordensEmTexto renders
// it as an SQL condition with bound values, which verificaOrdemCompraDireta and rateioCusto place
// in their queries. A proposal runs in two steps, rateioCusto leaving the shares open in
// Q_RateioCusto and insereLinhasRateio turning them into rows and closing the query. The second
// step reads the current record of RxMemoryData, so the cursor has to stand on the item being
// distributed. Rows typed by the clerk go through the same field and post rules, which
// ligaRegrasOrdens attaches to the dataset.
void abreCom(db::Query& q, const QString& sql, const Form::Binds& binds) {
    q.close();
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.open();
}

} // namespace

QStringList Form::linhasOrdens() const { return Memo_OrdemCompra->toPlainText().split(u'\n', Qt::SkipEmptyParts); }

QString Form::ordensEmTexto(const QString& ano, const QString& numero, Binds& binds) const {
    // The memo's lines compared with "year/number" as text, each a bound value;
    // an empty memo matches no order.
    QStringList nomes;
    int i = 0;
    for (const QString& linha : linhasOrdens()) {
        const QString nome = QStringLiteral("OC%1").arg(i++);
        nomes << u':' + nome;
        binds << std::pair{nome, QVariant(linha)};
    }
    // Oracle rejects an empty IN list, so the condition has to be a different one here; it stays
    // valid SQL after an AND.
    if (nomes.isEmpty()) return QStringLiteral("1 = 0");
    return QStringLiteral("TO_CHAR(%1) || '/' || TO_CHAR(%2) IN (").arg(ano, numero) +
           nomes.join(QStringLiteral(", ")) + u')';
}

void Form::B_LimpaOCClick(QObject*) { Memo_OrdemCompra->clear(); }

// The search lists an order while at least one approved item is still partly undelivered, because
// the join to the items filters on the received quantity. Picking the same order twice adds a
// second line, which changes nothing in the queries built from the memo, since IN tests
// membership.
void Form::B_OrdemCompraClick(QObject*) {
    // The company's open orders of the issuer, its head office or their
    // branches; documents are compared as digits, as the register keeps them formatted.
    const QString relacionados = QStringLiteral(
        "(SELECT F.CODIGO_FORNECEDOR FROM ZELTA_MAT.FORNECEDOR F WHERE REPLACE(REPLACE(REPLACE(F.CGC, '.', ''), '/', "
        "''), '-', '') = :FORNECEDOR "
        "OR F.CGC_MATRIZ IN (SELECT F2.CGC_MATRIZ FROM ZELTA_MAT.FORNECEDOR F2 WHERE REPLACE(REPLACE(REPLACE(F2.CGC, "
        "'.', ''), '/', ''), '-', '') = :FORNECEDOR "
        "AND F2.CGC_MATRIZ IS NOT NULL) "
        "OR F.CGC IN (SELECT F3.CGC_MATRIZ FROM ZELTA_MAT.FORNECEDOR F3 WHERE REPLACE(REPLACE(REPLACE(F3.CGC, '.', "
        "''), '/', ''), '-', '') = :FORNECEDOR) "
        "OR REPLACE(REPLACE(REPLACE(F.CGC_MATRIZ, '.', ''), '/', ''), '-', '') = :FORNECEDOR)");
    // An index without a quotation (0 or none) counts as 1.
    const QString fator = QStringLiteral("NVL(NULLIF(ZELTA_FIN.VALOR_INDICE(O.CODIGO_INDICE, :DATA_EMISSAO), 0), 1)");
    // The search form is created once, without a parent, and then reused, so the query text, the
    // binds and the options below are set again at each click.
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    // The pending value sums ordered minus received quantity times unit price, then converts it
    // with the index. Ten units ordered, four received, at 5.00 and an index of 2 give 6 x 5.00 x
    // 2 = 60.00. O.CODIGO_INDICE and O.VALOR_TOTAL have to stay in the GROUP BY because they are
    // used outside the SUM.
    p.Query.sql().setText(
        QStringLiteral(
            "SELECT /*PRG #1780*/ SUBSTR(O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA, 1, 12) \"Ordem Compra\", "
            "O.NUMERO_ORDEM \"Documento\", O.DATA_EMISSAO \"Data\", "
            "SUBSTR(DECODE(O.NUMERO_PROCESSO, NULL, NULL, O.ANO_PROCESSO || '/' || O.NUMERO_PROCESSO), 1, 12) "
            "\"Processo Compra\", "
            "O.PREVISAO_ENTREGA \"Previsão Entrega\", TRUNC(SYSDATE) - O.PREVISAO_ENTREGA \"Atraso\", "
            "TO_CHAR(NVL(O.VALOR_TOTAL, 0) * ") +
        fator +
        QStringLiteral(", '999G999G999G999D99') \"Valor\", "
                       "TO_CHAR(SUM((I.QUANTIDADE - NVL(I.QUANTIDADE_RECEBIDA, 0)) * I.VALOR_UNITARIO) * ") +
        fator +
        QStringLiteral(
            ", '999G999G999G999D99') \"Vr.Pendente\", D.DESCRICAO \"Índice\", "
            "TO_CHAR(NVL(O.VALOR_TOTAL, 0), '999G999G999G999D99') \"Valor Índice\" "
            "FROM ZELTA_MAT.ORDEM_COMPRA O JOIN ZELTA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA "
            "AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA "
            "JOIN ZELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL "
            "JOIN ZELTA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO "
            "JOIN ZELTA_FIN.INDICE D ON D.CODIGO_INDICE = O.CODIGO_INDICE "
            "WHERE O.CODIGO_EMPRESA = :CODIGO_EMPRESA AND O.ENVIADA = 1 AND O.APROVADO = 'S' AND O.DATA_BAIXA IS NULL "
            "AND I.APROVADO = 1 AND NVL(I.QUANTIDADE_RECEBIDA, 0) < I.QUANTIDADE AND O.CODIGO_FORNECEDOR IN ") +
        relacionados +
        QStringLiteral(
            " GROUP BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.NUMERO_ORDEM, O.DATA_EMISSAO, O.ANO_PROCESSO, "
            "O.NUMERO_PROCESSO, O.PREVISAO_ENTREGA, O.VALOR_TOTAL, O.CODIGO_INDICE, D.DESCRICAO"));
    p.Query.paramByName(QStringLiteral("FORNECEDOR")).setValue(CNPJEmitente);
    p.Query.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresaImportacao());
    // The index is taken at the date in edt_Data, at midnight, and not at today's date, while the
    // delay column counts up to SYSDATE.
    p.Query.paramByName(QStringLiteral("DATA_EMISSAO")).setValue(QDateTime(edt_Data->date(), QTime(0, 0)));
    p.ResultField = 2;
    p.WordSearch = false;
    p.resize(750, p.height());
    const QVariant escolha = p.Open();
    // A null result means nothing was chosen, and the memo and the material data stay as they
    // were.
    if (escolha.isNull()) return;
    Memo_OrdemCompra->appendPlainText(escolha.toString());
    atualizaDadosMateriais();
}

// Splits by position: the first four characters are the year, the fifth is skipped as the
// separator, and the rest is the number. The reference 2024/123 gives 2024 and 123. An order that
// isn't found yields an empty string, which carregaOrdensCompraXML takes as a reason to leave it
// out.
QString Form::retornaNumeroOrdem(const QString& referencia) {
    const double ano = TextoParaNumero(referencia.left(4), 0);
    const double numero = TextoParaNumero(referencia.mid(5), 0);
    const QVariant r =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1780*/ NUMERO_ORDEM FROM ZELTA_MAT.ORDEM_COMPRA "
                                         "WHERE ANO_ORDEM_COMPRA = :ANO AND NUMERO_ORDEM_COMPRA = :NUMERO"),
                          {{QStringLiteral("ANO"), ano}, {QStringLiteral("NUMERO"), numero}});
    return r.isNull() ? QString() : r.toString();
}

// Merges the orders quoted in the XML into the memo. With no quoted orders it returns before
// touching the memo, so what the clerk listed stays exactly as typed.
void Form::carregaOrdensCompraXML() {
    if (RxMemoryOrdemCompra.isEmpty()) return;
    // The lines already listed, then the supplier's quoted orders that exist, each once.
    QStringList linhas;
    // Lines holding just spaces are dropped here, since linhasOrdens skips only lines with no
    // characters. Duplicates are found by exact text, so two spellings of one order both remain.
    for (const QString& l : linhasOrdens())
        if (!l.trimmed().isEmpty() && !linhas.contains(l)) linhas << l;
    Memo_OrdemCompra->clear();
    for (RxMemoryOrdemCompra.first(); !RxMemoryOrdemCompra.eof(); RxMemoryOrdemCompra.next()) {
        const QString n = retornaNumeroOrdem(RxMemoryOrdemCompra.fieldByName("NUMERO_ORDEM_COMPRA").asString());
        if (!n.isEmpty() && !linhas.contains(n)) linhas << n;
    }
    // Puts the cursor back on the first quoted order, since the loop leaves it at the end.
    RxMemoryOrdemCompra.first();
    Memo_OrdemCompra->setPlainText(linhas.join(u'\n'));
    atualizaDadosMateriais();
}

// Sets the flag that geraDistribuicaoCustoOrdens reads to choose between the two queries of
// rateioCusto, so it has to be brought up to date before that method runs. An empty memo returns
// no row and gives 0.
void Form::verificaOrdemCompraDireta() {
    Binds b;
    const QString oc = ordensEmTexto(QStringLiteral("ANO_ORDEM_COMPRA"), QStringLiteral("NUMERO_ORDEM_COMPRA"), b);
    db::Query q(DataBaseName());
    abreCom(q, QStringLiteral("SELECT /*PRG #1780*/ NVL(DIRETA, 0) DIRETA FROM ZELTA_MAT.ORDEM_COMPRA WHERE ") + oc, b);
    ordemCompraDireta = !q.isEmpty() && q.fieldByName("DIRETA").asInteger() == 1 ? 1 : 0;
}

void Form::rateioCusto(double material, bool direta) {
    Binds b{{QStringLiteral("MATERIAL"), material}};
    const QString oc =
        ordensEmTexto(direta ? QStringLiteral("ITC.ANO_ORDEM_COMPRA") : QStringLiteral("I.ANO_ORDEM_COMPRA"),
                      direta ? QStringLiteral("ITC.NUMERO_ORDEM_COMPRA") : QStringLiteral("I.NUMERO_ORDEM_COMPRA"), b);
    // A direct order takes the split from the cost lines recorded on its items, any other from the
    // requests linked to them. The LEFT JOINs keep a value whose request, commitment or cost
    // object is missing, so its share still counts in the total and arrives with null codes.
    const QString sql =
        direta
            ? QStringLiteral(
                  "SELECT /*PRG #1780*/ ITC.CODIGO_MATERIAL, IT.CODIGO_EMPENHO, E.DESCRICAO DESC_EMPENHO, "
                  "IT.CODIGO_OBJETO_CUSTO, O.DESCRICAO DESC_OBJETO_CUSTO, SUM(IT.VALOR) VALOR_TOTAL, "
                  "SUM(IT.VALOR) / SUM(SUM(IT.VALOR)) OVER () RATEIO FROM ZELTA_MAT.ITEM_COMPRA_CUSTO IT "
                  "JOIN ZELTA_MAT.ITEM_COMPRA ITC ON ITC.ID_ITEM_COMPRA = IT.ID_ITEM_COMPRA "
                  "LEFT JOIN ZELTA_GER.EMPENHO E ON E.CODIGO_EMPENHO = IT.CODIGO_EMPENHO "
                  "LEFT JOIN ZELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = IT.CODIGO_OBJETO_CUSTO "
                  "WHERE ITC.CODIGO_MATERIAL = :MATERIAL AND ") +
                  oc +
                  QStringLiteral(
                      " GROUP BY ITC.CODIGO_MATERIAL, IT.CODIGO_EMPENHO, E.DESCRICAO, IT.CODIGO_OBJETO_CUSTO, "
                      "O.DESCRICAO")
            : QStringLiteral(
                  "SELECT /*PRG #1780*/ I.CODIGO_MATERIAL, S.CODIGO_EMPENHO, E.DESCRICAO DESC_EMPENHO, "
                  "S.CODIGO_OBJETO_CUSTO, O.DESCRICAO DESC_OBJETO_CUSTO, SUM(I.VALOR_TOTAL) VALOR_TOTAL, "
                  "SUM(I.VALOR_TOTAL) / SUM(SUM(I.VALOR_TOTAL)) OVER () RATEIO FROM ZELTA_MAT.ITEM_COMPRA I "
                  "LEFT JOIN ZELTA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA "
                  "LEFT JOIN ZELTA_GER.EMPENHO E ON E.CODIGO_EMPENHO = S.CODIGO_EMPENHO "
                  "LEFT JOIN ZELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = S.CODIGO_OBJETO_CUSTO "
                  "WHERE I.CODIGO_MATERIAL = :MATERIAL AND ") +
                  oc +
                  QStringLiteral(
                      " GROUP BY I.CODIGO_MATERIAL, S.CODIGO_EMPENHO, E.DESCRICAO, S.CODIGO_OBJETO_CUSTO, O.DESCRICAO");
    // Both queries return the same column names, so insereLinhasRateio needn't know which one was
    // opened.
    abreCom(Q_RateioCusto, sql, b);
}

// Applies one share to the amounts of the current RxMemoryData record, so the result depends on
// where that cursor stands.
core::Decimal Form::valorRateio(const core::Decimal& rateio) const {
    // Each part its own share, rounded to the even cent; the cents the
    // rounding leaves are the clerk's to place.
    auto parte = [&](const char* c) {
        // Half-even sends an exact half cent to the even neighbour: 0.5 of 0.05 is 0.025 and
        // becomes 0.02, while 0.5 of 0.15 is 0.075 and becomes 0.08.
        return (rateio * RxMemoryData.fieldByName(c).asDecimal())
            .rounded(2, core::Rounding::HalfEven);
    };
    // Each amount is rounded before the sum, not the sum itself. A share of 0.25 over product
    // 100.00, discount 10.00, expenses 4.00 and freight 6.00 gives 25.00 - 2.50 + 1.00 + 1.50 =
    // 25.00.
    core::Decimal v = parte("ProdutoValor") - parte("DescontoItem") + parte("DespesasAcessorias") + parte("ValorFrete");
    // IPI and the retained ICMS ST enter the cost only when the V3 fields are in use.
    if (geracao_.camposV3) v = v + parte("ValorIPI") + parte("VALOR_ICMS_ST_RETIDO");
    return v;
}

// Adds one row per share for the current item. Rows posted before a failure stay in the dataset;
// the one in progress is cancelled, and the error goes on to the caller.
void Form::insereLinhasRateio() {
    db::MemDataset& d = RxMDistribuicaoCusto;
    auto f = [&d](const char* c) -> db::Field& { return d.fieldByName(c); };
    auto q = [this](const char* c) -> db::Field& { return Q_RateioCusto.fieldByName(c); };
    try {
        for (Q_RateioCusto.first(); !Q_RateioCusto.eof(); Q_RateioCusto.next()) {
            d.append();
            f("Valor").setAsDecimal(0);
            f("id_item").setAsInteger(RxMemoryData.fieldByName("id_item").asInteger());
            f("ProdutoPara").setAsString(q("CODIGO_MATERIAL").asString());
            f("CodigoAlmoxarifado").setAsFloat(RxMemoryData.fieldByName("CodigoAlmoxarifado").asFloat());
            f("CodigoContaContabil").setAsFloat(q("CODIGO_EMPENHO").isNull() ? 0 : q("CODIGO_EMPENHO").asFloat());
            // Written after the account code because that field's change handler fills
            // ContaContabil too; in this order the description from the purchase order is the one
            // that remains.
            f("ContaContabil").setAsString(q("DESC_EMPENHO").asString());
            // Without a cost object the code stays blank instead of becoming 0, so there is no
            // code to look up.
            if (q("CODIGO_OBJETO_CUSTO").asFloat() > 0)
                f("CodigoObjetoCusto").setAsString(q("CODIGO_OBJETO_CUSTO").asString());
            f("ObjetoCusto").setAsString(q("DESC_OBJETO_CUSTO").asString());
            f("Valor").setAsDecimal(valorRateio(q("RATEIO").asDecimal()));
            d.post();
        }
    } catch (...) {
        // After a successful post the dataset is back in browse state and there is nothing to
        // cancel; a failure between append and post leaves a half-filled row that has to go.
        if (d.state() != db::State::Browse) d.cancel();
        Q_RateioCusto.close();
        throw;
    }
    Q_RateioCusto.close();
}

// Proposes rows for a single material, always from the purchase requests, whatever
// ordemCompraDireta holds.
void Form::carregaDistribuicaoCusto(double material) {
    // The material already has its lines: they are kept.
    const QString codigo = QString::number(qint64(material));
    // The filter is lifted for the lookup because rows it hides would otherwise seem missing and
    // the material would be distributed twice. The earlier filter state is restored before either
    // way out.
    const bool filtrada = RxMDistribuicaoCusto.filtered();
    RxMDistribuicaoCusto.setFiltered(false);
    const bool tem =
        !RxMDistribuicaoCusto.lookup(QStringLiteral("ProdutoPara"), codigo, QStringLiteral("ProdutoPara")).isNull();
    RxMDistribuicaoCusto.setFiltered(filtrada);
    if (tem) return;
    rateioCusto(material, false);
    insereLinhasRateio();
}

// Proposes the whole distribution at once, and only into an empty dataset, so existing rows are
// not mixed with proposals. The filter goes off first because hidden rows must count as existing,
// and it stays off afterwards.
void Form::geraDistribuicaoCustoOrdens() {
    RxMDistribuicaoCusto.setFiltered(false);
    if (!RxMDistribuicaoCusto.isEmpty() || Memo_OrdemCompra->toPlainText().trimmed().isEmpty()) return;
    db::MemDataset& r = RxMemoryData;
    for (r.first(); !r.eof(); r.next()) {
        // Only direct-application items get a cost split. Two such items with the same material
        // each receive their own rows, told apart by id_item.
        if (r.fieldByName("AplicacaoDireta").asInteger() != 1) continue;
        rateioCusto(TextoParaNumero(r.fieldByName("ProdutoPara").asString(), 0), ordemCompraDireta == 1);
        insereLinhasRateio();
    }
}

// Without import data the company is null, and an SQL comparison with null is not true, so the
// order search and the account lookup find nothing.
QVariant Form::empresaImportacao() const { return dados() ? dados()->codEmpresa : QVariant(); }

void Form::RxMDistribuicaoCustoCodigoContaContabilChange(db::Field& campo) {
    if (campo.asString().isEmpty()) return;
    // An account is accepted when it belongs to the importing company or to a company that has the
    // importing one as a branch, so a branch can use its parent's accounts.
    const QVariant descricao = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1780*/ DESCRICAO FROM ZELTA_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA AND "
                       "(CODIGO_EMPRESA = :EMPRESA "
                       "OR CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL "
                       "= :EMPRESA))"),
        {{QStringLiteral("CONTA"), campo.asFloat()}, {QStringLiteral("EMPRESA"), empresaImportacao()}});
    if (descricao.isNull()) {
        ui::Dialogs::messageBox(QStringLiteral("Conta Contábil não existe!"), QStringLiteral("Distribuição de Custo"),
                                ui::MB_ICONINFORMATION | ui::MB_OK);
        // Leaves before the description is written, so an unknown account never receives one here.
        abort();
    }
    RxMDistribuicaoCusto.fieldByName("ContaContabil").setAsString(descricao.toString());
}

// Same pattern as the account rule, but the code is kept as text in the row and has to be
// converted for the lookup. Cost objects are not restricted by company.
void Form::RxMDistribuicaoCustoCodigoObjetoCustoChange(db::Field& campo) {
    if (campo.asString().isEmpty()) return;
    const QVariant descricao = db::Query::scalar(
        QStringLiteral(
            "SELECT /*PRG #1780*/ DESCRICAO FROM ZELTA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :CODIGO"),
        {{QStringLiteral("CODIGO"), TextoParaNumero(campo.asString(), -1)}});
    if (descricao.isNull()) {
        ui::Dialogs::messageBox(QStringLiteral("Objeto de Custo não existe!"), QStringLiteral("Distribuição de Custo"),
                                ui::MB_ICONINFORMATION | ui::MB_OK);
        abort();
    }
    RxMDistribuicaoCusto.fieldByName("ObjetoCusto").setAsString(descricao.toString());
}

// A zero value is refused only once an account is set. That lets BIncluirDistribuicaoClick post a
// fresh row with value 0 and no account, which the clerk then fills in.
void Form::RxMDistribuicaoCustoBeforePost(db::DataSet& d) {
    if (d.fieldByName("Valor").asDecimal() == 0 && d.fieldByName("CodigoContaContabil").asFloat() > 0) {
        ui::Dialogs::messageDlg(QStringLiteral("É necessário informar o Valor! "), ui::mtError, ui::mbOK);
        abort();
    }
}

// Adds a blank row tied to the current invoice item and posts it at once, then moves to the
// account column, the next thing to fill in. With no invoice item there is nothing to tie it to.
void Form::BIncluirDistribuicaoClick(QObject*) {
    if (RxMemoryData.isEmpty()) return;
    db::MemDataset& d = RxMDistribuicaoCusto;
    d.append();
    d.fieldByName("Valor").setAsDecimal(0);
    d.fieldByName("id_item").setAsInteger(RxMemoryData.fieldByName("id_item").asInteger());
    d.fieldByName("ProdutoPara").setAsString(RxMemoryData.fieldByName("ProdutoPara").asString());
    d.fieldByName("CodigoAlmoxarifado").setAsFloat(RxMemoryData.fieldByName("CodigoAlmoxarifado").asFloat());
    d.post();
    if (ui::GridColumn* c = cxGrid5->columnByField(QStringLiteral("CodigoContaContabil")))
        cxGrid5->setSelectedColumn(c);
}

void Form::BExcluirDistribuicaoClick(QObject*) {
    if (!RxMDistribuicaoCusto.isEmpty()) RxMDistribuicaoCusto.del();
}

// Searches a code for the current row, for the account or cost object column; other columns are
// ignored. A search that returns no code leaves the row untouched.
void Form::botaoDistribuicaoClick(const QString& campo) {
    db::MemDataset& d = RxMDistribuicaoCusto;
    if (d.isEmpty()) return;
    const bool conta = campo == QLatin1String("CodigoContaContabil");
    if (!conta && campo != QLatin1String("CodigoObjetoCusto")) return;
    QString codigo;
    pesquisaCodigo(conta ? 8 : 9, codigo);
    if (codigo.isEmpty()) return;
    // A row already being inserted or edited keeps its state and its pending input; only a row at
    // rest has to be put into edit. The row is not posted here.
    if (d.state() == db::State::Browse) d.edit();
    d.fieldByName(campo).setAsString(codigo);
}

// The key acts on the selected column, and botaoDistribuicaoClick decides whether that column has
// a search.
void Form::cxGrid5KeyDown(int key) {
    if (key != 114) return;
    if (ui::GridColumn* c = cxGrid5->selectedColumn()) botaoDistribuicaoClick(c->fieldName());
}

// Needs the dataset's fields to exist already, since the handlers are attached to the field
// objects. They capture this form, so the dataset must not raise them after the form is gone.
void Form::ligaRegrasOrdens() {
    db::MemDataset& d = RxMDistribuicaoCusto;
    d.fieldByName("CodigoContaContabil").onChange = [this](db::Field& f) {
        RxMDistribuicaoCustoCodigoContaContabilChange(f);
    };
    d.fieldByName("CodigoObjetoCusto").onChange = [this](db::Field& f) {
        RxMDistribuicaoCustoCodigoObjetoCustoChange(f);
    };
    d.beforePost = [this](db::DataSet& ds) { RxMDistribuicaoCustoBeforePost(ds); };
    if (db::Field* v = d.findField(QStringLiteral("Valor"))) ui::setValueKind(*v, ui::ValueKind::Money);
    // An account is a code, not an amount.
    if (db::Field* c = d.findField(QStringLiteral("CodigoContaContabil"))) c->setDisplayFormat(QStringLiteral("0"));
}

} // namespace zelta
