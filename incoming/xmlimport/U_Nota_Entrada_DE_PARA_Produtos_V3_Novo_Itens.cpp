// The import window's item grid: the searches behind its column buttons, the
// checks and recomputations of the "PARA" values the clerk sets, and the
// checks the save reuses (CFOP direction, warehouse, unit).
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/xmlimport/U_PesquisasImportacaoXml.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
using Binds = QList<std::pair<QString, QVariant>>;

// Closes the query before changing its text, so one Query object can run several statements in
// turn. Parameters are set by name, so the order of the pairs need not follow the SQL: the
// warehouse search binds MATERIAL before EMPRESA although its text uses them the other way round.
// A name given here has to appear in the text.
void abre(db::Query& q, const QString& sql, const Binds& binds) {
    q.close();
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.open();
}

// Answers only whether at least one row comes back. The selected columns do not matter, which is
// why its callers select a plain 1.
bool existe(const QString& sql, const Binds& binds) {
    db::Query q(DataBaseName());
    abre(q, sql, binds);
    return !q.isEmpty();
}

// A material code as the database keeps it; -1 for a text that is no number.
double codigoMaterial(const QString& texto) { return TextoParaNumero(texto.trimmed(), -1); }

// The first character of a CFOP as a digit ("" for none).
QString primeiroDigito(const QString& cfop) {
    // "6102" gives "6". The digit stays text because the callers look it up in tables keyed by
    // text or compare it with literals.
    const QString s = cfop.trimmed();
    return s.isEmpty() ? QString() : s.left(1);
}

} // namespace

// Turns the memo's "year/number" lines into one condition and appends the matching values to the
// caller's binds. Two lines "2023/15" and "2023/16" give "((ano = :OC_ANO0 AND numero = :OC_NUM0)
// OR (ano = :OC_ANO1 AND numero = :OC_NUM1))" and four binds. The column names go into the text as
// given, so they must be constants of the code; only the memo's values are bound.
QString Janela::condicaoOrdens(const QString& ano, const QString& numero, Binds& binds) const {
    QStringList partes;
    int i = 0;
    for (const QString& linha : Memo_OrdemCompra) {
        const int barra = linha.indexOf(u'/');
        // A line without a slash is no order and is skipped before i moves on, so the parameter
        // numbers stay without gaps and each name in the text has its value.
        if (barra < 0) continue;
        const QString a = QStringLiteral("OC_ANO%1").arg(i), n = QStringLiteral("OC_NUM%1").arg(i);
        binds << std::pair{a, QVariant(TextoParaNumero(linha.left(barra), -1))}
              << std::pair{n, QVariant(TextoParaNumero(linha.mid(barra + 1), -1))};
        partes << QStringLiteral("(%1 = :%2 AND %3 = :%4)").arg(ano, a, numero, n);
        ++i;
    }
    // With no usable line the condition must still be valid SQL after the caller's "AND", and must
    // match no order rather than all of them. The outer parentheses keep the ORs from mixing with
    // the caller's other conditions.
    return partes.isEmpty() ? QStringLiteral("1 = 0") : u'(' + partes.join(QStringLiteral(" OR ")) + u')';
}

// --- Searches ------------------------------------------------------------------

QString Janela::abrePesquisa(const QString& sql, const Binds& binds, int campoPadrao) {
    // The search window is created at the first search and the same instance serves the later
    // ones, reached through the global pointer.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant r = F_PesquisaGlobal5->Open(sql, binds, 1, campoPadrao, 3, pgWordSearch, QString());
    // A null answer becomes an empty text, which is how the callers recognise that no code was
    // chosen.
    return r.isNull() ? QString() : r.toString();
}

// Finds the supplier by the document's CNPJ. The stored CGC loses its dots, slash and hyphens
// before the comparison, so CNPJEmitente has to hold the bare characters. If several suppliers
// share the number, the lowest code wins. With no match the result is 0 and *uf is emptied; a
// caller that needs no state may pass a null pointer.
double Janela::codigoFornecedorEmitente(QString* uf) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG #1766*/ CODIGO_FORNECEDOR, UF FROM ZELTA_MAT.FORNECEDOR WHERE REPLACE(REPLACE(REPLACE(CGC, '.', ''), '/', ''), '-', '') = :CNPJ "
                          "ORDER BY CODIGO_FORNECEDOR"),
           {{QStringLiteral("CNPJ"), CNPJEmitente}});
    if (uf) *uf = q.isEmpty() ? QString() : q.fieldByName("UF").asString();
    return q.isEmpty() ? 0 : q.fieldByName("CODIGO_FORNECEDOR").asFloat();
}

// Tells whether the chosen entry category is registered as an exception for the recipient's state.
// A category box that holds no number is looked up as 0. Both the CFOP list and the direction
// check ask this, so that they agree on when the in-state or out-of-state restriction is lifted.
bool Janela::temCategoriaExcecaoUF() {
    return existe(QStringLiteral("SELECT /*PRG #1766*/ 1 FROM ZELTA_MAT.CATEGORIA_EXCECAO_UF_CFOP WHERE UF = :UF "
                                 "AND SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"),
                  {{QStringLiteral("UF"), UfDestinatario},
                   {QStringLiteral("CATEGORIA"), TextoParaNumero(edt_CategoriaEntrada->text(), 0)}});
}

// Sets ExisteRegraNFE and SQLRegraCFOPNFE from the current row's CfopDe, so it has to run again
// whenever the row changes. On the early return both members keep the values they had.
void Janela::defineRegraCFOP() {
    // A CT-e uses the generic list where it has its own rule.
    if (geracao_.regraCfopCTe && TipoDocumentoXML != QLatin1String("NFe")) return;
    // Pairs the first digit of the issuer's outgoing CFOP with that of the entry CFOP: a document
    // line with "6102" may only be entered under a code starting with 2.
    static const QHash<QString, QString> entrada{{QStringLiteral("5"), QStringLiteral("1")},
                                                 {QStringLiteral("6"), QStringLiteral("2")},
                                                 {QStringLiteral("7"), QStringLiteral("3")}};
    // Only the table's value, one of 1, 2 or 3, is joined to the SQL, never the document's own
    // text. Any other first digit, or an empty CFOP, means there is no rule and clears the
    // statement.
    const QString d = primeiroDigito(RxMemoryData.fieldByName("CfopDe").asString());
    ExisteRegraNFE = entrada.contains(d);
    SQLRegraCFOPNFE = ExisteRegraNFE ? QStringLiteral("SELECT /*PRG #1766*/ CODIGO_NATUREZA_OPERACAO \"Código\", NOME \"Descrição\" "
                                                      "FROM ZELTA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'E' "
                                                      "AND SUBSTR(TO_CHAR(CODIGO_NATUREZA_OPERACAO), 1, 1) = '") +
                                           entrada.value(d) + QStringLiteral("' ORDER BY 1")
                                     : QString();
}

// Builds the list of entry CFOPs allowed for the current row. The search button shows it and the
// CfopPara validation tests a typed code against it, so a change here alters both. Every path ends
// in " ORDER BY 1", which that validation strips from the text, and the binds filled here must
// travel with the statement.
QString Janela::sqlCfopEntrada(Binds& binds) {
    QString ufFornecedor;
    codigoFornecedorEmitente(&ufFornecedor);
    defineRegraCFOP();
    // The digit rule is complete in itself and needs no binds. A generation that chooses the CFOP
    // by state passes over it, even where a rule exists, and goes on to compare the two states.
    if (ExisteRegraNFE && !geracao_.cfopPorEstadoComIpiPadrao) return SQLRegraCFOPNFE;
    const QString ufEmpresa = db::Query::scalar(QStringLiteral("SELECT UF FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                                                {{QStringLiteral("E"), CodigoEmpresa}})
                                  .toString();
    QString sql = QStringLiteral("SELECT /*PRG #1766*/ CODIGO_NATUREZA_OPERACAO \"Código\", NOME \"Descrição\" "
                                 "FROM ZELTA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'E'");
    // Normally the list is cut to natures of type DE when supplier and company are in the same
    // state, and FE otherwise. For a permitted interstate transport whose category is an exception
    // the filter is dropped, along with its bind, and both types are offered.
    if (!(geracao_.regraCfopCTe && vPermiteTrasporteInterestadual == 1 && temCategoriaExcecaoUF())) {
        sql += QStringLiteral(" AND TIPO_NATUREZA = :TIPO");
        binds << std::pair{QStringLiteral("TIPO"), QVariant(ufFornecedor == ufEmpresa ? QStringLiteral("DE") : QStringLiteral("FE"))};
    }
    return sql + QStringLiteral(" ORDER BY 1");
}

// Runs the search for a column and returns the chosen code, or an empty text when nothing was
// chosen or the type has no search. The numbers are a contract with the callers: botaoColunaClick
// maps its columns to 0 to 5, 7 and 10. Material, remittance, account and cost searches depend on
// the current row, so the cursor must already stand on it.
QString Janela::retornaPesquisa(int tipo) {
    Binds b;
    const QString material = RxMemoryData.fieldByName("ProdutoPara").asString();
    switch (tipo) {
    case 0: {
        // With orders in the memo, their materials are listed first with the order beside them,
        // and the UNION ALL then adds every unblocked material with a null order. Oracle sorts
        // nulls last in ascending order, so "ORDER BY 2, 1" keeps the ordered ones on top. A
        // material on an order therefore appears twice.
        if (!Memo_OrdemCompra.isEmpty()) {
            const QString ordens = condicaoOrdens(QStringLiteral("I.ANO_ORDEM_COMPRA"), QStringLiteral("I.NUMERO_ORDEM_COMPRA"), b);
            return abrePesquisa(QStringLiteral("SELECT /*PRG #1766*/ \"Código\", \"Ordem Compra\", \"Descrição\" FROM ("
                                               "SELECT M.CODIGO_MATERIAL \"Código\", SUBSTR(I.ANO_ORDEM_COMPRA || '/' || "
                                               "I.NUMERO_ORDEM_COMPRA, 1, 15) \"Ordem Compra\", M.NOME \"Descrição\" "
                                               "FROM ZELTA_MAT.ITEM_COMPRA I JOIN ZELTA_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL "
                                               "WHERE M.SITUACAO = 'D' AND ") +
                                    ordens +
                                    QStringLiteral(" UNION ALL SELECT M.CODIGO_MATERIAL, NULL, M.NOME FROM ZELTA_MAT.V_MATERIAL M "
                                                   "WHERE M.SITUACAO = 'D') ORDER BY 2, 1"),
                                b, 2);
        }
        if (!geracao_.codigoProdutoNaPesquisa)
            return abrePesquisa(QStringLiteral("SELECT /*PRG #1766*/ M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\" "
                                               "FROM ZELTA_MAT.V_MATERIAL M WHERE M.SITUACAO = 'D' ORDER BY 1"),
                                b, 2);
        QString sql = QStringLiteral("SELECT /*PRG #1766*/ M.CODIGO_MATERIAL \"Código Material\", M.CODIGO_PRODUTO_IMPORTACAO "
                                     "\"Código Produto\", M.NOME \"Descrição\" FROM ZELTA_MAT.V_MATERIAL M WHERE M.SITUACAO = 'D'");
        // An empty report dataset counts as report 0, and the restriction needs an id above 0, so
        // an ordinary entry sees the full material list.
        const double bo = RxMemoryBO.isEmpty() ? 0 : RxMemoryBO.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").asFloat();
        if (solicita_boletim_ocorrencia == 1 && bo > 0) {
            // A return answers its occurrence report: only the report's products.
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI JOIN ZELTA_VEN.PRODUTO P "
                                  "ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = :BO "
                                  "AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL)");
            b << std::pair{QStringLiteral("BO"), QVariant(bo)};
        }
        return abrePesquisa(sql + QStringLiteral(" ORDER BY 1"), b, 3);
    }
    case 1: {
        const QString sql = sqlCfopEntrada(b);
        return abrePesquisa(sql, b, 2);
    }
    // Types 2, 3 and 4 list the tax situations. IPI and PIS/Cofins are kept per operation and show
    // only the rows marked 'E', the same filter their field validations use, so a code picked here
    // passes those checks.
    case 2:
        return abrePesquisa(QStringLiteral("SELECT /*PRG #1766*/ CODIGO_SITUACAO_TRIBUTARIA \"Código\", DESCRICAO \"Descrição\" "
                                           "FROM ZELTA_FIS.SITUACAO_TRIBUTARIA ORDER BY 1"),
                            b, 2);
    case 3:
        return abrePesquisa(QStringLiteral("SELECT /*PRG #1766*/ CODIGO_SITUACAO_IPI \"Código\", DESCRICAO \"Descrição\" "
                                           "FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'E' ORDER BY 1"),
                            b, 2);
    case 4:
        return abrePesquisa(QStringLiteral("SELECT /*PRG #1766*/ CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\" "
                                           "FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E' ORDER BY 1"),
                            b, 2);
    // Offers only the company's warehouses that already have a stock row for the line's material.
    // verificaAlmoxarifadoMaterial asks for the same stock row, so a choice from this list
    // satisfies it.
    case 5:
        return abrePesquisa(QStringLiteral("SELECT /*PRG #1766*/ A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\" "
                                           "FROM ZELTA_MAT.V_ALMOXARIFADO A WHERE A.CODIGO_EMPRESA = :EMPRESA "
                                           "AND EXISTS (SELECT 1 FROM ZELTA_MAT.ESTOQUE E "
                                           "WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO AND E.CODIGO_MATERIAL = :MATERIAL) "
                                           "ORDER BY 1"),
                            {{QStringLiteral("MATERIAL"), codigoMaterial(material)}, {QStringLiteral("EMPRESA"), CodigoEmpresa}}, 2);
    case 6:
        return abrePesquisa(QStringLiteral("SELECT /*PRG #1766*/ CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\" "
                                           "FROM ZELTA_MAT.FORNECEDOR ORDER BY 1"),
                            b, 2);
    // Offers only units with a conversion registered for the material. The UnidadeMaterial
    // validation looks in the same conversion table, so a unit from this list is accepted there.
    case 7:
        return abrePesquisa(QStringLiteral("SELECT /*PRG #1766*/ U.CODIGO_UNIDADE_MEDIDA \"Código\", U.DESCRICAO \"Descrição\" "
                                           "FROM ZELTA_MAT.UNIDADE_MEDIDA U JOIN ZELTA_MAT.CONVERSAO_UNIDADE C "
                                           "ON C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA WHERE C.CODIGO_MATERIAL = :MATERIAL "
                                           "ORDER BY 1"),
                            {{QStringLiteral("MATERIAL"), codigoMaterial(material)}}, 2);
    // The remittance column exists only in some generations; elsewhere an empty text ends the
    // click without opening a search. The list is narrowed by the supplier and the line's
    // material.
    case 10: {
        if (!geracao_.colunasRemessaCaixaReducaoST) return QString();
        const QString sql = importacaoxml::sqlNotasRemessa(codigo_fornecedor, codigoMaterial(material), b);
        return abrePesquisa(sql, b, 2);
    }
    case 8: {
        // The accounts the line's material group allows, kept in the chart of
        // the company or of its head company.
        const QString produto = RxMDistribuicaoCusto.isEmpty()
                                    ? material
                                    : RxMDistribuicaoCusto.fieldByName("ProdutoPara").asString();
        const QString sql = importacaoxml::sqlContasMaterial(codigoMaterial(produto), CodigoEmpresa, true, b);
        return abrePesquisa(sql, b, 2);
    }
    // The cost objects depend on the account already set on the current cost split row, so the
    // account is chosen first. Without split rows the account is passed as 0.
    case 9: {
        const double conta = RxMDistribuicaoCusto.isEmpty()
                                 ? 0
                                 : RxMDistribuicaoCusto.fieldByName("CodigoContaContabil").asFloat();
        const QString sql = importacaoxml::sqlObjetosCusto(conta, CodigoEmpresa, b);
        return abrePesquisa(sql, b, 2);
    }
    default:
        return QString();
    }
}

// Handles the button in a grid cell: finds the column's search, lets the clerk choose, then writes
// the code into the current row. Writing goes through the field events wired in ligaEventosItens,
// so a chosen code meets the same checks as a typed one. A column missing from the table is
// ignored.
void Janela::botaoColunaClick(const QString& campo) {
    db::MemDataset& r = RxMemoryData;
    if (r.isEmpty()) return;
    static const QHash<QString, int> tipos{{QStringLiteral("ProdutoPara"), 0}, {QStringLiteral("CfopPara"), 1},
                                           {QStringLiteral("IcmsPara"), 2},    {QStringLiteral("IpiPara"), 3},
                                           {QStringLiteral("CofinsPara"), 4},  {QStringLiteral("CodigoAlmoxarifado"), 5},
                                           {QStringLiteral("UnidadeMaterial"), 7}, {QStringLiteral("NotaRemessa"), 10}};
    if (!tipos.contains(campo)) return;
    const int tipo = tipos.value(campo);
    // The automatic rules give the tax codes: their searches are refused.
    if (tipo >= 1 && tipo <= 4 && vImpostoEntradaAutomatico) zelta::abort();
    const QString codigo = retornaPesquisa(tipo);
    // The search runs before the row is put into edit, so leaving it without a choice changes
    // neither the row nor its state.
    if (codigo.isEmpty()) return;
    auto editando = [&r] { return r.state() == db::State::Edit || r.state() == db::State::Insert; };
    // An edit already under way is continued, so the values the clerk has pending in other columns
    // are kept.
    if (!editando()) r.edit();
    if (tipo == 0) {
        r.fieldByName("ProdutoPara").setAsString(codigo);
        const QVariant direta = db::Query::scalar(
            QStringLiteral("SELECT NVL(APLICACAO_DIRETA, 0) FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :M"),
            {{QStringLiteral("M"), codigoMaterial(codigo)}}, 0);
        int aplicacao = direta.toInt();
        // The orders are consulted only when the material's own record does not already say direct
        // use. A single requisition of type 2 for this material and supplier, on any order in the
        // memo, is enough to turn the flag to 1.
        if (aplicacao == 0 && !Memo_OrdemCompra.isEmpty()) {
            // Bought for a requisition of direct use.
            Binds b{{QStringLiteral("MATERIAL"), codigoMaterial(codigo)}, {QStringLiteral("FORNECEDOR"), codFornec}};
            // Appends the order values behind MATERIAL and FORNECEDOR in the same list, since the
            // finished statement needs them all.
            const QString ordensOC = condicaoOrdens(QStringLiteral("O.ANO_ORDEM_COMPRA"), QStringLiteral("O.NUMERO_ORDEM_COMPRA"), b);
            if (existe(QStringLiteral("SELECT /*PRG #1766*/ 1 FROM ZELTA_MAT.ORDEM_COMPRA O JOIN ZELTA_MAT.SOLICITACAO_COMPRA S "
                                      "ON S.NUMERO_PROCESSO = O.NUMERO_PROCESSO AND S.ANO_PROCESSO = O.ANO_PROCESSO "
                                      "WHERE S.TIPO = 2 AND S.CODIGO_MATERIAL = :MATERIAL "
                                      "AND O.CODIGO_FORNECEDOR = :FORNECEDOR AND ") +
                           ordensOC,
                       b))
                aplicacao = 1;
        }
        // Written after ProdutoPara, whose events also set this field, so the value worked out
        // here is the one the row keeps.
        r.fieldByName("AplicacaoDireta").setAsInteger(aplicacao);
        if (aplicacao == 1 && !geracao_.paineisOrigem) {
            // The memo's orders become the order table the first time a
            // direct-application material is chosen.
            if (RxMemoryOrdemCompra.isEmpty())
                for (const QString& linha : Memo_OrdemCompra) {
                    RxMemoryOrdemCompra.append();
                    // The whole "year/number" text goes into the field, cut to 15 characters, the
                    // same length the material search gives its order column.
                    RxMemoryOrdemCompra.fieldByName("NUMERO_ORDEM_COMPRA").setAsString(linha.left(15));
                    RxMemoryOrdemCompra.post();
                }
            distribuiCustoItemOrdemCompra(codigo);
        } else if (aplicacao == 1 && !Memo_OrdemCompra.isEmpty()) {
            distribuiCustoItemOrdemCompra(codigo);
        }
        RxMemoryDataAfterScroll(r);
        // The product branch ends here without posting the row itself, and so does the warehouse
        // branch below. The other columns fall through to the post at the end.
        return;
    }
    if (tipo == 5) {
        // The search answers with text while the warehouse is written as a number, so this column
        // cannot share the text assignment below.
        r.fieldByName(campo).setAsFloat(codigo.toDouble());
        return;
    }
    r.fieldByName(campo).setAsString(codigo);
    if (tipo == 7) {
        const QString material = r.fieldByName("ProdutoPara").asString();
        // A newly chosen unit needs its own factor. It is fetched before the row is posted, so
        // that the converted quantity, recomputed when the factor changes, is stored together with
        // the unit.
        if (!material.isEmpty()) AtualizaFatorConversao(material, codigo);
    }
    if (editando()) r.post();
}

// --- Units and quantities -----------------------------------------------------------

void Janela::AtualizaFatorConversao(const QString& material, const QString& unidade) {
    // The default given to scalar is an invalid QVariant, which separates "no conversion row" from
    // a factor that was found. The unit goes through unidadeComparada, so its case follows the
    // generation.
    const QVariant fator = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1766*/ FATOR_CONVERSAO FROM ZELTA_MAT.V_CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = :MATERIAL "
                       "AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"),
        {{QStringLiteral("MATERIAL"), codigoMaterial(material)}, {QStringLiteral("UNIDADE"), unidadeComparada(unidade)}}, QVariant());
    db::MemDataset& r = RxMemoryData;
    // Only a browsing row is switched to edit. The method is also called in the middle of an edit,
    // which must go on undisturbed, and it leaves the posting to its caller.
    if (r.state() == db::State::Browse) r.edit();
    // The factor of the row's own unit as the catalog holds it now: the save writes over that one only.
    if (unidadeComparada(unidade) == unidadeComparada(r.fieldByName("UnidadeMedida").asString().trimmed()))
        r.fieldByName("FatorConversaoLido")
            .setValue(fator.isValid() && !fator.isNull() ? QVariant(db::values::toDecimal(fator).toString()) : QVariant());
    // Without a conversion the row keeps the factor it already has. rxmDataProdutoChange and
    // validaMateriaisItens rely on this when they call the method twice with different units.
    if (!fator.isValid()) return;
    r.fieldByName("FatorConversao").setAsDecimal(db::values::toDecimal(fator));
}

// Gives the quantity in the stock unit. When calcula_qtd is not 0 the converted quantity handed in
// is taken as it is. Otherwise the database function supplies the factor: 4 boxes with a factor of
// 12 give 48. The product is not rounded here, unlike the one the FatorConversao event computes.
core::Decimal Janela::retornaQtd(double material, const core::Decimal& quantidade,
                                 const core::Decimal& quantidadeConvertida, const QString& unidade) {
    if (calcula_qtd != 0) return quantidadeConvertida;
    const QVariant fator = db::Query::scalar(
        QStringLiteral("SELECT zelta_mat.f_fator_conversao_compra(:cod_material,:unidade) FATOR_CONVERSAO FROM Dual"),
        {{QStringLiteral("cod_material"), material}, {QStringLiteral("unidade"), unidade}}, 0);
    return quantidade * db::values::toDecimal(fator);
}

// Both sides of a unit comparison have to pass through this. In a generation with upper-case units
// "cx" and "CX" are then the same unit; in the others they differ. Blanks are not trimmed, so the
// caller does that where it matters.
QString Janela::unidadeComparada(const QString& unidade) const {
    return geracao_.unidadesMaiusculas ? unidade.toUpper() : unidade;
}

void Janela::validaUnidadeMedida(const QString& unidade) {
    if (!existe(QStringLiteral("SELECT /*PRG #1766*/ 1 FROM ZELTA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :U"),
                {{QStringLiteral("U"), unidadeComparada(unidade)}}))
        recusaEntrada(QStringLiteral("Nota Entrada"), QStringLiteral("Unidade de Medida informada não existe! Por Favor verifique!"));
}

// Returns true when the material has a stock row in the warehouse. Otherwise a batch import gets
// an exception, since nobody is there to answer a dialog, while an interactive one shows the
// message and returns false. The caller must therefore test the result; the dialog alone stops
// nothing.
bool Janela::verificaAlmoxarifadoMaterial(double almoxarifado, double material) {
    if (existe(QStringLiteral("SELECT /*PRG #1766*/ 1 FROM ZELTA_MAT.ESTOQUE WHERE CODIGO_ALMOXARIFADO = :A AND CODIGO_MATERIAL = :M"),
               {{QStringLiteral("A"), almoxarifado}, {QStringLiteral("M"), material}}))
        return true;
    // Codes are doubles, and 15 significant digits print them in full. With the default of 6, a
    // material 1234567 would read 1.23457e+06 in the message.
    const QString texto = QStringLiteral("ATENÇÃO: O almoxarifado ") + QString::number(almoxarifado, 'g', 15) +
                          QStringLiteral(" não está permitido para o material/produto ") + QString::number(material, 'g', 15) +
                          QStringLiteral("!\r\nVerifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.");
    if (ImportacaoEmLote) throw Exception(texto);
    ui::Dialogs::messageDlg(texto, ui::mtInformation, ui::mbOK);
    return false;
}

// --- CFOP -------------------------------------------------------------------------------

void Janela::verificaCfopEntrada() {
    // Compares the direction of the row's entry CFOP with the one expected. It returns normally
    // only when they agree or no rule applies; a mismatch leaves by exception or abort, so callers
    // need no result. For example CfopDe "6102" expects 2, so CfopPara "1102" is refused and
    // "2102" passes.
    const QString d = primeiroDigito(RxMemoryData.fieldByName("CfopDe").asString());
    const QString cfopPara = RxMemoryData.fieldByName("CfopPara").asString();
    const QString p = primeiroDigito(cfopPara);
    // Stays empty when no rule applies, for instance when CfopDe starts with something other than
    // 5, 6 or 7, or when the transport exception holds. An empty expectation accepts any CFOP.
    QString esperado;
    if (TipoDocumentoXML == QLatin1String("NFe") || !geracao_.regraCfopCTe) {
        if (d == QLatin1String("5")) esperado = QStringLiteral("1");
        else if (d == QLatin1String("6")) esperado = QStringLiteral("2");
        else if (d == QLatin1String("7")) esperado = QStringLiteral("3");
    } else if (!(vPermiteTrasporteInterestadual == 1 && temCategoriaExcecaoUF())) {
        // Where transport documents have their own rule, the digit comes from comparing the two
        // states and not from the document's CFOP: equal states expect 1, different ones 2.
        esperado = UF == UfDestinatario ? QStringLiteral("1") : QStringLiteral("2");
    }
    if (esperado.isEmpty() || p == esperado) return;
    static const QHash<QString, QString> onde{{QStringLiteral("1"), QStringLiteral("Dentro do Estado")},
                                              {QStringLiteral("2"), QStringLiteral("Fora do Estado")},
                                              {QStringLiteral("3"), QStringLiteral("em Exportação")}};
    const QString texto = QStringLiteral("O CFOP informado ") + cfopPara +
                          QStringLiteral(" está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para "
                                         "utilização ") +
                          onde.value(esperado) + QStringLiteral("! Por favor, verifique!");
    // Generations differ in how the refusal is told, by exception or by a box followed by an
    // abort. Both end the operation, so no code after the call runs with the wrong CFOP.
    if (!geracao_.avisosEmCaixa) throw Exception(QStringLiteral(" - ") + texto);
    ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
    zelta::abort();
}

// --- Material ---------------------------------------------------------------------------

bool Janela::leMaterial(const QString& material, bool maiusculas, bool restricaoBO, QString& nome, QString& unidadePrincipal,
                        QString& unidade) {
    // Reads the material's name, its main unit and the unit the line should use. The document's
    // unit is the candidate, in upper case when the caller asks. A false result covers both a
    // missing material and a blocked one, and leaves the three output texts untouched.
    const QString doc = RxMemoryData.fieldByName("UnidadeMedida").asString();
    Binds b{{QStringLiteral("MATERIAL"), codigoMaterial(material)},
            {QStringLiteral("UNIDADE"), maiusculas ? doc.toUpper() : doc}};
    // The conversion is a LEFT JOIN, with the unit test inside the join condition. In the WHERE
    // clause those tests would drop the material whenever its document unit has no conversion, and
    // it would be reported as missing.
    QString sql = QStringLiteral(
        "SELECT /*PRG #1766*/ M.NOME, M.CODIGO_UNIDADE_MEDIDA UNIDADE_MEDIDA_PRINCIPAL, C.UNIDADE_MEDIDA_CONVERSAO "
        "FROM ZELTA_MAT.V_MATERIAL M LEFT JOIN ZELTA_MAT.CONVERSAO_UNIDADE C ON C.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
        "AND C.UNIDADE_MEDIDA_CONVERSAO = :UNIDADE AND EXISTS (SELECT 1 FROM ZELTA_MAT.UNIDADE_MEDIDA U "
        "WHERE U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO) "
        "WHERE M.CODIGO_MATERIAL = :MATERIAL AND M.SITUACAO = 'D'");
    const double bo = RxMemoryBO.isEmpty() ? 0 : RxMemoryBO.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").asFloat();
    // Only validaMateriaisItens asks for this restriction; rxmDataProdutoChange passes false and
    // accepts any unblocked material.
    if (restricaoBO && solicita_boletim_ocorrencia == 1 && bo > 0) {
        // Only the products of the chosen occurrence report come back.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI JOIN ZELTA_VEN.PRODUTO P "
                              "ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = :BO "
                              "AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL)");
        b << std::pair{QStringLiteral("BO"), QVariant(bo)};
    }
    db::Query q(DataBaseName());
    abre(q, sql, b);
    if (q.isEmpty()) return false;
    nome = q.fieldByName("NOME").asString();
    unidadePrincipal = q.fieldByName("UNIDADE_MEDIDA_PRINCIPAL").asString();
    const QString conversao = q.fieldByName("UNIDADE_MEDIDA_CONVERSAO").asString();
    // A document in "CX" keeps "CX" if the material has that conversion. If not, the line falls
    // back to the main unit, say "UN".
    unidade = conversao.isEmpty() ? unidadePrincipal : conversao;
    return true;
}

// Decides the row's warehouse and whether the material is for direct use. It starts from the
// material's own record and lets the orders in the memo override it, through the order item or the
// requisition behind it. The two callers pass validacao differently, false after a product change
// and true when all rows are refreshed, which selects the tables read.
void Janela::almoxarifadoEAplicacao(const QString& material, bool validacao) {
    db::MemDataset& r = RxMemoryData;
    const double codigo = codigoMaterial(material);
    db::Query m(DataBaseName());
    m.open(QStringLiteral("SELECT /*PRG #1766*/ NVL(APLICACAO_DIRETA, 0) APLICACAO_DIRETA, CODIGO_ALMOXARIFADO "
                          "FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :M"),
           {{QStringLiteral("M"), codigo}});
    QVariant aplicacao = m.fieldByName("APLICACAO_DIRETA").value();
    QVariant almoxarifado = m.fieldByName("CODIGO_ALMOXARIFADO").value();
    if (!Memo_OrdemCompra.isEmpty()) {
        Binds b{{QStringLiteral("MATERIAL"), codigo}};
        const QString ordens = condicaoOrdens(QStringLiteral("I.ANO_ORDEM_COMPRA"), QStringLiteral("I.NUMERO_ORDEM_COMPRA"), b);
        db::Query q(DataBaseName());
        // An earlier generation reads the plain warehouses where this one reads the view, and the other way round.
        const bool revalidacao = validacao != geracao_.almoxarifadoPlanoNaRevalidacao;
        if (ordemCompraDireta != 0) {
            // A direct order says on its item how the material is used; the
            // material's warehouse counts only where it is one of the
            // company's (the refresh asks the order to be the company's instead).
            const QString sql =
                revalidacao
                    ? QStringLiteral("SELECT /*PRG #1766*/ I.TIPO_APLICACAO, A.CODIGO_ALMOXARIFADO FROM ZELTA_MAT.ITEM_COMPRA I "
                                     "JOIN ZELTA_MAT.ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA "
                                     "AND O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA AND O.CODIGO_EMPRESA = :EMPRESA "
                                     "LEFT JOIN ZELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL "
                                     "LEFT JOIN ZELTA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO "
                                     "WHERE I.CODIGO_MATERIAL = :MATERIAL AND ")
                    : QStringLiteral("SELECT /*PRG #1766*/ I.TIPO_APLICACAO, A.CODIGO_ALMOXARIFADO FROM ZELTA_MAT.ITEM_COMPRA I "
                                     "LEFT JOIN ZELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL "
                                     "LEFT JOIN ZELTA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO "
                                     "AND A.CODIGO_EMPRESA = :EMPRESA WHERE I.CODIGO_MATERIAL = :MATERIAL AND ");
            // Both forms of the direct order query name EMPRESA, but the requisition query does
            // not, so the bind is added only inside this branch.
            b << std::pair{QStringLiteral("EMPRESA"), QVariant(CodigoEmpresa)};
            abre(q, sql + ordens + QStringLiteral(" ORDER BY I.ID_ITEM_COMPRA"), b);
            if (!q.isEmpty()) {
                const QString tipo = q.fieldByName("TIPO_APLICACAO").asString();
                // Only A and E on the order item decide the use. Any other value leaves the flag
                // from the material's record.
                if (tipo == QLatin1String("A")) aplicacao = 1;
                else if (tipo == QLatin1String("E")) aplicacao = 0;
                // Taken even when null: a material warehouse that the join did not accept is
                // emptied here. The requisition branch differs, as it keeps the material's
                // warehouse when its own is null.
                almoxarifado = q.fieldByName("CODIGO_ALMOXARIFADO").value();
            }
        } else {
            // Otherwise the requisition behind the order item decides, and names the warehouse.
            abre(q, QStringLiteral("SELECT /*PRG #1766*/ S.TIPO, S.CODIGO_ALMOXARIFADO FROM ZELTA_MAT.ITEM_COMPRA I "
                                   "JOIN ZELTA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA "
                                   "WHERE I.CODIGO_MATERIAL = :MATERIAL AND ") +
                        ordens + QStringLiteral(" ORDER BY I.ID_ITEM_COMPRA"),
                 b);
            if (!q.isEmpty()) {
                // Here the requisition replaces the material's flag in both directions: type 2
                // gives 1 and every other type gives 0. If several items match, the one with the
                // lowest ID_ITEM_COMPRA is used.
                aplicacao = q.fieldByName("TIPO").asInteger() == 2 ? 1 : 0;
                if (!q.fieldByName("CODIGO_ALMOXARIFADO").isNull())
                    almoxarifado = q.fieldByName("CODIGO_ALMOXARIFADO").value();
            }
        }
    } else {
        // Without orders the material's warehouse when it is one of the
        // company's; else the first warehouse of the company (or of no
        // company) that stocks the material; else the material's own.
        const QString almoxarifados = validacao && geracao_.almoxarifadoPlanoNaRevalidacao
                                          ? QStringLiteral("ZELTA_MAT.ALMOXARIFADO")
                                          : QStringLiteral("ZELTA_MAT.V_ALMOXARIFADO");
        const bool daEmpresa =
            !almoxarifado.isNull() &&
            existe(QStringLiteral("SELECT /*PRG #1766*/ 1 FROM ") + almoxarifados +
                       QStringLiteral(" WHERE CODIGO_ALMOXARIFADO = :A AND CODIGO_EMPRESA = :EMPRESA"),
                   {{QStringLiteral("A"), almoxarifado}, {QStringLiteral("EMPRESA"), CodigoEmpresa}});
        if (!daEmpresa) {
            // MIN without grouping returns one row even when nothing matches, holding null, so the
            // result is tested for null as well as for validity. When it is null the material's
            // own warehouse stays.
            const QVariant estoque = db::Query::scalar(
                QStringLiteral("SELECT /*PRG #1766*/ MIN(E.CODIGO_ALMOXARIFADO) FROM ZELTA_MAT.ESTOQUE E "
                               "JOIN ZELTA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO "
                               "WHERE E.CODIGO_MATERIAL = :M AND (A.CODIGO_EMPRESA = :EMPRESA OR A.CODIGO_EMPRESA IS NULL)"),
                {{QStringLiteral("M"), codigo}, {QStringLiteral("EMPRESA"), CodigoEmpresa}}, QVariant());
            if (estoque.isValid() && !estoque.isNull()) almoxarifado = estoque;
        }
    }
    // Starts an edit only if none is open, and does not post; both callers write further fields to
    // the row afterwards.
    if (r.state() == db::State::Browse) r.edit();
    r.fieldByName("CodigoAlmoxarifado").setValue(almoxarifado);
    r.fieldByName("AplicacaoDireta").setAsInteger(aplicacao.toInt());
}

namespace {
// Marks, for the length of a scope, that the program and not the clerk is changing the row. While
// the count is above 0 the UnidadeMaterial and ReducaoIcms validations stay silent. It is a
// counter because the scopes nest: validaMateriaisItens clearing a product can enter
// rxmDataProdutoChange, going from 1 to 2 and back to 1, so the outer mark survives. The
// destructor also runs when an exception leaves the scope.
struct Derivando {
    int& n;
    explicit Derivando(int& c) : n(c) { ++n; }
    ~Derivando() { --n; }
};
} // namespace

// Fills everything that follows from the row's new material: description, units, factor, warehouse
// and use. It runs as the field's change event, during the mapping as well, and leaves the row in
// edit for whoever started the change.
void Janela::rxmDataProdutoChange() {
    db::MemDataset& r = RxMemoryData;
    Derivando d(derivando_);
    const QString material = r.fieldByName("ProdutoPara").asString();
    // Clearing ProdutoPara further down changes the field again, and this return ends that second
    // pass at once.
    if (material.isEmpty()) return;
    QString nome, principal, unidade;
    if (!leMaterial(material, geracao_.unidadesMaiusculas, false, nome, principal, unidade)) {
        // The code and its description are cleared before any message or exception, so a refused
        // material does not remain on the row whichever way the method ends.
        r.fieldByName("ProdutoPara").clear();
        r.fieldByName("DescricaoProdutoPara").clear();
        // The mapping leaves a blocked material for the clerk instead of stopping the import.
        if (mapeando_) return;
        const QString texto = QStringLiteral("Material não existe ou está bloqueado!");
        if (!geracao_.avisosEmCaixa) throw Exception(texto);
        // Told and cleared: the clerk picks another one.
        ui::Dialogs::messageBox(nNF + QStringLiteral(" - ") + texto, QStringLiteral("Material"), ui::MB_ICONINFORMATION);
        return;
    }
    r.fieldByName("DescricaoProdutoPara").setAsString(nome);
    r.fieldByName("UnidadeEstoque").setAsString(principal);
    r.fieldByName("UnidadeMaterial").setAsString(unidade);
    AtualizaFatorConversao(material, unidade);
    // Comes before almoxarifadoEAplicacao because that method branches on ordemCompraDireta.
    verificaOrdemCompraDireta();
    almoxarifadoEAplicacao(material, false);
    // The second call, with the document's unit, has the last word on the factor and refreshes
    // FatorConversaoLido. If that unit has no conversion, the factor loaded just above for the
    // line's unit stays, say 1 for "UN", while FatorConversaoLido is emptied.
    AtualizaFatorConversao(material, r.fieldByName("UnidadeMedida").asString());
}

// Reads every row's material again and recomputes what depends on it, against the orders now in
// the memo. It does nothing when the current row has no material. Rows whose material is no longer
// accepted lose it, and the others get the same sequence of steps as rxmDataProdutoChange.
void Janela::validaMateriaisItens() {
    db::MemDataset& r = RxMemoryData;
    if (r.isEmpty() || r.fieldByName("ProdutoPara").asString().isEmpty()) return;
    // The pending edit is stored before the loop moves the cursor, and the row number is
    // remembered so the clerk comes back to the same line.
    if (r.state() != db::State::Browse) r.post();
    Derivando d(derivando_);
    const int atual = r.recNo();
    const bool caixa = geracao_.avisosEmCaixa;
    for (r.first(); !r.eof(); r.next()) {
        const QString material = r.fieldByName("ProdutoPara").asString();
        // An earlier generation also tells the rows still without a material.
        if (material.isEmpty() && !caixa) continue;
        QString nome, principal, unidade;
        // Here the document's unit is compared exactly as written and the occurrence report
        // restricts the materials, two points where this refresh differs from a change of product.
        if (material.isEmpty() || !leMaterial(material, false, true, nome, principal, unidade)) {
            const QString texto = QStringLiteral("Material não existe ou está bloqueado!");
            // In a batch the first refused material stops the whole refresh. Otherwise each
            // refused row is told and cleared, and the loop continues with the next one.
            if (ImportacaoEmLote && !caixa) throw Exception(texto);
            ui::Dialogs::messageBox(caixa ? nNF + QStringLiteral(" - ") + texto : texto, QStringLiteral("Material"),
                                    ui::MB_ICONINFORMATION);
            r.edit();
            r.fieldByName("ProdutoPara").clear();
            r.fieldByName("DescricaoProdutoPara").clear();
            r.post();
            continue;
        }
        r.edit();
        r.fieldByName("DescricaoProdutoPara").setAsString(nome);
        r.fieldByName("UnidadeEstoque").setAsString(principal);
        r.fieldByName("UnidadeMaterial").setAsString(unidade);
        AtualizaFatorConversao(material, unidade);
        verificaOrdemCompraDireta();
        almoxarifadoEAplicacao(material, true);
        AtualizaFatorConversao(material, r.fieldByName("UnidadeMedida").asString());
        r.post();
        // The orders live in the memo for generations with origin panels and in the order table
        // for the others, the same split botaoColunaClick makes.
        const bool ordens = geracao_.paineisOrigem ? !Memo_OrdemCompra.isEmpty() : !RxMemoryOrdemCompra.isEmpty();
        // The cost split runs only after the row is posted, so it finds the refreshed values
        // already stored.
        if (r.fieldByName("AplicacaoDireta").asInteger() == 1 && ordens) distribuiCustoItemOrdemCompra(material);
    }
    r.setRecNo(atual);
    RxMemoryDataAfterScroll(r);
}

// --- Situations and rates ------------------------------------------------------------

void Janela::aplicaSituacaoICMS() {
    ui::GridColumn* c = cxGrid1->columnByField(QStringLiteral("AliquotaIcms"));
    // On an NFe the rate is the document's: the column is locked and the value is left alone,
    // whatever situation is chosen.
    if (TipoDocumentoXML == QLatin1String("NFe")) {
        c->setReadOnly(true);
        return;
    }
    // A situation that is not found falls back to 0 and so counts as not taxed.
    const bool tributada = db::Query::scalar(QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO FROM ZELTA_FIS.SITUACAO_TRIBUTARIA "
                                                            "WHERE CODIGO_SITUACAO_TRIBUTARIA = :C"),
                                             {{QStringLiteral("C"), RxMemoryData.fieldByName("IcmsPara").asString()}}, 0)
                               .toInt() == 1;
    // Leaving a taxed situation resets the rate, so an old percentage does not stay behind in a
    // column the clerk can no longer edit.
    if (!tributada) RxMemoryData.fieldByName("AliquotaIcms").setAsDecimal(0);
    c->setReadOnly(!tributada);
}

void Janela::aplicaSituacaoIPI() {
    ui::GridColumn* c = cxGrid1->columnByField(QStringLiteral("AliquotaIPI"));
    if (TipoDocumentoXML == QLatin1String("NFe")) {
        c->setReadOnly(true);
        return;
    }
    // Works like the ICMS rule, with the lookup also limited to entry situations. Only tax type 1
    // leaves the rate open; any other type, or an unknown code, sets it to zero and locks it.
    const bool tributada = db::Query::scalar(QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI "
                                                            "WHERE CODIGO_SITUACAO_IPI = :C AND OPERACAO = 'E'"),
                                             {{QStringLiteral("C"), RxMemoryData.fieldByName("IpiPara").asString()}}, 0)
                               .toInt() == 1;
    if (!tributada) RxMemoryData.fieldByName("AliquotaIPI").setAsDecimal(0);
    c->setReadOnly(!tributada);
}

void Janela::aplicaSituacaoPisCofins() {
    ui::GridColumn* pis = cxGrid1->columnByField(QStringLiteral("AliquotaPis"));
    ui::GridColumn* cofins = cxGrid1->columnByField(QStringLiteral("AliquotaCofins"));
    bool editavel = false;
    // One situation, held in CofinsPara, governs both rates, so they are zeroed and locked
    // together. An NFe keeps the rates it came with.
    if (TipoDocumentoXML != QLatin1String("NFe")) {
        editavel = db::Query::scalar(QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
                                                    "WHERE CODIGO_SITUACAO_PIS_COFINS = :C AND OPERACAO = 'E'"),
                                     {{QStringLiteral("C"), RxMemoryData.fieldByName("CofinsPara").asString()}}, 0)
                       .toInt() == 1;
        if (!editavel) {
            RxMemoryData.fieldByName("AliquotaCofins").setAsDecimal(0);
            RxMemoryData.fieldByName("AliquotaPis").setAsDecimal(0);
        }
    }
    // Rates a remembered mapping proposed stay open to the clerk; a generation
    // whose situations bring no rates has no such override.
    if (permiteAlterarAliqPISCOFINS && geracao_.aliquotasDaSituacaoPisCofins) editavel = true;
    pis->setReadOnly(!editavel);
    cofins->setReadOnly(!editavel);
}

// Allows a reduction percentage only with ICMS 020 or 070. An empty value passes without a check,
// and a missing ICMS gets its own message, since the clerk has to fill that in first.
void Janela::validaReducaoIcms(const QString& valor) {
    if (valor.trimmed().isEmpty()) return;
    const QString icms = RxMemoryData.fieldByName("IcmsPara").asString();
    QString texto;
    if (icms.isEmpty())
        texto = QStringLiteral("Para informar uma % Redução é necessário informar o ICMS. Por Favor, Verifique!");
    else if (icms != QLatin1String("020") && icms != QLatin1String("070"))
        texto = QStringLiteral("Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!");
    if (texto.isEmpty()) return;
    if (ImportacaoEmLote) throw Exception(texto);
    ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
    // Moves the selection to the ICMS column before aborting, because that is where the clerk can
    // correct the refusal.
    cxGrid1->setSelectedColumn(cxGrid1->columnByField(QStringLiteral("IcmsPara")));
    zelta::abort();
}

// --- Field events ---------------------------------------------------------------------

void Janela::ligaEventosItens() {
    // Wires the checks and recomputations to the dataset's fields and to the grid. The fields and
    // columns must exist before this runs, and the handlers capture this, so they may not be
    // called after the window is gone. Validation handlers see the proposed value and refuse it by
    // aborting; change handlers then derive the other fields.
    db::MemDataset& r = RxMemoryData;
    auto campo = [&r](const char* c) -> db::Field& { return r.fieldByName(c); };

    // Sets the use from the material alone. The change event that follows may replace it with what
    // the orders say.
    campo("ProdutoPara").onValidate = [this](db::Field& f) {
        if (f.asString().isEmpty() || mapeando_) return;
        const QVariant direta = db::Query::scalar(
            QStringLiteral("SELECT NVL(APLICACAO_DIRETA, 0) FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :M"),
            {{QStringLiteral("M"), codigoMaterial(f.asString())}}, 0);
        RxMemoryData.fieldByName("AplicacaoDireta").setAsInteger(direta.toInt());
    };
    campo("ProdutoPara").onChange = [this](db::Field&) { rxmDataProdutoChange(); };
    // A code typed in the grid first refreshes every mapped row against the
    // orders, before the field takes the new code.
    cxGrid1->onValidateCell = [this](ui::GridColumn* coluna, const QString& texto, QString&) {
        // An emptied cell skips the refresh, as there is no new material to prepare for.
        if (coluna->fieldName() == QLatin1String("ProdutoPara") && !texto.trimmed().isEmpty()) validaMateriaisItens();
    };

    campo("UnidadeMaterial").onValidate = [this](db::Field& f) {
        // An earlier generation takes any unit chosen or typed.
        if (!geracao_.validaUnidadeDoMaterial || mapeando_ || derivando_ || !Confere) return;
        // The unit must be registered as a conversion of the row's material, so the product has to
        // be set before the unit. The comparison takes the text as typed, without changing its
        // case.
        if (!existe(QStringLiteral("SELECT /*PRG #1766*/ 1 FROM ZELTA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = :M "
                                   "AND UNIDADE_MEDIDA_CONVERSAO = :U"),
                    {{QStringLiteral("M"), codigoMaterial(RxMemoryData.fieldByName("ProdutoPara").asString())},
                     {QStringLiteral("U"), f.asString()}})) {
            ui::Dialogs::messageBox(QStringLiteral("Unidade de Medida não cadastrada para este material!"), QStringLiteral("Atenção"),
                                    ui::MB_ICONINFORMATION);
            zelta::abort();
        }
    };

    campo("FatorConversao").onChange = [this](db::Field& f) {
        // A cleared factor leaves the quantities as they were instead of turning them to zero.
        if (f.isNull()) return;
        db::MemDataset& d = RxMemoryData;
        // The stock quantity is kept to the thousandth, an exact half going to the even one.
        const core::Decimal qtde = d.fieldByName("ProdutoQtde").asDecimal();
        d.fieldByName("QuantidadeCompra").setAsDecimal(qtde);
        // With a factor of 0.5, a quantity of 2.001 gives 1.0005 and is kept as 1.000, while 2.003
        // gives 1.0015 and is kept as 1.002.
        d.fieldByName("QuantidadeConvertida")
            .setAsDecimal((f.asDecimal() * qtde).rounded(3, core::Rounding::HalfEven));
    };

    // Keeps SequencialNotaSaida in step with the remittance number. The note is looked up by
    // supplier, number and material, so the material must be on the row first.
    campo("NotaRemessa").onValidate = [this](db::Field& f) {
        db::MemDataset& d = RxMemoryData;
        if (f.isNull() || f.asString().isEmpty()) {
            d.fieldByName("SequencialNotaSaida").clear();
            return;
        }
        const QVariant seq = importacaoxml::sequencialNotaRemessa(
            codigo_fornecedor, f.asFloat(), codigoMaterial(d.fieldByName("ProdutoPara").asString()));
        if (seq.isNull() || !seq.isValid()) {
            ui::Dialogs::messageBox(QStringLiteral("Nota Remessa inválido ou não localizada."), QStringLiteral("Nota Remessa"),
                                    ui::MB_ICONINFORMATION);
            // The sequence is cleared before the abort, so the one found for an earlier number
            // does not stay linked to the line.
            d.fieldByName("SequencialNotaSaida").clear();
            zelta::abort();
        }
        d.fieldByName("SequencialNotaSaida").setAsFloat(seq.toDouble());
    };

    // Accepts a CFOP only if it is in the list the search button would show for this row, then
    // lets it bring its default IPI. With Confere off nothing is checked or derived.
    campo("CfopPara").onValidate = [this](db::Field& f) {
        if (!Confere || f.asString().isEmpty()) return;
        // The nature's default IPI situation follows the CFOP, during the
        // mapping too (a later IPI mapping of the row then replaces it).
        auto ipiPadrao = [this, &f] {
            if (!geracao_.cfopPorEstadoComIpiPadrao) return;
            const QVariant ipi = db::Query::scalar(
                QStringLiteral("SELECT /*PRG #1766*/ CST_PADRAO_IPI FROM ZELTA_MAT.NATUREZA_OPERACAO "
                               "WHERE CODIGO_NATUREZA_OPERACAO = :CFOP"),
                {{QStringLiteral("CFOP"), TextoParaNumero(f.asString(), -1)}});
            // A nature without a default IPI leaves the row's situation unchanged. Otherwise the
            // write passes through IpiPara's own events, which adjust the rate as well.
            if (!ipi.isNull() && !ipi.toString().isEmpty()) RxMemoryData.fieldByName("IpiPara").setAsString(ipi.toString());
        };
        // A generation that does not check the remembered codes takes them as they are.
        if (!confereCodigosPara()) {
            ipiPadrao();
            return;
        }
        Binds b;
        const QString lista = sqlCfopEntrada(b);
        // The list's own binds stay in place and the proposed code joins them, because the list
        // becomes a subquery of the test.
        b << std::pair{QStringLiteral("CFOP_NOVO"), QVariant(TextoParaNumero(f.asString(), -1))};
        // Sorting has no use in a membership test, so it is taken off. The text removed must match
        // exactly the ending that sqlCfopEntrada writes.
        if (existe(QStringLiteral("SELECT 1 FROM (") + QString(lista).replace(QStringLiteral(" ORDER BY 1"), QString()) +
                       QStringLiteral(") WHERE \"Código\" = :CFOP_NOVO"),
                   b)) {
            ipiPadrao();
            return;
        }
        if (geracao_.cfopPorEstadoComIpiPadrao) recusaEntrada(QStringLiteral("CFOP"), QStringLiteral("CFOP inválido."));
        // The direction check (on the proposed value) names the fault when there is one.
        verificaCfopEntrada();
        // Reached only when the direction is right but the code is not in the list, so the message
        // speaks of the code itself.
        ui::Dialogs::messageDlg(QStringLiteral("CFOP Inválido, ou não cadastrado!"), ui::mtWarning, ui::mbOK);
        zelta::abort();
    };

    campo("IcmsPara").onValidate = [this](db::Field& f) {
        if (!confereCodigosPara() || f.asString().isEmpty()) return;
        if (!existe(QStringLiteral("SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C"),
                    {{QStringLiteral("C"), f.asString()}})) {
            if (geracao_.avisosEmCaixa) recusaEntrada(QStringLiteral("ICMS"), QStringLiteral("ICMS inválido."));
            ui::Dialogs::messageDlg(QStringLiteral("ICMS inválido."), ui::mtError, ui::mbOK);
        }
    };
    campo("IcmsPara").onChange = [this](db::Field&) { aplicaSituacaoICMS(); };

    // Only situations registered for entry are accepted. An empty value passes, so the clerk can
    // clear the field.
    campo("IpiPara").onValidate = [this](db::Field& f) {
        if (!confereCodigosPara() || f.asString().isEmpty()) return;
        if (!existe(QStringLiteral("SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :C AND OPERACAO = 'E'"),
                    {{QStringLiteral("C"), f.asString()}})) {
            if (geracao_.avisosEmCaixa) recusaEntrada(QStringLiteral("IPI"), QStringLiteral("IPI inválido."));
            ui::Dialogs::messageBox(QStringLiteral("IPI inválido."), QStringLiteral("IPI"), ui::MB_ICONINFORMATION);
            zelta::abort();
        }
    };
    campo("IpiPara").onChange = [this](db::Field& f) {
        // An earlier generation refuses here too a situation that does not exist.
        if (geracao_.avisosEmCaixa && confereCodigosPara() && !f.asString().isEmpty() &&
            !existe(QStringLiteral("SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :C "
                                   "AND OPERACAO = 'E'"),
                    {{QStringLiteral("C"), f.asString()}}))
            recusaEntrada(QStringLiteral("IPI"), QStringLiteral("IPI inválido."));
        aplicaSituacaoIPI();
    };

    // Checks the situation and, in generations that use its rates, copies them to the row. One
    // query serves both purposes: no row means the code is unknown, and the non-cumulative rate is
    // preferred over the cumulative one when both are filled.
    campo("CofinsPara").onValidate = [this](db::Field& f) {
        if (!Confere || f.asString().isEmpty()) return;
        db::Query q(DataBaseName());
        q.open(QStringLiteral("SELECT /*PRG #1766*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO, "
                              "NVL(ALIQ_PIS_NAO_CUMULATIVO, ALIQ_PIS_CUMULATIVO) ALIQ_PIS, "
                              "NVL(ALIQ_COFINS_NAO_CUMULATIVO, ALIQ_COFINS_CUMULATIVO) ALIQ_COFINS "
                              "FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :C AND OPERACAO = 'E'"),
               {{QStringLiteral("C"), f.asString()}});
        if (q.isEmpty()) {
            // Where remembered codes are not checked, an unknown situation is accepted as it is,
            // and the row's rates and bases stay untouched.
            if (!confereCodigosPara()) return;
            if (geracao_.avisosEmCaixa) recusaEntrada(QStringLiteral("PIS/Cofins"), QStringLiteral("PIS/Cofins inválido."));
            ui::Dialogs::messageBox(QStringLiteral("PIS/Cofins inválido."), QStringLiteral("PIS/Cofins"), ui::MB_ICONINFORMATION);
            zelta::abort();
        }
        // An earlier generation only checks that the situation exists.
        if (!geracao_.aliquotasDaSituacaoPisCofins) return;
        db::MemDataset& d = RxMemoryData;
        auto taxa = [&](const char* coluna, const char* aliquota, const char* base) {
            // A situation that is not taxed gives no rate.
            const bool tributada = q.fieldByName("TIPO").asInteger() == 1;
            const db::Field& a = q.fieldByName(coluna);
            // A taxed situation with no registered rate keeps the rate already on the row. An
            // untaxed one goes on and writes 0.
            if (tributada && a.isNull()) return;
            const core::Decimal taxa = tributada ? a.asDecimal() : core::Decimal();
            d.fieldByName(aliquota).setAsDecimal(taxa);
            // The base is filled only when it is missing and there is a rate to apply. With a net
            // value of 200 and a rate above 0, a base of 0 becomes 200, while a base of 150 read
            // from the document is kept.
            if (d.fieldByName(base).asDecimal() == 0 && taxa > 0)
                d.fieldByName(base).setAsDecimal(d.fieldByName("ProdutoValorLiquido").asDecimal());
        };
        taxa("ALIQ_PIS", "AliquotaPis", "BaseCalculoPIS");
        taxa("ALIQ_COFINS", "AliquotaCofins", "BaseCalculoCofins");
    };
    campo("CofinsPara").onChange = [this](db::Field&) { aplicaSituacaoPisCofins(); };

    campo("ReducaoIcms").onValidate = [this](db::Field& f) {
        // Null and zero mean no reduction and need no ICMS. Values written by the mapping or by a
        // recomputation are not questioned either, only those the clerk enters.
        if (mapeando_ || derivando_ || !Confere || f.isNull() || f.asDecimal() == 0) return;
        validaReducaoIcms(f.asString());
    };

    // The clerk edits the "PARA" side; the document's side stays as read.
    cxGrid1->setReadOnly(false);
    static const QSet<QString> editaveis{
        QStringLiteral("ProdutoPara"),   QStringLiteral("NotaRemessa"), QStringLiteral("UnidadeMaterial"),
        QStringLiteral("QtdeCxPc"),      QStringLiteral("CodigoAlmoxarifado"), QStringLiteral("AgruparMaterial"),
        QStringLiteral("CfopPara"),      QStringLiteral("IcmsPara"),    QStringLiteral("ReducaoIcms"),
        QStringLiteral("IpiPara"),       QStringLiteral("CofinsPara"),  QStringLiteral("AliquotaPis"),
        QStringLiteral("AliquotaCofins"), QStringLiteral("AliquotaIcms"), QStringLiteral("AliquotaIPI"),
        QStringLiteral("QuantidadeCompra"), QStringLiteral("QuantidadeConvertida")};
    // Sets every column one way or the other, so a new column stays locked until its field is
    // added to the list above.
    for (ui::GridColumn* c : cxGrid1->columns()) c->setReadOnly(!editaveis.contains(c->fieldName()));
    // Must follow the loop, which has just opened these columns. The rates start locked and are
    // opened by the aplicaSituacao methods when the chosen situation allows it; the two quantities
    // come from the factor's change event.
    for (const char* c : {"AliquotaIcms", "AliquotaIPI", "AliquotaPis", "AliquotaCofins", "QuantidadeCompra", "QuantidadeConvertida"})
        cxGrid1->columnByField(QString::fromLatin1(c))->setReadOnly(true);
}

} // namespace zelta
