// The mapping form's payable titles (typed in for a CT-e, or built from the
// carrier's instalments) and the recording's financial steps: cost
// distribution, purchase orders, payable titles, referenced documents, the
// CT-e parameters, the stored XML and the items' average cost.
#include "frame/U_DataModule_Library.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/RegrasGravacaoXml.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "legacy-incoming/xmlimport/U_Dados_XML.h"
#include "legacy-incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>

namespace zelta {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3;
using Binds = QList<std::pair<QString, QVariant>>;

namespace {

// Runs one statement that returns no rows, on a query of its own. Parameters are set by name, so a
// placeholder that the statement repeats, such as :DATA_VENCIMENTO in the title insert, needs a
// single entry in binds. No commit is issued here.
void executa(const QString& sql, const Binds& binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

// Linear search in which the first entry with that name wins. A name that is not in the list gives
// an invalid QVariant, so gravaParametrosCte binds an empty value for it instead of failing.
QVariant valorDe(const Binds& b, const char* nome) {
    for (const auto& [n, v] : b)
        if (n == QLatin1String(nome)) return v;
    return {};
}

// Midnight of the given day. An invalid date becomes an empty QVariant, so what gets bound or
// stored is no value rather than a meaningless date.
QVariant dataDia(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

} // namespace

// --- Titles ----------------------------------------------------------------------

void Form::sbInserirTituloClick(QObject*) {
    // The carrier's instalments switch the buttons off.
    if (!documentoCTe() || !sbInserirTitulo->isEnabled()) return;
    // From here until post() the dataset holds a half-filled new row, which is why the filling
    // sits inside the try.
    RxMTitulos.append();
    try {
        // Zero value and number "0" are only starting contents for the clerk to overwrite in the
        // grid. gravaTitulos reads the value back but builds its own title numbers, so what stands
        // in NumeroDuplicata does not reach TITULO_PAGAR.
        RxMTitulos.fieldByName("Valor").setAsDecimal(core::Decimal());
        RxMTitulos.fieldByName("NumeroDuplicata").setAsString(QStringLiteral("0"));
        // DataEmissao is text and is parsed strictly by this mask: "05/03/2024" gives 5 March.
        // Text in another layout gives an invalid date, which dataDia turns into an empty due
        // date.
        RxMTitulos.fieldByName("DataVencimento")
            .setValue(dataDia(QDate::fromString(DataEmissao, QStringLiteral("dd/MM/yyyy"))));
        RxMTitulos.fieldByName("Fornecedor").setAsFloat(codFornec);
        RxMTitulos.fieldByName("RazaoSocial").setAsString(L_Remetente->text());
        RxMTitulos.post();
    } catch (...) {
        // The failure may come before or after the dataset has left insert mode, so cancel() is
        // called only while a row is still pending. The error is then passed on to the caller.
        if (RxMTitulos.state() != db::State::Browse) RxMTitulos.cancel();
        throw;
    }
}

void Form::sbExcluirTituloClick(QObject*) {
    // Same gate as insertion, since a title that may not be added by hand may not be removed by
    // hand either; the emptiness test keeps del() from running without a current row.
    if (!documentoCTe() || !sbExcluirTitulo->isEnabled() || RxMTitulos.isEmpty()) return;
    RxMTitulos.del();
}

void Form::cxGrid2DBTableView1FornedeorPropertiesButtonClick() {
    QString codigo;
    const QString escolhido = pesquisaCodigo(6, codigo);
    // An empty result means that no supplier was chosen, and without a title row there is nothing
    // to receive the code.
    if (escolhido.isEmpty() || RxMTitulos.isEmpty()) return;
    // The clerk may already be typing in this row, so edit() is called only from browse state; the
    // post() below then also stores whatever else was pending in the row.
    if (RxMTitulos.state() == db::State::Browse) RxMTitulos.edit();
    RxMTitulos.fieldByName("Fornecedor").setAsFloat(TextoParaNumero(escolhido, 0));
    RxMTitulos.post();
}

// Rebuilds the CT-e titles from nothing: rows typed in earlier are discarded along with the
// counter before carregaTitulos runs, so calling this again does not pile up duplicates. For other
// documents the table is left untouched.
void Form::geraTitulosAutomaticos() {
    if (!documentoCTe()) return;
    RxMTitulos.emptyTable();
    contadorTitulo_ = 0;
    carregaTitulos();
    // The carrier's instalments are fixed; the CT-e's own titles may be edited.
    cxGrid2->setReadOnly(!sbInserirTitulo->isEnabled());
    // Loading moves the cursor, so the grid is put back on the first title.
    RxMTitulos.first();
}

// --- Helpers the recording calls ------------------------------------------------

bool Form::almoxarifadoPermitido(double almoxarifado, double material) {
    // A warehouse is permitted when ESTOQUE holds at least one row for the pair of warehouse and
    // material. On refusal the clerk is told and false is returned; unlike validaUnidadeMedida,
    // this method does not abort, so the caller has to act on the result.
    const bool existe = db::Query::scalar(QStringLiteral("SELECT /*PRG #1780*/ COUNT(*) FROM ZELTA_MAT.ESTOQUE WHERE "
                                                         "CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO AND CODIGO_MATERIAL = "
                                                         ":CODIGO_MATERIAL"),
                                          {{QStringLiteral("CODIGO_ALMOXARIFADO"), almoxarifado},
                                           {QStringLiteral("CODIGO_MATERIAL"), material}},
                                          0)
                            .toInt() > 0;
    if (existe) return true;
    ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: O almoxarifado ") + core::formatFloat(QStringLiteral("0"), almoxarifado) +
                                QStringLiteral(" não está permitido para o material/produto ") +
                                core::formatFloat(QStringLiteral("0"), material) + QStringLiteral("!\r\n") +
                                QStringLiteral("Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados "
                                               "permitidos."),
                            ui::mtInformation, ui::mbOK);
    return false;
}

void Form::validaUnidadeMedida(const QString& unidade) {
    // With camposV3 the lookup uses upper case, so "kg" is searched as "KG"; without it the text
    // must match the table's spelling exactly. Only the lookup is affected, the caller's own
    // string stays as it was.
    const QString codigo = geracao_.camposV3 ? unidade.toUpper() : unidade;
    if (db::Query::scalar(QStringLiteral("SELECT /*PRG #1780*/ COUNT(*) FROM ZELTA_MAT.UNIDADE_MEDIDA WHERE "
                                         "CODIGO_UNIDADE_MEDIDA = :UNIDADE"),
                          {{QStringLiteral("UNIDADE"), codigo}}, 0)
            .toInt() > 0)
        return;
    ui::Dialogs::messageBox(QStringLiteral("Unidade de Medida informada não existe! Por Favor verifique!"),
                            QStringLiteral("Nota Entrada"), ui::MB_ICONINFORMATION | ui::MB_OK);
    // Leaves through abort() instead of a return value, so callers have no result to test: coming
    // back normally means that the unit exists.
    zelta::abort();
}

// Gives the quantity in the material's stock terms. A non-zero calcula_qtd takes the already
// converted quantity as it stands; otherwise the database function supplies a factor for this
// material and unit. With a factor of 12 and a quantity of 5 the result is 60, and it is not
// rounded here.
core::Decimal Form::retornaQtd(const QString& unidade, double material, const core::Decimal& quantidade,
                               const core::Decimal& convertida) {
    if (calcula_qtd != 0) return convertida;
    const QVariant fator = db::Query::scalar(QStringLiteral("SELECT ZELTA_MAT.F_FATOR_CONVERSAO_COMPRA(:MATERIAL, "
                                                            ":UNIDADE) FATOR FROM DUAL"),
                                             {{QStringLiteral("MATERIAL"), material}, {QStringLiteral("UNIDADE"), unidade}},
                                             0);
    return core::Decimal::fromVariant(fator) * quantidade;
}

// Remembers how a CT-e item was mapped, as a parameter of the entry category. The item argument is
// the bind list of the recorded item, read by column name through valorDe, so renaming a bind
// there would silently leave the matching parameter column empty.
void Form::gravaParametrosCte(const Binds& item) {
    // Once per recording, and never over a parameter the category already has.
    if (parametroCteGravado_ || (Q_parametros_cte.active() && !Q_parametros_cte.isEmpty())) return;
    // Taken from the row on which RxMemoryDataAux currently stands, so the caller must have it
    // positioned on the same item that the bind list describes.
    const QString descricao = RxMemoryDataAux.fieldByName("ProdutoDescricao").asString();
    const QVariant categoria = SeqCategoriaEntrada();
    // Both sides are compared in upper case, which makes "Frete" and "FRETE" the same description.
    // A match returns without setting parametroCteGravado_, so a later item with a different
    // description can still be recorded.
    if (db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.PARAMETRO_IMPORT_XML_CTE WHERE "
                                         "SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND UPPER(MATERIAL_DESCRICAO_DE) = "
                                         "UPPER(:DESCRICAO)"),
                          {{QStringLiteral("CATEGORIA"), categoria}, {QStringLiteral("DESCRICAO"), descricao}}, 0)
            .toInt() > 0)
        return;
    // The table has one CST column for PIS and COFINS together, and it receives the item's PIS
    // code; the two rates stay separate. The ICMS and IPI rates come from the item's _NFE columns.
    executa(QStringLiteral("BEGIN INSERT /*PRG #1780*/ INTO ZELTA_MAT.PARAMETRO_IMPORT_XML_CTE "
                           "(ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, "
                           "CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, "
                           "CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (:ID, :CATEGORIA, :DESCRICAO, "
                           ":MATERIAL, :UNIDADE, :CST_ICMS, :ALIQUOTA_ICMS, :CST_IPI, :ALIQUOTA_IPI, :CST_PIS, "
                           ":ALIQUOTA_PIS, :ALIQUOTA_COFINS); END;"),
            {{QStringLiteral("ID"), ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_PARAMETRO_IMPORT_XML_CTE"))},
             {QStringLiteral("CATEGORIA"), categoria},
             {QStringLiteral("DESCRICAO"), descricao.toUpper()},
             {QStringLiteral("MATERIAL"), valorDe(item, "CODIGO_MATERIAL")},
             {QStringLiteral("UNIDADE"), valorDe(item, "CODIGO_UNIDADE_MEDIDA")},
             {QStringLiteral("CST_ICMS"), valorDe(item, "CODIGO_SITUACAO_TRIBUTARIA")},
             {QStringLiteral("ALIQUOTA_ICMS"), valorDe(item, "ALIQUOTA_ICMS_NFE")},
             {QStringLiteral("CST_IPI"), valorDe(item, "SITUACAO_TRIBUTARIA_IPI")},
             {QStringLiteral("ALIQUOTA_IPI"), valorDe(item, "ALIQUOTA_IPI_NFE")},
             {QStringLiteral("CST_PIS"), valorDe(item, "SITUACAO_TRIBUTARIA_PIS")},
             {QStringLiteral("ALIQUOTA_PIS"), valorDe(item, "ALIQUOTA_PIS")},
             {QStringLiteral("ALIQUOTA_COFINS"), valorDe(item, "ALIQUOTA_COFINS")}});
    // Set only once the insert has gone through, so an exception above leaves the next call free
    // to try again.
    parametroCteGravado_ = true;
}

void Form::gravaDocumentosRelacionados(double sequencialNota) {
    // The entry category decides: without a loaded category, or with RELACIONAR_DOCUMENTOS other
    // than 1, the referenced documents are not written.
    if (q_CategoriaEntrada.isEmpty() || q_CategoriaEntrada.fieldByName("RELACIONAR_DOCUMENTOS").asInteger() != 1) return;
    gravacaoxml::gravaDocumentosReferenciados(RxMemoryDocRelacionados, sequencialNota, empresaImportacao());
}

// Being an UPDATE, this needs the NOTA_ENTRADA row to exist already, so it must run after the
// invoice itself has been inserted.
void Form::gravaArquivoXML(double sequencialNota) {
    // The whole document, whatever its length, within the recording.
    executa(QStringLiteral("UPDATE /*PRG #1780*/ ZELTA_MAT.NOTA_ENTRADA SET ARQUIVO_XML = :ARQUIVO_XML WHERE "
                           "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
            {{QStringLiteral("ARQUIVO_XML"), XMLDocument1}, {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencialNota}});
}

void Form::atualizaDadosCustoMedioUnitario(double sequencialNota) {
    // The recalculation goes through the invoice form, so it is skipped when that form does not
    // exist, as well as when average cost is not wanted.
    if (!geraCustoMedio || !F_Nota_Entrada) return;
    // The list stands on the invoice just recorded, whatever the clerk had
    // filtered, and the recomputed costs are written to its items.
    F_Nota_Entrada->RecalculaCustosNota(sequencialNota,
                                        [](TF_Nota_Entrada_Detalhe_Item& item) { item.Valor_Unitario(nullptr); });
}

// --- Cost distribution, purchase orders and payable titles ----------------------

void Form::gravaDistribuicaoCusto() {
    db::MemDataset& d = RxMDistribuicaoCusto;
    // A filter left on by the screen would hide rows from the loop and their share of the cost
    // would go unrecorded. The filter is not switched back on afterwards.
    d.setFiltered(false);
    for (d.first(); !d.eof(); d.next()) {
        // A null or blank cost object is bound as empty rather than as code 0: "   " gives no
        // value, "123" gives 123.
        const QVariant objeto = d.fieldByName("CodigoObjetoCusto").isNull() ||
                                        d.fieldByName("CodigoObjetoCusto").asString().trimmed().isEmpty()
                                    ? QVariant()
                                    : QVariant(TextoParaNumero(d.fieldByName("CodigoObjetoCusto").asString(), 0));
        // Zero means that the row names no warehouse, and ultimoAlmoxarifado_ is bound in its
        // place: 7 stays 7, 0 takes the fallback. That member must therefore hold its value before
        // this method runs.
        const double almoxarifado = d.fieldByName("CodigoAlmoxarifado").asFloat();
        // CODIGO_EMPENHO is fed from the row's CodigoContaContabil, despite the different names.
        // SequenciaNotaGravada must already carry the recorded invoice's key, here as in the
        // purchase order and title steps.
        executa(QStringLiteral("BEGIN INSERT /*PRG #1780*/ INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                               "(ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                               "SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR) VALUES (:ID, "
                               ":CODIGO_MATERIAL, :CODIGO_ALMOXARIFADO, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_OBJETO_CUSTO, "
                               ":CODIGO_EMPENHO, :VALOR); END;"),
                {{QStringLiteral("ID"), ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"))},
                 {QStringLiteral("CODIGO_MATERIAL"), TextoParaNumero(d.fieldByName("ProdutoPara").asString(), 0)},
                 {QStringLiteral("CODIGO_ALMOXARIFADO"), almoxarifado != 0 ? QVariant(almoxarifado) : ultimoAlmoxarifado_},
                 {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), SequenciaNotaGravada},
                 {QStringLiteral("CODIGO_OBJETO_CUSTO"), objeto},
                 {QStringLiteral("CODIGO_EMPENHO"), d.fieldByName("CodigoContaContabil").value()},
                 {QStringLiteral("VALOR"), d.fieldByName("Valor").asDecimal().toVariant()}});
    }
}

// Links the invoice to each purchase order listed on the form and, depending on the entry date,
// has the database update the orders at once.
void Form::gravaOrdensCompra() {
    const QDate entrada = edt_Data->date();
    const QVariant inicio = LeConfiguracao(QStringLiteral("INICIO_BAIXA_OC_FECHAMENTO"));
    // Without a configured start date the orders are updated here on every recording. With one,
    // only entries strictly before it are: for a start of 01/07, an entry on 30/06 updates and one
    // on 01/07 does not.
    const bool atualiza = inicio.isNull() || !inicio.isValid() || entrada < inicio.toDateTime().date();
    for (const QString& linha : linhasOrdens()) {
        // The line is matched as text against year, slash and number without padding. "2024/153"
        // finds order 153 of 2024, while "2024/0153" selects no row and so writes nothing.
        db::Query q(DataBaseName());
        // The memo's line is a bound value, never statement text.
        q.open(QStringLiteral("SELECT /*PRG #1780*/ ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA FROM ZELTA_MAT.ORDEM_COMPRA "
                              "WHERE TO_CHAR(ANO_ORDEM_COMPRA) || '/' || TO_CHAR(NUMERO_ORDEM_COMPRA) = :ORDEM"),
               {{QStringLiteral("ORDEM"), linha.trimmed()}});
        for (q.first(); !q.eof(); q.next()) {
            // The invoice key must stay first in this list, because the AtualizaOrdemCompra call
            // below passes b[0] alone.
            const Binds b{{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), SequenciaNotaGravada},
                          {QStringLiteral("ANO_ORDEM_COMPRA"), q.fieldByName("ANO_ORDEM_COMPRA").value()},
                          {QStringLiteral("NUMERO_ORDEM_COMPRA"), q.fieldByName("NUMERO_ORDEM_COMPRA").value()}};
            executa(QStringLiteral("BEGIN INSERT /*PRG #1780*/ INTO ZELTA_MAT.ORDEM_COMPRA_ENTREGUE "
                                   "(SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES "
                                   "(:SEQUENCIAL_NOTA_ENTRADA, :ANO_ORDEM_COMPRA, :NUMERO_ORDEM_COMPRA); END;"),
                    b);
            if (atualiza)
                executa(QStringLiteral("BEGIN ZELTA_MAT.PKG_NOTA_ENTRADA.AtualizaOrdemCompra(:SEQUENCIAL_NOTA_ENTRADA); "
                                       "END;"),
                        {b[0]});
        }
    }
}

// Turns the form's titles into TITULO_PAGAR rows tied to the recorded invoice, then generates each
// title's cost. Any supplier problem stops the loop by exception or abort; titles from earlier
// passes are already inserted by then, and nothing in this method undoes them.
void Form::gravaTitulos() {
    if (RxMTitulos.isEmpty()) return;
    const QVariant empresa = empresaImportacao();
    // Looks for the local company set for the database user. Without camposV3 there is a second
    // source, the company's own parameter, and its NOT EXISTS keeps it from answering when the
    // user has a setting, so the user's choice takes precedence.
    const QString sqlLocal =
        geracao_.camposV3
            ? QStringLiteral("SELECT /*PRG #1780*/ CODIGO_EMPRESA_LOCAL FROM ZELTA_FIN.PARAMETRO_LOCAL_COBRANCA WHERE "
                             "USUARIO = TRIM(USER) AND CODIGO_EMPRESA = :P_CODIGO_EMPRESA")
            : QStringLiteral("SELECT /*PRG #1780*/ CODIGO_EMPRESA_LOCAL FROM ZELTA_FIN.PARAMETRO_LOCAL_COBRANCA WHERE "
                             "USUARIO = TRIM(USER) AND CODIGO_EMPRESA = :P_CODIGO_EMPRESA UNION ALL SELECT "
                             "Codigo_Empresa_Local_Tit_Pagar FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = "
                             ":P_CODIGO_EMPRESA AND Codigo_Empresa_Local_Tit_Pagar IS NOT NULL AND NOT EXISTS (SELECT 1 "
                             "FROM ZELTA_FIN.PARAMETRO_LOCAL_COBRANCA WHERE USUARIO = TRIM(USER) AND CODIGO_EMPRESA = "
                             ":P_CODIGO_EMPRESA)");
    db::Query local(DataBaseName());
    local.open(sqlLocal, {{QStringLiteral("P_CODIGO_EMPRESA"), empresa}});
    // When no setting is found, the importing company is its own local company.
    const QVariant empresaLocal = local.isEmpty() ? empresa : local.fieldByName("CODIGO_EMPRESA_LOCAL").value();
    // By due date; the values and suppliers are the rows' own, not their display.
    struct Titulo {
        double fornecedor;
        QDate vencimento;
        core::Decimal valor;
        bool aprovado;
    };
    QList<Titulo> titulos;
    for (RxMTitulos.first(); !RxMTitulos.eof(); RxMTitulos.next())
        titulos << Titulo{RxMTitulos.fieldByName("Fornecedor").asFloat(),
                          RxMTitulos.fieldByName("DataVencimento").asDateTime().date(),
                          RxMTitulos.fieldByName("Valor").asDecimal(),
                          RxMTitulos.fieldByName("Aprovado").asInteger() == 1};
    // Sorting fixes the numbering that follows. It is stable, so titles due on the same day keep
    // the order they had in the form.
    std::stable_sort(titulos.begin(), titulos.end(),
                     [](const Titulo& a, const Titulo& b) { return a.vencimento < b.vencimento; });
    // Titles are numbered from 1 in due date order. For invoice 1234 with titles due 10/05, 10/03
    // and 10/04, the March one becomes 1234-1, April 1234-2 and May 1234-3.
    int n = 0;
    for (const Titulo& t : titulos) {
        ++n;
        // The supplier code is translated to its entity, because the active check below works on
        // entities. A supplier without one is refused before anything is written for this title.
        const QVariant entidade = BuscaValor(QStringLiteral("zelta_mat.fornecedor"), QStringLiteral("id_entidade"),
                                             QStringLiteral("codigo_fornecedor"), QString(), t.fornecedor);
        if (entidade.isNull() || !entidade.isValid())
            throw Exception(QStringLiteral("O fornecedor ") + core::formatFloat(QStringLiteral("0"), t.fornecedor) +
                            QStringLiteral(" do título ") + NumeroNota + u'-' + QString::number(n) +
                            QStringLiteral(" não está cadastrado."));
        if (EntidadeAtiva(entidade.toDouble()) == 0) {
            ui::Dialogs::messageDlg(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                                                   "Cadastro de Entidades! "),
                                    ui::mtError, ui::mbOK);
            zelta::abort();
        }
        // Drawn before the insert because the cost block further down has to refer to the same
        // title.
        const double sequencial = ProximoValorSequence(QStringLiteral("ZELTA_FIN.SQ_TITULO_PAGAR"));
        // Original and current due date start out equal, from one bind. The currency index is read
        // from the invoice row, so that row must exist first, and the document type is the
        // company's default. Amounts are rounded to two decimals only here.
        executa(QStringLiteral(
                    "BEGIN INSERT /*PRG #1780*/ INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, "
                    "DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, "
                    "SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_TITULO_BANCO, "
                    "SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA_LOCAL, MULTA, MORA_DIARIA, DESCONTO, VALOR_PAGO, ABATIMENTO, "
                    "DESPESAS, DESCONTO_DIARIO, JUROS_MULTA, JUROS_MORA) VALUES (:SEQUENCIAL_TITULO_PAGAR, "
                    ":CODIGO_FORNECEDOR, :DATA_EMISSAO, :DATA_VENCIMENTO, :DATA_VENCIMENTO, :VALOR, :NUMERO_TITULO, "
                    "(SELECT SEQUENCIAL_ESPECIE_DEFAULT FROM ZELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = "
                    ":CODIGO_EMPRESA), 'M', :CODIGO_EMPRESA, (SELECT CODIGO_INDICE FROM ZELTA_MAT.NOTA_ENTRADA WHERE "
                    "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA), '.', :SEQUENCIAL_NOTA_ENTRADA, "
                    ":CODIGO_EMPRESA_LOCAL, 0, 0, 0, 0, 0, 0, 0, 0, 0); END;"),
                {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), sequencial},
                 {QStringLiteral("CODIGO_FORNECEDOR"), t.fornecedor},
                 {QStringLiteral("DATA_EMISSAO"), dataDia(edt_Data->date())},
                 {QStringLiteral("DATA_VENCIMENTO"), dataDia(t.vencimento)},
                 {QStringLiteral("VALOR"), t.valor.rounded(2).toVariant()},
                 {QStringLiteral("NUMERO_TITULO"), NumeroNota + u'-' + QString::number(n)},
                 {QStringLiteral("CODIGO_EMPRESA"), empresa},
                 {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), SequenciaNotaGravada},
                 {QStringLiteral("CODIGO_EMPRESA_LOCAL"), empresaLocal}});
        // Runs after the insert, since it works on the title by its key. The block is assembled in
        // pieces so that cost generation and the optional approval go to the database in one call.
        QString bloco = QStringLiteral("BEGIN \n  ZELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR("
                                       ":SEQUENCIAL_NOTA_ENTRADA,:SEQUENCIAL_TITULO_PAGAR); \n");
        // Approval is a separate update enclosed by the replication mode calls, which must stay
        // paired around it. It reuses the title's placeholder, so the bind list is the same for
        // approved and unapproved titles.
        if (t.aprovado)
            bloco += QStringLiteral("   ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE;   \n"
                                    "   UPDATE ZELTA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE "
                                    "SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND SITUACAO_APROVACAO <> 'A' ; \n"
                                    "   ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE; \n");
        bloco += QStringLiteral("END; ");
        executa(bloco, {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), SequenciaNotaGravada},
                        {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), sequencial}});
    }
}

} // namespace zelta
