// The items of an incoming invoice in the detail window: the add, change and
// delete buttons, the defaults of a new item and the checks before an item is
// posted.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/detail/ExclusaoNotaEntrada.h"
#include "incoming/detail/RegrasItemNotaEntrada.h"
#include "incoming/detail/TitulosPagarNota.h"

#include "frame/U_ZELTA.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

namespace zelta {

// The list is built on the first call and shared by later ones. It holds neither the item's own
// key, nor the note's key, nor the check column SELECIONADO, so code that walks it must deal with
// those apart.
QStringList ColunasGravadasItem() {
    static const QStringList colunas = [] {
        QStringList l;
        for (const char* c :
             {"CODIGO_MATERIAL", "QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "DESPESAS_ACESSORIAS", "DESCONTO_NOTA",
              "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA", "QUANTIDADE_UND", "UNIDADE_ENTRADA", "VALOR_UNITARIO_ITEM",
              "DETALHES", "VALOR_IPI", "QUANTIDADE_CONVERSAO", "VALOR_MERCADORIA", "PERCENTUAL_DESCONTO_ITEM",
              "VALOR_DESCONTO_ITEM", "VALOR_FRETE", "IPI", "ICMS", "REDUCAO_ICMS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE",
              "VALOR_ICMS_ST", "VALOR_ICMS_ST_RETIDO", "VALOR_DIFERENCIAL_ALIQUOTA", "CREDITA_ICMS", "CREDITA_IPI", "CREDITA_PIS",
              "CREDITA_COFINS", "CREDITA_ICMS_ST", "CREDITA_DIFERENCIAL_ALIQUOTA", "CODIGO_ALMOXARIFADO",
              "CODIGO_UNIDADE_MEDIDA", "APLICACAO_DIRETA", "UTILIZACAO", "SITUACAO_TRIBUTARIA_IPI", "SITUACAO_TRIBUTARIA_PIS",
              "SITUACAO_TRIBUTARIA_COFINS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
              "ID_PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_PISCOFINS",
              "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "FORMATO_ICMS_ST_RETIDO",
              "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO", "ALIQUOTA_PIS",
              "ALIQUOTA_COFINS", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "CODIGO_BEM", "ID_CATEGORIA_BEM",
              "CODIGO_MARCA_BEM", "ID_MARCA_BEM", "CODIGO_MODELO_BEM", "ID_MODELO_BEM", "CALCULAR_DEPRECIACAO",
              "PREV_POSSUI_CONTRIBUICAO", "CODIGO_TIPO_IMPOSTO", "CODIGO_TIPO_SERVICO", "NCM", "DESTACA_IPI_BASE_CALCULO_ICMS",
              "IVA_INCISO", "IVA_CAIXA", "ALIQUOTA_ESTADO_ORIGEM", "ALIQUOTA_ICMS_INTERNO", "DIFERENCIAL_ALIQUOTA",
              "BASE_DIFERENCIAL_ALIQUOTA", "LIBERA_BASE_DIF_ALIQUOTA", "FORMA_CALCULO_DIFAL", "QUANTIDADE_CAIXA",
              "GERAR_CIAP_BEM", "VALOR_BASE_CIAP_BEM", "PERCENTUAL_DESCONTO", "ID_BEM", "CODIGO_BEM_INICIAL", "DESCRICAO_BEM",
              "COMPLEMENTO_BEM", "NUMERO_SERIE_BEM", "CODIGO_OBJETO_CUSTO_BEM", "ID_LOCAL_BEM", "RESPONSAVEL_BEM",
              "OBSERVACAO_LOCAL_BEM", "ID_AGREGADO", "VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM",
              "VALOR_DEPRECIACAO_ACUMULADA", "VALOR_ORIGINAL_CIAP_BEM", "NUMERO_PARCELA_CIAP_BEM", "DIFAL_BASE_ICMS_DESTINO",
              "DIFAL_ALIQUOTA_ICMS_DESTINO", "DIFAL_PERCENTUAL_PARTILHA", "DIFAL_ALIQUOTA_REDUCAO_DESTINO",
              "DIFAL_ALIQUOTA_INTERESTADUAL", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_PERCENTUAL_POBREZA",
              "DIFAL_VALOR_COMBATE_POBREZA", "TIPO_DI", "NUMERO_DI", "NUMERO_ACDRAW", "DATA_REGISTRO_DI", "UF_DESEMBARACO",
              "LOCAL_DESEMBARACO", "DATA_DESEMBARACO", "CODIGO_FORNECEDOR_EXPORTADOR", "ID_ENTIDADE_EXPORTADOR",
              "BASE_CALCULO_IMPORTACAO", "DESPESAS_ADUANEIRAS", "VALOR_IMPOSTO_IMPORTACAO", "IOF", "SEQUENCIAL_NOTA_SAIDA",
              "OPERACAO_ST_DIEF", "ICMS_DIFERIDO", "IMPRIME_OBS_LIVROS", "IMPRIME_OBS_CST_ICMS_NOTA", "IMPRIME_OBS_ALIQUOTA_ICMS",
              "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS",
              "IMPORT_ID_ENTIDADE_INTER"})
            l << QString::fromLatin1(c);
        return l;
    }();
    return colunas;
}

namespace {

// Returns null for a column the query does not carry; callers test the pointer, which lets the
// same code serve queries with different column lists.
db::Field* campo(db::DataSet& ds, const char* nome) { return ds.findField(QString::fromLatin1(nome)); }

} // namespace

// Saves the note, lets the item window add items and reads the grid again. The test of the
// button's state also covers calls that do not come from a click, such as a shortcut.
void TF_Nota_Entrada_Detalhe_Novo::b_add_itemClick(QObject*) {
    if (!b_add_item->isEnabled()) return;
    db::Query& n = *MainTable;
    // The note must exist before its first item.
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    // Q_Item_EntradaAfterInsert copies the note's key into the new item, so the note is saved
    // before the item window opens. The edit right after it keeps the header open to changes.
    Grava();
    n.edit();
    F_Item->NovoRegistro(Q_Item_Entrada);
    // The parameter is bound again while the query is closed, so the grid comes back with the
    // items stored under the current note's key.
    Q_Item_Entrada.close();
    Q_Item_Entrada.paramByName(QStringLiteral("sequencial_nota_entrada")).setValue(n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    Q_Item_Entrada.open();
    habilitaDesabilitaCampos();
}

// Changes the current item with its material locked. The warehouse stays open to change, while the
// supplier button is disabled until Q_Item_EntradaAfterInsert enables it for a new item.
void TF_Nota_Entrada_Detalhe_Novo::b_modifica_itemClick(QObject*) {
    if (!b_modifica_item->isEnabled() || Q_Item_Entrada.isEmpty()) return;
    F_Item->DBEdit11->setEnabled(true);
    F_Item->b_almoxarifado->setEnabled(true);
    Q_Item_Entrada.fieldByName("CODIGO_MATERIAL").setReadOnly(true);
    F_Item->b_fornecedor->setEnabled(false);
    // The lock is taken off when the method ends, also when AlteraRegistro() throws. The guard
    // runs after the query is opened again; if that opening fails the query is closed, which is
    // why it tests active() before touching the field.
    const auto libera = qScopeGuard([this] {
        if (Q_Item_Entrada.active()) Q_Item_Entrada.fieldByName("CODIGO_MATERIAL").setReadOnly(false);
    });
    F_Item->AlteraRegistro(Q_Item_Entrada);
    // No parameter is set here: the query opens again with the note key it already has.
    Q_Item_Entrada.close();
    Q_Item_Entrada.open();
}

// Counts ticked rows by walking the whole query, then goes back to the row it started from. A
// closed query counts as 0.
int TF_Nota_Entrada_Detalhe_Novo::QuantidadeItensSelecionados() {
    db::Query& itens = Q_Item_Entrada;
    if (!itens.active()) return 0;
    // Counting must not move the clerk's row nor wake the item events.
    itens.disableControls();
    const int posicao = itens.recNo();
    // Created before the walk so that the position and the controls come back on every way out.
    // The range test covers an empty query: with position 3 of 5 the cursor returns to row 3,
    // while position 0 sets nothing.
    const auto restaura = qScopeGuard([&itens, posicao] {
        if (posicao > 0 && posicao <= itens.recordCount()) itens.setRecNo(posicao);
        itens.enableControls();
    });
    int selecionados = 0;
    for (itens.first(); !itens.eof(); itens.next())
        if (itens.fieldByName("SELECIONADO").asInteger() == 1) ++selecionados;
    return selecionados;
}

// Deletes the ticked items, all or none. The steps are: post the pending tick, count, refuse or
// ask, delete inside one transaction, then read the grid again. Every question is asked before the
// transaction opens, so no lock is held while the clerk decides.
void TF_Nota_Entrada_Detalhe_Novo::b_exclui_itemClick(QObject*) {
    if (!b_exclui_item->isEnabled() || Q_Item_Entrada.isEmpty()) return;
    db::Query& itens = Q_Item_Entrada;
    // A tick just made is still an open edit; posting it puts it in the count. This comes before
    // vSelecao is cleared, so that the post of the tick still passes unchecked.
    if (itens.state() == db::State::Edit) itens.post();
    const int selecionados = QuantidadeItensSelecionados();
    vSelecao = false;
    // An imported note gives up its items together or not at all: 2 ticked of 5 is refused, 5 of 5
    // goes on, and 0 falls through to the next message.
    if (nota().fieldByName("IMPORTADA").asInteger() == 1 && selecionados > 0 && selecionados != itens.recordCount()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! \r\nSelecione Todos os itens para realizar a exclusão.\r\n"
                                               "Não é permitido excluir itens individuais quando a Nota Fiscal for importada por XML"),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    if (selecionados == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há ítens selecionados!"), ui::mtInformation, ui::mbOK);
        return;
    }
    // Two parallel lists: position i of one belongs to position i of the other. The keys are taken
    // now because the deletion works by key and does not depend on the grid's cursor.
    QList<QVariant> marcados, materiais;
    for (itens.first(); !itens.eof(); itens.next())
        if (itens.fieldByName("SELECIONADO").asInteger() == 1) {
            marcados << itens.fieldByName("SEQUENCIAL_ITEM_ENTRADA").value();
            materiais << itens.fieldByName("CODIGO_MATERIAL").value();
        }
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir todos os registros selecionados?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    QList<QVariant> perguntados;
    // One "no" gives up the whole selection, including items already confirmed; nothing has been
    // deleted at this point. perguntados starts empty at each click, so a later attempt asks
    // again.
    for (qsizetype i = 0; i < marcados.size(); ++i)
        if (!ConfirmaExclusaoItem(marcados[i], materiais[i], marcados, perguntados)) return;
    // One transaction for the whole selection: a failure leaves every item in place.
    grd_ItensEntrada->setEnabled(false);
    const auto reabilita = qScopeGuard([this] { grd_ItensEntrada->setEnabled(true); });
    {
        db::Transaction transacao(itens.database());
        // The note's DIFAL payable titles go with its last item.
        const QVariant empresa = nota().fieldByName("CODIGO_EMPRESA").value();
        const QVariant chave = nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
        entrada::ExcluiItensNota(itens.databaseName(), chave, marcados);
        // Counted after the deletion and inside its transaction, so the deleted items are no
        // longer in the count. With 3 items and 3 ticked it gives 0, and the titles go too; with 2
        // ticked one item remains and they stay.
        const bool restam = db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                                              {{QStringLiteral("N"), chave}}, 0, itens.databaseName())
                                .toInt() > 0;
        if (!restam) ExcluiTitulosDifal(empresa, chave);
        // Reached only if every step above succeeded; an exception leaves the block without it.
        transacao.commit();
    }
    // The ticks still pending in the query belong to rows that no longer exist, so they are
    // dropped before the query is closed and read again.
    itens.cancelUpdates();
    itens.close();
    itens.open();
    // Discounts given item by item make the note's discount, without the deleted ones.
    if (F_Item && !DBEdit8->isEnabled()) F_Item->configurarCampoDesconto(0, core::Decimal(), QStringLiteral("S"));
}

// Fills a new item in layers: switches from the note's category, keys, zeros and ones, then the
// situations and what is taken from the last item. A later layer overrides an earlier one, so the
// order counts when a column is added to more than one.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterInsert() {
    db::Query& it = Q_Item_Entrada;
    db::Query& n = nota();
    const QVariant chave = n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    it.fieldByName("CODIGO_MATERIAL").setReadOnly(false);
    if (F_Item) {
        F_Item->b_fornecedor->setEnabled(true);
        F_Item->DBEdit11->setEnabled(true);
        F_Item->b_almoxarifado->setEnabled(true);
    }
    db::Query categoria(DataBaseName());
    categoria.open(QStringLiteral("SELECT /*PRG #1754*/ CREDITA_ICMS, CREDITA_IPI, CREDITA_DIFERENCIAL_ALIQUOTA, NVL(IMPORTACAO, 0) IMPORTACAO "
                                  "FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :C"),
                   {{QStringLiteral("C"), n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value()}});
    // A note without a category, or with a code not on file, still gets defaults: ICMS is
    // credited, while IPI and the rate differential are not.
    const bool semCategoria = categoria.isEmpty();
    it.fieldByName("CREDITA_ICMS")
        .setAsInteger(semCategoria ? 1 : categoria.fieldByName("CREDITA_ICMS").asInteger());
    it.fieldByName("CREDITA_IPI")
        .setAsInteger(semCategoria ? 0 : categoria.fieldByName("CREDITA_IPI").asInteger());
    it.fieldByName("CREDITA_PIS").setAsInteger(0);
    it.fieldByName("CREDITA_COFINS").setAsInteger(0);
    it.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(chave);
    // The key is taken at insert and not at post, so rows that refer to the item can be written
    // before it is saved. An item that is given up leaves its number unused.
    it.fieldByName("SEQUENCIAL_ITEM_ENTRADA").setValue(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_ITEM_ENTRADA")));
    // These start at zero instead of null so that sums and comparisons need no null case; in SQL a
    // single null operand makes the whole result null. Columns the query lacks are skipped.
    for (const char* c :
         {"VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "VALOR_MERCADORIA", "APLICACAO_DIRETA",
          "CREDITA_ICMS_ST", "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "VALOR_ICMS_ST",
          "DESPESAS_ACESSORIAS", "TRIBUTACAO_ALTERADA_MANUAL", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
          "CREDITO_PRESUMIDO_PIS_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS",
          "VALOR_ISS", "ALIQUOTA_ISS", "BASE_CALCULO_ISS", "DESCONTO_NOTA", "VALOR_ICMS_ST_RETIDO", "ICMS_DIFERIDO",
          "ALIQUOTA_ESTADO_ORIGEM", "VALOR_DIFERENCIAL_ALIQUOTA", "VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM",
          "TAXA_DEPRECIACAO_BEM", "VALOR_DEPRECIACAO_ACUMULADA", "VALOR_BASE_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", "GERAR_CIAP_BEM",
          "BASE_CALCULO_IMPORTACAO", "VALOR_IMPOSTO_IMPORTACAO", "DESPESAS_ADUANEIRAS", "IOF", "DESTACA_IPI_BASE_CALCULO_ICMS",
          "IMPRIME_OBS_LIVROS", "IMPORT_VALOR_ADICIONAL_RENOV", "NAO_CONSIDERA_DESCONTO", "LIBERADO_VALOR_ICMS_NFE1",
          "LIBERADO_VALOR_IPI_NFE1", "LIBERADO_VALOR_PIS_NFE1", "LIBERADO_VALOR_COFINS_NFE1", "LIBERADO_VALOR_ISS1",
          "LIBERA_RETENCAO_PRINCIPAL", "LIBERA_RETENCAO_ADICIONAL", "BASE_DIFERENCIAL_ALIQUOTA", "LIBERA_BASE_DIF_ALIQUOTA",
          "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO", "LIBERA_VALOR_DESONERACAO1", "VALOR_ICMS_DESTACADO_NFE",
          "PREV_POSSUI_CONTRIBUICAO"})
        if (db::Field* f = campo(it, c)) f->setAsDecimal(0);
    // The same for the columns that start at one.
    for (const char* c : {"CALCULAR_DEPRECIACAO", "TPVIA_TRANSPORTE_INTERMEDIARIO", "IMPORT_TIPO_INTERMEDIADOR"})
        if (db::Field* f = campo(it, c)) f->setAsInteger(1);
    it.fieldByName("CREDITA_DIFERENCIAL_ALIQUOTA")
        .setAsInteger(semCategoria ? 0 : categoria.fieldByName("CREDITA_DIFERENCIAL_ALIQUOTA").asInteger());
    // An import starts on the first kind of import document.
    if (!semCategoria && categoria.fieldByName("IMPORTACAO").asInteger() == 1)
        if (db::Field* f = campo(it, "TIPO_DI")) f->setAsInteger(0);
    // Foreign suppliers' items carry no IPI ("003"), and so does every item of a company in country 5860.
    const bool iva = LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860;
    // A query without the country column counts the note as domestic, so the IPI situation is then
    // set only by the company's country.
    const db::Field* pais = campo(n, "CODIGO_PAIS");
    const bool estrangeira = pais && !PaisBrasil(pais->value());
    if (iva || estrangeira) it.fieldByName("SITUACAO_TRIBUTARIA_IPI").setAsString(QStringLiteral("003"));
    // The last item's operation and ICMS situation carry over.
    db::Query ultimo(DataBaseName());
    // The new row is not posted yet, so the query sees only the earlier items, and the highest key
    // is the latest one: with items 101 and 102 stored, the values come from 102.
    ultimo.open(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA FROM ZELTA_MAT.ITEM_ENTRADA "
                               "WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY SEQUENCIAL_ITEM_ENTRADA DESC"),
                {{QStringLiteral("N"), chave}});
    if (!ultimo.isEmpty()) {
        // A null in the last item is not copied, so it cannot wipe a value already in the new row.
        for (const char* c : {"CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA"})
            if (!ultimo.fieldByName(c).isNull()) it.fieldByName(c).setValue(ultimo.fieldByName(c).value());
    }
    // PIS and COFINS are not carried over from the last item: each new item starts on this fixed
    // pair, whatever the clerk chose before.
    it.fieldByName("SITUACAO_TRIBUTARIA_PIS").setAsString(QStringLiteral("72"));
    it.fieldByName("SITUACAO_TRIBUTARIA_COFINS").setAsString(QStringLiteral("72"));
}

// Gives the item columns their display rules and hooks the check column again. It belongs to the
// opening because the settings are kept on the query's field objects.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterOpen() {
    db::Query& it = Q_Item_Entrada;
    // A new numeric column of the items goes in the list of its kind. A name that is not in the
    // query is skipped without a message, so a misspelt one shows up only as a column without its
    // format.
    const struct {
        ui::ValueKind tipo;
        std::initializer_list<const char*> campos;
    } tipos[] = {
        {ui::ValueKind::Money,
         {"VALOR_TOTAL",
          "I.VALOR_TOTAL",
          "VALOR_IPI",
          "VALOR_MERCADORIA",
          "VALOR_DESCONTO",
          "VALOR_ACRESCIMO",
          "VALOR_BASE_DEPRECIACAO_BEM",
          "VALOR_DEPRECIACAO_ACUMULADA",
          "BASE_CALCULO_ICMS_ST",
          "VALOR_ICMS_ST",
          "VALOR_ICMS_NFE",
          "BASE_CALCULO_ICMS",
          "VALOR_FRETE",
          "VALOR_IPI_NFE",
          "BASE_CALCULO_IPI",
          "BASE_CALCULO_COFINS",
          "VALOR_PIS_NFE",
          "VALOR_COFINS_NFE",
          "BASE_CALCULO_PIS",
          "BASE_CALCULO_ISS",
          "VALOR_ISS",
          "DESPESAS_ACESSORIAS",
          "DESPESAS_ADUANEIRAS",
          "IOF",
          "BASE_CALCULO_IMPORTACAO",
          "VALOR_IMPOSTO_IMPORTACAO",
          "BASE_CALCULO_ICMS_ST_RETIDO",
          "DESCONTO_NOTA",
          "VALOR_ICMS_ST_RETIDO",
          "IMPRIME_OBS_VALOR_ICMS",
          "IMPRIME_OBS_BASE_CALCULO_ICMS",
          "DIFAL_BASE_ICMS_DESTINO",
          "DIFAL_VALOR_ICMS_INICIO",
          "DIFAL_VALOR_ICMS_DESTINO",
          "DIFAL_VALOR_COMBATE_POBREZA",
          "BASE_DIFERENCIAL_ALIQUOTA",
          "DIFERENCIAL_ALIQUOTA",
          "VALOR_DESONERACAO",
          "VALOR_ICMS_DESTACADO_NFE",
          "VALOR_DIFERENCIAL_ALIQUOTA",
          "VALOR_DESCONTO_ITEM",
          "VALOR_ORIGINAL_CIAP_BEM",
          "VALOR_BASE_CIAP_BEM"}},
        {ui::ValueKind::Percent,
         {"ICMS",
          "IPI",
          "PERCENTUAL_DESCONTO",
          "PERCENTUAL_ACRESCIMO",
          "ALIQUOTA_ICMS_ST",
          "CREDITO_PRESUMIDO_PIS_COFINS",
          "ALIQUOTA_ICMS_INTERNO",
          "ALIQUOTA_ISS",
          "ALIQUOTA_ICMS_ST_RETIDO",
          "ALIQUOTA_RED_ICMS_ST_RETIDO",
          "IMPRIME_OBS_ALIQUOTA_ICMS",
          "IMPRIME_OBS_ALIQUOTA_REDUCAO",
          "IMPORT_VALOR_ADICIONAL_RENOV",
          "DIFAL_ALIQUOTA_ICMS_DESTINO",
          "DIFAL_PERCENTUAL_PARTILHA",
          "DIFAL_ALIQUOTA_REDUCAO_DESTINO",
          "DIFAL_ALIQUOTA_INTERESTADUAL",
          "DIFAL_PERCENTUAL_POBREZA",
          "ALIQUOTA_DESONERACAO",
          "ALIQUOTA_ESTADO_ORIGEM",
          "PERCENTUAL_DESCONTO_ITEM",
          "TAXA_DEPRECIACAO_BEM"}},
        {ui::ValueKind::UnitPrice,
         {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "QUANTIDADE_CONVERSAO", "REDUCAO_ICMS",
          "ALIQUOTA_REDUCAO_ICMS_ST", "ICMS_DIFERIDO"}},
    };
    for (const auto& k : tipos)
        for (const char* c : k.campos)
            if (db::Field* campoItem = campo(it, c)) ui::setValueKind(*campoItem, k.tipo);
    // The document's own precision: its unit prices to seven places, the average cost to six, the
    // quantity in the purchase unit to four.
    const struct {
        // These change what is shown and not what is stored. They are applied after the kinds, so
        // a column put in both places would end up with the format given here.
        const char* formato;
        const char* campo;
    } precisos[] = {{"###,##0.0000000", "VALOR_UNITARIO"},
                    {",0.0000000", "VALOR_UNITARIO_ITEM"},
                    {"###,##0.000000", "CUSTO_MEDIO"},
                    {",0.0000", "QUANTIDADE_UND"}};
    for (const auto& p : precisos)
        if (db::Field* campoItem = campo(it, p.campo)) campoItem->setDisplayFormat(QString::fromLatin1(p.formato));
    marcaSelecaoItens();
}

// Removes the note's payable titles of the rate differential, if the company generates them. They
// are reached through the note's taxation rows, so a title whose taxation row is already gone is
// not found. It does not commit; when items are deleted it runs before the caller's commit.
void TF_Nota_Entrada_Detalhe_Novo::ExcluiTitulosDifal(const QVariant& empresa, const QVariant& nota) {
    // A company without a parameter row reads as 0 and keeps its titles untouched, the same as one
    // with the switch off.
    const int gera = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(GERAR_TITULO_PAGAR_DIFAL, 0) "
                                                      "FROM ZELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :E"),
                                       {{QStringLiteral("E"), empresa}}, 0, DataBaseName())
                         .toInt();
    if (gera != 1) return;
    db::Query apaga(DataBaseName());
    apaga.sql().setText(QStringLiteral(
        "DELETE /*PRG #1754*/ FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA IN ("
        "SELECT T.SEQUENCIAL_TRIBUTACAO_ENTRADA FROM ZELTA_MAT.TRIBUTACAO_ENTRADA T "
        "WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_TRIBUTACAO = 4 "
        "AND T.DIFERENCIAL_ALIQUOTA IS NOT NULL AND T.CODIGO_TIPO_IMPOSTO = 1)"));
    apaga.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(nota);
    apaga.execSql();
}

namespace {

// Both sides of the cost comparison are written with this one mask. With two different masks,
// equal amounts could give different texts and be reported as a difference.
const QString kMascaraRateio = ui::valueMask(ui::ValueKind::Money);

// The cost-object lines of the current item (by note, material and warehouse).
struct LinhasRateio {
    // Kept apart from the value because lines may exist and still add up to zero;
    // Verifica_RateioItem needs to tell that from having no lines.
    int linhas = 0;
    core::Decimal valor;
    core::Decimal quantidadeOrdens;
};

// The lines are not tied to the item's own key, so two items of a note with the same material and
// warehouse read the same lines and the same total. The query has no grouping, so it returns one
// row even when there are no lines.
LinhasRateio linhasRateio(db::Query& it) {
    db::Query linhas(DataBaseName());
    linhas.open(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) LINHAS, NVL(SUM(VALOR), 0) VALOR, "
                               "SUM(NVL(QUANTIDADE_OS_MANUTENCAO, 0)) QUANTIDADE FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                               "WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_MATERIAL = :M AND CODIGO_ALMOXARIFADO = :A"),
                {{QStringLiteral("N"), it.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()},
                 {QStringLiteral("M"), it.fieldByName("CODIGO_MATERIAL").value()},
                 {QStringLiteral("A"), it.fieldByName("CODIGO_ALMOXARIFADO").value()}});
    return {int(linhas.fieldByName("LINHAS").asInteger()),
            linhas.fieldByName("VALOR").asDecimal(),
            linhas.fieldByName("QUANTIDADE").asDecimal()};
}

// A column absent from the query reads as zero, so the sums below leave it out instead of failing.
core::Decimal valorCampo(db::DataSet& ds, const char* nome) {
    const db::Field* f = campo(ds, nome);
    return f ? f->asDecimal() : core::Decimal();
}

// What the current item's cost-object lines must add up to, as shown: its
// value net of its share of the note's discount, with its freight and
// expenses (and, when asked, the ICMS ST retained earlier). An item without
// value shows nothing, so lines never match it. Compared as shown, so
// differences past the cents do not count.
QString textoValorRateio(db::Query& it, db::Query& n, bool comStRetido) {
    // The empty text can never equal a formatted total, not even that of zero, so an item without
    // value is always told apart from one whose lines match.
    if (valorCampo(it, "VALOR_TOTAL") == 0) return QString();
    core::Decimal item = valorCampo(it, "VALOR_TOTAL");
    // The share is taken off only when the note has both a discount and a positive total of
    // products and services for it to be spread over.
    if (valorCampo(n, "DESCONTOS") > 0 && valorCampo(n, "TOTAL_PRODUTOS") + valorCampo(n, "VALOR_SERVICO") > 0)
        item -= valorCampo(it, "DESCONTO_NOTA");
    item += valorCampo(it, "VALOR_FRETE") + valorCampo(it, "DESPESAS_ACESSORIAS");
    // The retained ST counts only when the item has no ICMS ST of its own. For a value of 200, a
    // discount share of 20, freight 15, expenses 5 and retained ST 8, the result is 200 - 20 + 15
    // + 5 + 8 = 208; with an ICMS ST of 3 on the item it is 200.
    if (comStRetido && valorCampo(it, "VALOR_ICMS_ST") <= 0) item += valorCampo(it, "VALOR_ICMS_ST_RETIDO");
    return core::formatFloat(kMascaraRateio, item);
}

} // namespace

// Checks the cost-object lines of the current item in two parts. A difference in value is only a
// warning and answers true; a difference between the service orders' quantity and the item's,
// where the category demands orders, answers false. The second part is reached only when the
// values agree.
bool TF_Nota_Entrada_Detalhe_Novo::Verifica_RateioItem() {
    db::Query& it = Q_Item_Entrada;
    const auto valor = [&it](const char* c) { return valorCampo(it, c); };
    const LinhasRateio linhas = linhasRateio(it);
    const QString totalLinhas = core::formatFloat(kMascaraRateio, linhas.valor);
    const auto avisa = [&](const QString& valorItem) {
        ui::Dialogs::messageDlg(QStringLiteral("O total do rateio custo ( ") + totalLinhas + QStringLiteral(" ) não confere com o \n") +
                                    QStringLiteral("valor da nota ( ") + valorItem + QStringLiteral(" ) !"),
                                ui::mtWarning, ui::mbOK);
    };
    // An item without merchandise value should have no lines; if it has some, the clerk is told
    // that they ought to add up to zero. The quantity check does not apply to it.
    if (valor("VALOR_MERCADORIA") == 0) {
        if (linhas.linhas > 0) avisa(ui::valueText(ui::ValueKind::Money, core::Decimal()));
        return true;
    }
    db::Query& n = nota();
    const QString textoItem = textoValorRateio(it, n, true);
    // Texts are compared, not numbers: 100.001 and 100.004 both read 100.00 under a two-decimal
    // mask and count as equal.
    if (textoItem != totalLinhas) {
        avisa(textoItem);
        return true;
    }
    // The orders' quantity is held against the converted quantity, not the one in the purchase
    // unit, and the two must be exactly equal.
    const core::Decimal quantidade = valor("QUANTIDADE_CONVERSAO");
    const core::Decimal ordens = linhas.quantidadeOrdens;
    const int exigeOrdens =
        db::Query::scalar(QStringLiteral("SELECT NVL(EXIGE_OS_MNT_APLICACAO_DIRETA, 0) FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA "
                                         "WHERE CODIGO_CATEGORIA = :C"),
                          {{QStringLiteral("C"), n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value()}}, 0,
                          DataBaseName())
            .toInt();
    // A note in situation "F" is let through whatever the quantities are. Otherwise, with a
    // category that demands orders, an item of 10 whose orders add up to 8 answers false, and
    // JanelaItemNovo::rateioConfere then reopens the row for editing.
    if (quantidade != ordens && exigeOrdens == 1 &&
        n.fieldByName("SITUACAO").asString() != QLatin1String("F")) {
        ui::Dialogs::messageDlg(
            QStringLiteral("A quantidade ( ") + ordens.toString() +
                QStringLiteral(" ) da ordem de serviço na distribuição não confere com a \nquantidade do item ( ") +
                quantidade.toString() + QStringLiteral(" ) ! Por Favor verifique!"),
            ui::mtError, ui::mbOK);
        return false;
    }
    return true;
}

// Opens the items when they are not open yet, because the shared check walks them; a query opened
// here stays open afterwards.
void TF_Nota_Entrada_Detalhe_Novo::verificaDivergenciaRateioItem() {
    db::Query& n = nota();
    if (!Q_Item_Entrada.active())
        Q_Item_Entrada.open(
            {{QStringLiteral("sequencial_nota_entrada"), n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
    detalhe_entrada::VerificaDivergenciaRateioItens(Q_Item_Entrada, n, DataBaseName());
}

// Recalculates the unit value of every item and posts each one, if the tax situations of the first
// item call for it. Without items or without the item window nothing is changed.
void TF_Nota_Entrada_Detalhe_Novo::atualizaDadosCustoMedioUnitario() {
    db::Query& it = Q_Item_Entrada;
    const QVariant chave = nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    const auto reabre = [&] {
        it.close();
        it.paramByName(QStringLiteral("sequencial_nota_entrada")).setValue(chave);
        it.open();
    };
    reabre();
    if (it.isEmpty()) return;
    // Looks one situation up and returns its two columns by position, or an empty list if the code
    // is not on file. The IPI query selects a constant 0 in second place only to keep the same
    // shape.
    const auto linha = [](const QString& sql, const QVariant& situacao) {
        db::Query q(DataBaseName());
        q.open(sql, {{QStringLiteral("S"), situacao.toString()}});
        return q.isEmpty() ? QVariantList() : QVariantList{q.fields().value(0)->value(), q.fields().value(1)->value()};
    };
    const QVariantList ipi = linha(QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO, 0 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI "
                                                  "WHERE CODIGO_SITUACAO_IPI = :S"),
                                   it.fieldByName("SITUACAO_TRIBUTARIA_IPI").value());
    const QVariantList icms = linha(QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO, NVL(SUBSTITUICAO_TRIBUTARIA, 0) FROM "
                                                   "ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :S"),
                                    it.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").value());
    const QVariantList pis = linha(QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO, NVL(TRIBUTADO_ALIQUOTA_ZERO, 0) FROM "
                                                  "ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :S"),
                                   it.fieldByName("SITUACAO_TRIBUTARIA_PIS").value());
    // A situation that is not on file counts as due. The isEmpty() tests must stand before the
    // indexes, since they keep an empty list from being read. For PIS, type 1 with the zero-rate
    // switch at 0 is due; type 1 with the switch at 1 is not.
    const bool devido = ipi.isEmpty() || ipi[0].toInt() == 1 || icms.isEmpty() || icms[0].toInt() == 1 || icms[1].toInt() == 1 ||
                        pis.isEmpty() || (pis[0].toInt() == 1 && pis[1].toInt() == 0);
    if (!devido || !F_Item) return;
    // Read again so that the walk starts from the stored rows and not from anything left pending.
    reabre();
    solicita_boletim_ocorrencia = 0;
    // The item window calculates on its MainTable, and JanelaItemNovo::recalcula does nothing
    // while that is another dataset, so it is pointed at this query before the loop.
    F_Item->MainTable = &it;
    for (it.first(); !it.eof(); it.next()) {
        // Each row is posted before the cursor moves on, so a failure in the middle leaves the
        // earlier rows already recalculated.
        it.edit();
        F_Item->Valor_Unitario(this);
        it.post();
    }
}

// Fills the IPI situation of a foreign supplier's item only when it is empty, so a choice made by
// the clerk is kept. Unlike the defaults of a new item, a company in country 5860 gets nothing
// here.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterEdit() {
    db::Query& it = Q_Item_Entrada;
    const db::Field* pais = campo(nota(), "CODIGO_PAIS");
    const bool iva = LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860;
    db::Field* ipi = campo(it, "SITUACAO_TRIBUTARIA_IPI");
    if (ipi && pais && !PaisBrasil(pais->value()) && !iva && ipi->asString().isEmpty()) ipi->setAsString(QStringLiteral("003"));
}

// Runs the completion alone, outside the shared list of checks, and sends a refusal down the same
// road, so it ends in the same abort.
void TF_Nota_Entrada_Detalhe_Novo::BeforePostItemEntrada() {
    if (const std::optional<RecusaItem> r = CompletaLinhaItem()) MostraRecusaItem(*r);
}

// Completes the row being posted and returns the first refusal, or nothing if the row may go on.
// It shows no message itself; that is left to MostraRecusaItem. Values written before a refusal
// stay in the row, so every step must give the same result when the post is tried again.
std::optional<RecusaItem> TF_Nota_Entrada_Detalhe_Novo::CompletaLinhaItem() {
    db::Query& it = Q_Item_Entrada;
    const auto valor = [&it](const char* c) -> QVariant {
        const db::Field* f = it.findField(QString::fromLatin1(c));
        return f ? f->value() : QVariant();
    };
    // Writing to a column the query does not carry is silently skipped.
    const auto poe = [&it](const char* c, const QVariant& v) {
        if (db::Field* f = it.findField(QString::fromLatin1(c))) f->setValue(v);
    };
    // Told as an error, not the Multi CT-e import's inconsistency.
    const auto recusa = [](const QString& texto, const QString& campo = QString()) {
        return RecusaItem{texto, campo, ui::mtError, RecusaItem::Dialogo, false};
    };

    // Comes first because the quantity conversion right below needs the material.
    if (it.fieldByName("CODIGO_MATERIAL").isNull()) return recusa(QStringLiteral("Informe o material do item!"));
    // 1. The stock quantity in the material's own unit, else the purchase quantity.
    const QVariant convertida = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1754*/ ZELTA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(:M, :Q, :U) FROM DUAL"),
        {{QStringLiteral("M"), valor("CODIGO_MATERIAL")}, {QStringLiteral("Q"), valor("QUANTIDADE_UND")},
         {QStringLiteral("U"), valor("UNIDADE_ENTRADA")}},
        0, DataBaseName());
    // A conversion that gives zero or less counts as not available: a result of 24 is stored as it
    // is, while a result of 0 stores QUANTIDADE_CONVERSAO instead.
    poe("QUANTIDADE", core::Decimal::fromVariant(convertida) > 0 ? convertida : valor("QUANTIDADE_CONVERSAO"));

    // 2. An item kept by lot must hold exactly its lots' quantity.
    const bool adicionando = F_Item && (F_Item->ClickAdiciona || F_Item->Novo);
    // Only the change of an existing item is checked. A row in insert, or one posted while the
    // item window is still adding, passes, and its lots are compared at a later edit.
    if (valor("UTILIZA_LOTE_VALIDADE").toString() == QLatin1String("S") && it.state() == db::State::Edit && !adicionando) {
        const core::Decimal lotes = core::Decimal::fromVariant(
            db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(SUM(QUANTIDADE), 0) QUANTIDADE "
                                             "FROM ZELTA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :S"),
                              {{QStringLiteral("S"), valor("SEQUENCIAL_ITEM_ENTRADA")}}, 0, DataBaseName()));
        // Quantities compared exactly: a lot short by a thousandth is a different quantity.
        if (lotes != core::Decimal::fromVariant(valor("QUANTIDADE_UND"))) {
            // The callback's presence is what marks the unattended import here. After logging, the
            // method goes on with the steps below instead of returning.
            if (RegistraInconsistenciaMultiCte) {
                // An unattended Multi CT-e import saves the item and logs the difference.
                RegistraInconsistenciaMultiCte(QStringLiteral("Multi CTe importado com inconsistências."));
            } else {
                return recusa(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"));
            }
        }
    }

    // 3. Asset brand and model by their codes.
    if (!valor("CODIGO_MARCA_BEM").isNull())
        poe("ID_MARCA_BEM", db::Query::scalar(QStringLiteral("SELECT ID_MARCA_BEM FROM ZELTA_FIS.MARCA_BEM WHERE CODIGO_MARCA_BEM = :C"),
                                              {{QStringLiteral("C"), valor("CODIGO_MARCA_BEM")}}, QVariant(), DataBaseName()));
    // The model is looked for within the brand whose id was written just above, so the brand must
    // be resolved first. A code that is not found, or a model without a brand id, clears the
    // model's id; an empty model code leaves it as it is.
    if (!valor("CODIGO_MODELO_BEM").isNull())
        poe("ID_MODELO_BEM",
            db::Query::scalar(QStringLiteral("SELECT ID_MODELO_BEM FROM ZELTA_FIS.MODELO_BEM WHERE CODIGO_MODELO_BEM = :C "
                                             "AND ID_MARCA_BEM = :M"),
                              {{QStringLiteral("C"), valor("CODIGO_MODELO_BEM")}, {QStringLiteral("M"), valor("ID_MARCA_BEM")}},
                              QVariant(), DataBaseName()));

    // 4. Asset control.
    const QVariant categoria = nota().fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value();
    // One row with the two switches used by steps 4 and 5. If the category is not on file both
    // steps are skipped, which is not the same as both switches being 0: a 0 in RESSARCIMENTO_ST
    // turns step 5 on.
    db::Query cat(DataBaseName());
    cat.open(QStringLiteral("SELECT /*PRG #1754*/ NVL(CONTROLE_PATRIMONIAL, 0) CONTROLE_PATRIMONIAL, NVL(RESSARCIMENTO_ST, 0) "
                            "RESSARCIMENTO_ST FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :C"),
             {{QStringLiteral("C"), categoria}});
    if (!cat.isEmpty() && cat.fieldByName("CONTROLE_PATRIMONIAL").asInteger() == 1) {
        if (F_Item) F_Item->HabilitaCodigoBem();
        if (!valor("ID_CATEGORIA_BEM").isNull())
            poe("CALCULAR_DEPRECIACAO",
                db::Query::scalar(QStringLiteral("SELECT CALCULAR_DEPRECIACAO FROM ZELTA_FIS.CATEGORIA WHERE ID_CATEGORIA = :C"),
                                  {{QStringLiteral("C"), valor("ID_CATEGORIA_BEM")}}, QVariant(), DataBaseName()));
        // Without CIAP the base is put back to zero, so an amount typed before the option was
        // turned off does not stay in the row.
        if (valor("GERAR_CIAP_BEM").toInt() == 0 && it.findField(QStringLiteral("VALOR_BASE_CIAP_BEM"))) poe("VALOR_BASE_CIAP_BEM", 0);
    }

    // 5. ICMS ST, unless the category is refunded the substitution.
    if (!cat.isEmpty() && cat.fieldByName("RESSARCIMENTO_ST").asInteger() == 0) {
        // The field's name travels with the text, so that MostraRecusaItem can open the ICMS ST
        // page on the edit concerned when its table lists that field.
        if (const auto r = AplicaIcmsStItem(it, DataBaseName())) return recusa(r->texto, r->campo);
    }

    // 6. PIS and COFINS share the situation; the rates and bases follow.
    CompletaPisCofinsItem(it);
    // No refusal: to the shared checks and to BeforePostItemEntrada an empty result means that the
    // post may continue.
    return std::nullopt;
}

} // namespace zelta
