// The import window's save, second half, in the save's own transaction once
// the invoice row exists: the invoice's links (animal purchase orders,
// occurrence reports with the return's financial rule, purchase orders
// delivered, referenced documents, transfer orders' boxes), the cost lines of
// its items and its payable titles (new ones and advance titles already in the system).
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/xmlimport/U_TituloPagarNotaEntrada.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/RegrasGravacaoXml.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>

#include <algorithm>

namespace zelta {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

namespace {

// Runs one statement through a query of its own. It hands nothing back, so an UPDATE that matches
// no row passes unnoticed here; a write whose effect must be confirmed needs its own query object,
// as the advance link in gravaTitulos has.
void executa(const QString& sql, const db::Query::Binds& binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

// Shared by gravaDistribuicaoCusto and rateiaCustoItemOrdens, so a bind renamed or added here has
// to change in both.
constexpr const char* kInsereDistribuicaoCusto =
    "INSERT /*PRG #1766*/ INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, "
    "CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR) VALUES (:ID, :MATERIAL, "
    ":ALMOXARIFADO, :NOTA, :OBJETO_CUSTO, :EMPENHO, :VALOR)";

// Gives the catch blocks below the text to append to their own message: the program's Exception
// carries it as a QString, any other exception as bytes read as UTF-8.
QString textoErro(const std::exception& e) {
    if (const auto* z = dynamic_cast<const Exception*>(&e)) return z->message();
    return QString::fromUtf8(e.what());
}

// With MARCA_NOTA 1 the report's NOTA_ENTRADA becomes 1; with any other value the DECODE writes
// the column back as it was. The NVL matters because in Oracle a null OPERACAO compared with 'R'
// is not true, and such reports would be left out.
constexpr const char* kVinculaBoletim =
    "UPDATE /*PRG #1766*/ ZELTA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = :NOTA, "
    "NOTA_ENTRADA = DECODE(:MARCA_NOTA, 1, 1, NOTA_ENTRADA) "
    "WHERE ID_BOLETIM_OCORRENCIA_DEV = :BO AND NVL(OPERACAO, ' ') <> 'R'";
// Counterpart of kVinculaBoletim, with the same OPERACAO condition. It must get the same
// MARCA_NOTA as the link did, since 1 resets NOTA_ENTRADA to 0 and anything else leaves it alone.
constexpr const char* kDesvinculaBoletim =
    "UPDATE /*PRG #1766*/ ZELTA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = NULL, "
    "NOTA_ENTRADA = DECODE(:MARCA_NOTA, 1, 0, NOTA_ENTRADA) "
    "WHERE ID_BOLETIM_OCORRENCIA_DEV = :BO AND NVL(OPERACAO, ' ') <> 'R'";

// The delivery of one order: the link, and its settlement unless the orders
// are settled when the invoice is closed from the configured day on.
constexpr const char* kInsereOrdemCompra = R"(DECLARE
  V_INICIO DATE;
BEGIN
  INSERT /*PRG #1766*/ INTO ZELTA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA)
  VALUES (:SEQUENCIAL_NOTA_ENTRADA, :ANO_ORDEM_COMPRA, :NUMERO_ORDEM_COMPRA);
  SELECT INICIO_BAIXA_OC_FECHAMENTO INTO V_INICIO FROM ZELTA.CONFIG_ZELTA WHERE ROWNUM = 1;
  IF V_INICIO IS NULL OR :P_DATA_ENTRADA < V_INICIO THEN
    ZELTA_MAT.PKG_NOTA_ENTRADA.AtualizaOrdemCompra(:SEQUENCIAL_NOTA_ENTRADA);
  END IF;
END;)";

} // namespace

// Writes one cost line per row of the distribution. The filter goes off first so that rows hidden
// by it are saved too, and it stays off afterwards.
void Janela::gravaDistribuicaoCusto() {
    db::MemDataset& d = RxMDistribuicaoCusto;
    d.setFiltered(false);
    for (d.first(); !d.eof(); d.next()) {
        auto f = [&d](const char* c) -> db::Field& { return d.fieldByName(c); };
        // A row with warehouse 0 takes the one held in ultimoAlmoxarifado_.
        const QVariant almoxarifado =
            f("CodigoAlmoxarifado").asDecimal() != 0 ? f("CodigoAlmoxarifado").value() : ultimoAlmoxarifado_;
        // A blank cost object is bound as NULL: "  " trims to an empty text and so becomes a null
        // variant.
        const QString objeto = f("CodigoObjetoCusto").asString().trimmed();
        executa(QString::fromLatin1(kInsereDistribuicaoCusto),
                {{QStringLiteral("ID"), ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"))},
                 {QStringLiteral("MATERIAL"), f("ProdutoPara").asString()},
                 {QStringLiteral("ALMOXARIFADO"), almoxarifado},
                 {QStringLiteral("NOTA"), SequenciaNotaGravada},
                 {QStringLiteral("OBJETO_CUSTO"), objeto.isEmpty() ? QVariant() : QVariant(objeto)},
                 {QStringLiteral("EMPENHO"), f("CodigoContaContabil").value()},
                 {QStringLiteral("VALOR"), f("Valor").asDecimal().toVariant()}});
    }
}

// Works on the row where RxMemoryDataAux stands and never moves it, so the caller must have
// positioned it on the item. Each group that rateioCusto returns gives one cost line, its amount
// computed by parcelaDoItem from the group's share and this same row.
void Janela::rateiaCustoItemOrdens() {
    // W10: the item's value, less its discount, plus its expenses and freight,
    // by each cost group's share, each part in cents (halves to the even cent).
    const db::MemDataset& a = RxMemoryDataAux;
    const QString material = a.fieldByName("ProdutoPara").asString();
    for (const RateioCusto& g : rateioCusto(material, ordemCompraDireta == 1)) {
        // Null and 0 both mean no cost object and are stored as NULL, whereas a missing empenho is
        // stored as 0.
        const bool semObjeto = g.objetoCusto.isNull() || g.objetoCusto.toDouble() == 0;
        executa(QString::fromLatin1(kInsereDistribuicaoCusto),
                {{QStringLiteral("ID"), ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"))},
                 {QStringLiteral("MATERIAL"), TextoParaNumero(material, -1)},
                 {QStringLiteral("ALMOXARIFADO"), a.fieldByName("CodigoAlmoxarifado").value()},
                 {QStringLiteral("NOTA"), SequenciaNotaGravada},
                 {QStringLiteral("OBJETO_CUSTO"), semObjeto ? QVariant() : g.objetoCusto},
                 {QStringLiteral("EMPENHO"), g.empenho.isNull() ? QVariant(0) : g.empenho},
                 {QStringLiteral("VALOR"), parcelaDoItem(g.rateio, &a).toVariant()}});
    }
}

// Saves the titles in due date order: an advance is linked to the invoice, any other row becomes a
// new title, and both then get their cost. A refusal is thrown from the middle of the loop, after
// earlier rows may have been written, so the caller's transaction has to be rolled back.
void Janela::gravaTitulos() {
    db::MemDataset& t = RxMTitulos;
    if (t.isEmpty()) return;
    // A row still being edited is posted first, so that what was typed last counts in the reading
    // below.
    if (t.state() != db::State::Browse) t.post();
    // Where the titles are collected: the user's setting for the company, else the company itself.
    QVariant empresaLocal = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1766*/ CODIGO_EMPRESA_LOCAL FROM ZELTA_FIN.PARAMETRO_LOCAL_COBRANCA "
                       "WHERE USUARIO = TRIM(USER) AND CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), CodigoEmpresa}}, QVariant());
    // Second choice, taken only when the first gave nothing and geracao_ allows it. An invalid
    // variant and a null one both count as no setting.
    if ((!empresaLocal.isValid() || empresaLocal.isNull()) && geracao_.cobrancaDosParametros)
        empresaLocal = db::Query::scalar(QStringLiteral("SELECT /*PRG #1766*/ CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM ZELTA_FIN.PARAMETROS "
                                                        "WHERE CODIGO_EMPRESA = :EMPRESA"),
                                         {{QStringLiteral("EMPRESA"), CodigoEmpresa}}, QVariant());
    // Last resort: with neither setting found, company 3 collects its titles at 3.
    if (!empresaLocal.isValid() || empresaLocal.isNull()) empresaLocal = CodigoEmpresa;
    // The grid shows them by due date, as they are numbered.
    if (ui::GridColumn* vencimento = cxGrid2DBTableView1->columnByField(QStringLiteral("DataVencimento")))
        vencimento->setSortOrder(Qt::AscendingOrder);
    // The rows by due date, the earliest first; equal dates keep the grid's order.
    struct Linha {
        // The row's record number in RxMTitulos, counted from 1; it is the way back to the row
        // once the list is sorted.
        int registro;
        QDateTime vencimento;
    };
    QList<Linha> linhas;
    // Only this list is sorted, not the dataset, so the record numbers gathered here stay valid
    // for the setRecNo calls of the second loop.
    for (int i = 1; i <= t.rowCount(); ++i) {
        t.setRecNo(i);
        linhas << Linha{i, t.fieldByName("DataVencimento").asDateTime()};
    }
    // With rows 1, 2 and 3 due on the 20th, 10th and 20th, the order becomes 2, 1, 3.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const Linha& a, const Linha& b) { return a.vencimento < b.vencimento; });
    const QDate emissao = edt_Data->date();
    // The position i also numbers the titles, and an advance uses up a position although it keeps
    // its own number: with an advance second among three rows, the new titles end in -1 and -3.
    for (int i = 0; i < linhas.size(); ++i) {
        // Must come before any use of f, which reads the fields of the current record.
        t.setRecNo(linhas[i].registro);
        auto f = [&t](const char* c) -> db::Field& { return t.fieldByName(c); };
        // The title's supplier must be active.
        const QVariant entidade = BuscaValor(QStringLiteral("ZELTA_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"),
                                             QStringLiteral("CODIGO_FORNECEDOR"), QString(), f("Fornecedor").value());
        if (EntidadeAtiva(entidade.toDouble()) == 0) {
            const QString texto =
                QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
            // The earlier family tells it in an error dialog.
            if (geracao_.finalizaFamiliaAnterior) recusaGravacaoDlg(texto, ui::mtError);
            throw Exception(QStringLiteral(" - ") + texto);
        }
        // Set by either branch below, because the cost generation at the end of the loop needs the
        // title's key in both cases.
        QVariant titulo;
        if (f("Adiantamento").asInteger() == 1) {
            titulo = f("SequencialTitulo").value();
            // What the list offered and the picker accepted, checked again here: a settled advance still
            // usable (another clerk may have undone its settlement or used it up meanwhile).
            db::Query liga(DataBaseName());
            // The conditions sit in the UPDATE itself, so checking and linking are one step. An
            // advance passes if it was never used and has no invoice, or if its value exceeds what
            // was used plus what was refunded: 1000 with 600 used and 300 refunded passes, with
            // 400 refunded it does not. Without the NVLs, an advance with no payments would
            // compare with null and fail.
            liga.sql().setText(QStringLiteral(
                "UPDATE /*PRG #1766*/ ZELTA_FIN.TITULO_PAGAR T SET SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                "WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO AND T.ORIGEM IN ('A', 'T') AND T.DATA_BAIXA IS NOT NULL "
                "AND ((NOT EXISTS (SELECT 1 FROM ZELTA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = :TITULO) "
                "AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL) "
                "OR T.VALOR > NVL((SELECT SUM(V.VALOR_PAGO) FROM ZELTA_MAT.VENCIMENTOS_NOTA V "
                "WHERE V.SEQUENCIAL_TITULO_PAGAR = :TITULO), 0) "
                "+ NVL(ZELTA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(T.ID_ADIANTAMENTO_FORNECEDOR), 0))"));
            liga.paramByName(QStringLiteral("NOTA")).setValue(SequenciaNotaGravada);
            liga.paramByName(QStringLiteral("TITULO")).setValue(titulo);
            liga.execSql();
            try {
                // Needs the very query that ran the UPDATE, which is why executa is not used for
                // it. A DatabaseError from here is turned into a message that names the advance.
                db::requireWritten(liga, QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                                   {{QStringLiteral("TITULO"), titulo}});
            } catch (const db::DatabaseError&) {
                throw Exception(QStringLiteral(" - O adiantamento ") + f("NumeroDuplicata").asString() +
                                QStringLiteral(" não está mais liquidado ou disponível: foi alterado por outro usuário depois que "
                                               "a nota foi carregada. Nada foi gravado; carregue o XML novamente!"));
            }
            // Read after the link, once per advance row. Titles with SEQUENCIAL_TRIBUTACAO_ENTRADA
            // filled stay out of the sum, and an invoice without payments gives 0.
            const core::Decimal pago = core::Decimal::fromVariant(db::Query::scalar(
                QStringLiteral(
                    "SELECT /*PRG #1766*/ NVL(SUM(V.VALOR_PAGO), 0) FROM ZELTA_MAT.VENCIMENTOS_NOTA V, "
                    "ZELTA_FIN.TITULO_PAGAR T "
                    "WHERE V.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR "
                    "AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL"),
                {{QStringLiteral("NOTA"), SequenciaNotaGravada}}, 0));
            const core::Decimal total = nValotTotalNF;
            // Refuses only when both are zero; a zero total with something paid is caught by the
            // next check.
            if (pago == 0 && total == 0)
                throw Exception(QStringLiteral(
                    "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"));
            // Compared in cents, so that a residue beyond the second decimal does not refuse the
            // save. A sum equal to the total is accepted: 100.00 against 100.00 passes, 100.01
            // does not.
            if (pago.rounded(2) > total.rounded(2))
                throw Exception(QStringLiteral(
                    "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao "
                    "valor total da nota!"));
        } else {
            const QDateTime vencimento = f("DataVencimento").asDateTime();
            // The instalment number in the message is the position by due date, which is also the
            // title's suffix, not the row's record number.
            if (!vencimento.isValid())
                throw Exception(QStringLiteral(" - Informe a data de vencimento da parcela ") + QString::number(i + 1) +
                                QStringLiteral(" do título a pagar."));
            // The key is drawn before the insert because the cost generation below needs it too.
            titulo = ProximoValorSequence(QStringLiteral("ZELTA_FIN.SQ_TITULO_PAGAR"));
            // The grid shows the value to the cent, and the title takes what it shows.
            const core::Decimal valor = f("Valor").asDecimal().rounded(2, core::Rounding::HalfUp);
            // The title's number is the invoice's plus the position, so the third title of invoice
            // 4567 is 4567-3. Only the day of the due date is passed on.
            InsereTituloPagarNotaEntrada({titulo, f("Fornecedor").value(), NumeroNota + u'-' + QString::number(i + 1),
                                          CodigoEmpresa, SequenciaNotaGravada, empresaLocal, emissao, vencimento.date(),
                                          valor});
        }
        // An advance title linked here has its cost from this invoice too.
        GeraCustoTituloPagarNotaEntrada(SequenciaNotaGravada, titulo, f("Aprovado").asInteger() == 1);
    }
}

// Links each animal purchase order in the list to the invoice, when the option is on. The first
// failure ends the loop and is thrown again with a text telling which step failed.
void Janela::gravaOrdensCompraAnimais() {
    // W4, C19.
    if (ordem_compra_animais != 1 || RxMemoryOcAnimais.isEmpty()) return;
    db::MemDataset& a = RxMemoryOcAnimais;
    try {
        for (a.first(); !a.eof(); a.next())
            executa(QStringLiteral("INSERT /*PRG #1766*/ INTO ZELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (ID_NOTA_ENTRADA_ORD_COMP_GADO, "
                                   "SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA_GADO) VALUES "
                                   "(ZELTA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO.NEXTVAL, :NOTA, :ORDEM)"),
                    {{QStringLiteral("NOTA"), SequenciaNotaGravada},
                     {QStringLiteral("ORDEM"), a.fieldByName("ID_ORDEM_COMPRA_GADO").value()}});
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral(" - Operação não realizada! Problemas ao adicionar o Ordem de Compra de Animais!") +
                        textoErro(e));
    }
}

// Finds the sales through the reports already linked to the invoice, so it gives a true answer
// only after kVinculaBoletim has run for them. One order with collection type 'CT' is enough.
bool Janela::verificaBOPedidoCartao(double sequencial) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG #1766*/ 1 FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B, ZELTA_VEN.PEDIDO P, "
                          "ZELTA_FIN.ESPECIE_COBRANCA E WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                          "AND P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA "
                          "AND E.TIPO = 'CT'"),
           {{QStringLiteral("NOTA"), sequencial}});
    return !q.isEmpty();
}

// Links the reports first and settles the financial rule second, since the card check reads those
// links.
void Janela::gravaBoletinsOcorrencia() {
    // W5, C20.
    if (solicita_boletim_ocorrencia != 1 || RxMemoryBO.isEmpty()) return;
    db::MemDataset& b = RxMemoryBO;
    // The mark is 1 when the category has IMPRIME_NOTA_DEVOLUCAO at 0; only then does the link
    // also change the report's NOTA_ENTRADA.
    const int marcaNota = q_CategoriaEntrada.fieldByName("IMPRIME_NOTA_DEVOLUCAO").asInteger() == 0 ? 1 : 0;
    // The cursor tells the catch block where the failure came from: in the loop it still stands on
    // the failing report, while after the loop it is at the end and nothing is unlinked one by
    // one.
    b.first();
    try {
        for (; !b.eof(); b.next())
            executa(QString::fromLatin1(kVinculaBoletim),
                    {{QStringLiteral("NOTA"), SequenciaNotaGravada},
                     {QStringLiteral("MARCA_NOTA"), marcaNota},
                     {QStringLiteral("BO"), b.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").value()}});
        // With the group hidden, the financial rule is left untouched. Both options are enabled
        // again first, as an earlier run may have disabled them.
        if (!GRB_RegraFinanceira->isHidden()) {
            rbReembolso->setEnabled(true);
            rbCompensacao->setEnabled(true);
            // A sale paid by card is refunded, never compensated.
            if (verificaBOPedidoCartao(SequenciaNotaGravada)) {
                // The rule holds for the whole invoice, so a single card sale among several
                // reports sets it. The buttons are then fixed to match what was stored.
                executa(QStringLiteral("UPDATE /*PRG #1766*/ ZELTA_MAT.NOTA_ENTRADA SET REGRA_FINANCEIRA_DEVOLUCAO = 'R' "
                                       "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                        {{QStringLiteral("NOTA"), SequenciaNotaGravada}});
                rbReembolso->setChecked(true);
                rbReembolso->setEnabled(false);
                rbCompensacao->setEnabled(false);
            }
        }
    } catch (const std::exception& e) {
        // Kept before the unlinking, which runs another statement. Only the report at the cursor
        // is unlinked; the ones before it depend on the rollback.
        const QString texto = textoErro(e);
        // Undone with the transaction anyway; unlinked first as the report stood.
        if (!b.eof() && !b.isEmpty())
            executa(QString::fromLatin1(kDesvinculaBoletim),
                    {{QStringLiteral("MARCA_NOTA"), marcaNota},
                     {QStringLiteral("BO"), b.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").value()}});
        throw Exception(QStringLiteral(" - Operação não realizada! Problemas ao adicionar o B.O.!") + texto);
    }
}

void Janela::gravaOrdensCompra() {
    // W11: the memo's lines as bound values; an order listed twice is one order.
    QStringList linhas;
    // Lines are trimmed before they are compared, so " 2024/15" and "2024/15" count once and blank
    // lines drop out.
    for (const QString& l : Memo_OrdemCompra)
        if (!l.trimmed().isEmpty() && !linhas.contains(l.trimmed())) linhas << l.trimmed();
    if (linhas.isEmpty()) return;
    QStringList marcas;
    QList<std::pair<QString, QVariant>> binds;
    // Placeholders and binds are built together so that their names agree: two orders give ":L0,
    // :L1" and values for L0 and L1.
    for (int i = 0; i < linhas.size(); ++i) {
        marcas << QStringLiteral(":L%1").arg(i);
        binds.append({QStringLiteral("L%1").arg(i), linhas[i]});
    }
    db::Query ordens(DataBaseName());
    // A line has to read as year, slash and number without padding, as TO_CHAR gives them:
    // "2024/15". One that matches no order yields no row and no error here.
    ordens.sql().setText(QStringLiteral("SELECT /*PRG #1766*/ ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA FROM ZELTA_MAT.ORDEM_COMPRA "
                                        "WHERE TO_CHAR(ANO_ORDEM_COMPRA) || '/' || TO_CHAR(NUMERO_ORDEM_COMPRA) IN (") +
                         marcas.join(QStringLiteral(", ")) +
                         QStringLiteral(") ORDER BY ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA"));
    for (const auto& [nome, valor] : binds) ordens.paramByName(nome).setValue(valor);
    ordens.open();
    // Each order found gets its link, then the settlement if the block allows it. The entry date
    // goes in at midnight, so the comparison is by day: with a start on the 10th, an entry on the
    // 9th is settled now and one on the 10th is not. A null start settles at once.
    for (ordens.first(); !ordens.eof(); ordens.next())
        executa(QString::fromLatin1(kInsereOrdemCompra),
                {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), SequenciaNotaGravada},
                 {QStringLiteral("ANO_ORDEM_COMPRA"), ordens.fieldByName("ANO_ORDEM_COMPRA").value()},
                 {QStringLiteral("NUMERO_ORDEM_COMPRA"), ordens.fieldByName("NUMERO_ORDEM_COMPRA").value()},
                 {QStringLiteral("P_DATA_ENTRADA"), QDateTime(edt_Data->date(), QTime(0, 0))}});
}

// Does nothing unless the entry category asks for related documents with RELACIONAR_DOCUMENTOS at
// 1.
void Janela::gravaDocumentosReferenciados(double sequencial) {
    // W13.
    if (q_CategoriaEntrada.isEmpty() || q_CategoriaEntrada.fieldByName("RELACIONAR_DOCUMENTOS").asInteger() != 1) return;
    // The documents are saved whatever geracao_ says; its flag only decides whether the relation
    // type returned is also written on the invoice. An empty type leaves the invoice as it is.
    const QString relacao = gravacaoxml::gravaDocumentosReferenciados(RxMemoryDocRelacionados, sequencial, CodigoEmpresa);
    if (relacao.isEmpty() || !geracao_.relacaoDocumentosNaNota) return;
    executa(QStringLiteral("UPDATE /*PRG #1766*/ ZELTA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = :TIPO "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
            {{QStringLiteral("TIPO"), relacao}, {QStringLiteral("NOTA"), sequencial}});
}

// Passes nothing but the invoice's key, so whatever the procedure is to read about the invoice
// must already have been written in this transaction.
void Janela::atualizaCaixasOrdemTransferencia() {
    // W14, for every invoice.
    executa(QStringLiteral("BEGIN ZELTA_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA(:p_sequencial_nota_entrada); END;"),
            {{QStringLiteral("p_sequencial_nota_entrada"), SequenciaNotaGravada}});
}

} // namespace zelta
