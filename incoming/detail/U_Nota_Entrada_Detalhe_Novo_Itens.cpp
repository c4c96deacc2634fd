// The items of an incoming invoice in the detail window: the add, change and
// delete buttons, the defaults of a new item and the checks before an item is
// posted.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"

#include "frame/U_ZELTA.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

namespace zelta {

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
              "ID_PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_PISCOFINS"})
            l << QString::fromLatin1(c);
        return l;
    }();
    return colunas;
}

namespace {

db::Field* campo(db::DataSet& ds, const char* nome) { return ds.findField(QString::fromLatin1(nome)); }

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::b_add_itemClick(QObject*) {
    if (!b_add_item->isEnabled()) return;
    db::Query& n = *MainTable;
    // The note must exist before its first item.
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    Grava();
    n.edit();
    F_Item->NovoRegistro(Q_Item_Entrada);
    Q_Item_Entrada.close();
    Q_Item_Entrada.paramByName(QStringLiteral("sequencial_nota_entrada")).setValue(n.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).value());
    Q_Item_Entrada.open();
}

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_itemClick(QObject*) {
    if (!b_modifica_item->isEnabled() || Q_Item_Entrada.isEmpty()) return;
    F_Item->DBEdit11->setEnabled(true);
    F_Item->b_almoxarifado->setEnabled(true);
    Q_Item_Entrada.fieldByName(QStringLiteral("CODIGO_MATERIAL")).setReadOnly(true);
    F_Item->b_fornecedor->setEnabled(false);
    const auto libera = qScopeGuard([this] {
        if (Q_Item_Entrada.active()) Q_Item_Entrada.fieldByName(QStringLiteral("CODIGO_MATERIAL")).setReadOnly(false);
    });
    F_Item->AlteraRegistro(Q_Item_Entrada);
    Q_Item_Entrada.close();
    Q_Item_Entrada.open();
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_itemClick(QObject*) {
    if (!b_exclui_item->isEnabled() || Q_Item_Entrada.isEmpty()) return;
    db::Query& itens = Q_Item_Entrada;
    if (itens.state() == db::State::Edit) itens.post();
    QList<QVariant> marcados;
    int total = 0;
    itens.first();
    while (!itens.eof()) {
        ++total;
        if (itens.fieldByName(QStringLiteral("SELECIONADO")).asInteger() == 1)
            marcados << itens.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).value();
        itens.next();
    }
    if (nota().fieldByName(QStringLiteral("IMPORTADA")).asInteger() == 1 && !marcados.isEmpty() && marcados.size() != total) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! \r\nSelecione Todos os itens para realizar a exclusão.\r\n"
                                               "Não é permitido excluir itens individuais quando a Nota Fiscal for importada por XML"),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    if (marcados.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há ítens selecionados!"), ui::mtInformation, ui::mbOK);
        return;
    }
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir todos os registros selecionados?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    // One transaction for the whole selection: a failure leaves every item in place.
    grd_ItensEntrada->setEnabled(false);
    const auto reabilita = qScopeGuard([this] { grd_ItensEntrada->setEnabled(true); });
    {
        db::Transaction transacao(itens.database());
        for (const QVariant& item : marcados) {
            db::Query apaga(itens.databaseName());
            apaga.sql().setText(QStringLiteral(
                "DELETE /*PRG #1754*/ FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"));
            apaga.paramByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).setValue(item);
            apaga.execSql();
        }
        transacao.commit();
    }
    itens.cancelUpdates();
    itens.close();
    itens.open();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterInsert() {
    db::Query& it = Q_Item_Entrada;
    db::Query& n = nota();
    const QVariant chave = n.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).value();
    it.fieldByName(QStringLiteral("CODIGO_MATERIAL")).setReadOnly(false);
    if (F_Item) {
        F_Item->b_fornecedor->setEnabled(true);
        F_Item->DBEdit11->setEnabled(true);
        F_Item->b_almoxarifado->setEnabled(true);
    }
    db::Query categoria(DataBaseName());
    categoria.open(QStringLiteral("SELECT /*PRG #1754*/ CREDITA_ICMS, CREDITA_IPI, CREDITA_DIFERENCIAL_ALIQUOTA "
                                  "FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :C"),
                   {{QStringLiteral("C"), n.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).value()}});
    const bool semCategoria = categoria.isEmpty();
    it.fieldByName(QStringLiteral("CREDITA_ICMS"))
        .setAsInteger(semCategoria ? 1 : categoria.fieldByName(QStringLiteral("CREDITA_ICMS")).asInteger());
    it.fieldByName(QStringLiteral("CREDITA_IPI"))
        .setAsInteger(semCategoria ? 0 : categoria.fieldByName(QStringLiteral("CREDITA_IPI")).asInteger());
    it.fieldByName(QStringLiteral("CREDITA_PIS")).setAsInteger(0);
    it.fieldByName(QStringLiteral("CREDITA_COFINS")).setAsInteger(0);
    it.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(chave);
    it.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).setValue(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_ITEM_ENTRADA")));
    for (const char* c :
         {"VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "VALOR_MERCADORIA", "APLICACAO_DIRETA",
          "CREDITA_ICMS_ST", "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "VALOR_ICMS_ST",
          "DESPESAS_ACESSORIAS", "TRIBUTACAO_ALTERADA_MANUAL", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
          "CREDITO_PRESUMIDO_PIS_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS",
          "VALOR_ISS", "ALIQUOTA_ISS", "BASE_CALCULO_ISS", "DESCONTO_NOTA", "VALOR_ICMS_ST_RETIDO", "ICMS_DIFERIDO",
          "ALIQUOTA_ESTADO_ORIGEM", "VALOR_DIFERENCIAL_ALIQUOTA"})
        if (db::Field* f = campo(it, c)) f->setAsFloat(0);
    it.fieldByName(QStringLiteral("CREDITA_DIFERENCIAL_ALIQUOTA"))
        .setAsInteger(semCategoria ? 0 : categoria.fieldByName(QStringLiteral("CREDITA_DIFERENCIAL_ALIQUOTA")).asInteger());
    // Foreign suppliers' items carry no IPI ("003"), and so does every item of a company in country 5860.
    const bool iva = LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860;
    const db::Field* pais = campo(n, "CODIGO_PAIS");
    const bool estrangeira = pais && !PaisBrasil(pais->value());
    if (iva || estrangeira) it.fieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI")).setAsString(QStringLiteral("003"));
    // The last item's operation and ICMS situation carry over.
    db::Query ultimo(DataBaseName());
    ultimo.open(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA FROM ZELTA_MAT.ITEM_ENTRADA "
                               "WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY SEQUENCIAL_ITEM_ENTRADA DESC"),
                {{QStringLiteral("N"), chave}});
    if (!ultimo.isEmpty()) {
        for (const char* c : {"CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA"})
            if (!ultimo.fieldByName(QString::fromLatin1(c)).isNull())
                it.fieldByName(QString::fromLatin1(c)).setValue(ultimo.fieldByName(QString::fromLatin1(c)).value());
    }
    it.fieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS")).setAsString(QStringLiteral("72"));
    it.fieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS")).setAsString(QStringLiteral("72"));
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterOpen() {
    db::Query& it = Q_Item_Entrada;
    const struct {
        const char* formato;
        std::initializer_list<const char*> campos;
    } formatos[] = {
        {"###,###,##0.00",
         {"VALOR_TOTAL", "VALOR_IPI", "VALOR_MERCADORIA", "ICMS", "IPI", "VALOR_ICMS_ST", "VALOR_FRETE", "VALOR_PIS_NFE",
          "VALOR_COFINS_NFE", "DESPESAS_ACESSORIAS", "DESCONTO_NOTA", "VALOR_ICMS_ST_RETIDO", "VALOR_DIFERENCIAL_ALIQUOTA"}},
        {"#0.0000", {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"}},
        {"###,###,##0.0000", {"QUANTIDADE_CONVERSAO", "REDUCAO_ICMS"}},
        {",0.0000", {"QUANTIDADE_UND"}},
        {"###,##0.0000000", {"VALOR_UNITARIO"}},
        {",0.0000000", {"VALOR_UNITARIO_ITEM"}},
        {"###,##0.000000", {"CUSTO_MEDIO"}},
        {",0.00", {"PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM"}},
    };
    for (const auto& f : formatos)
        for (const char* c : f.campos)
            if (db::Field* campoItem = campo(it, c)) campoItem->setDisplayFormat(QString::fromLatin1(f.formato));
}

void TF_Nota_Entrada_Detalhe_Novo::BeforePostItemEntrada() {
    db::Query& it = Q_Item_Entrada;
    if (it.fieldByName(QStringLiteral("CODIGO_MATERIAL")).isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe o material do item!"), ui::mtError, ui::mbOK);
        zelta::abort();
    }
    // The stock quantity in the material's own unit, else the purchase quantity.
    const QVariant convertida = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1754*/ ZELTA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(:M, :Q, :U) FROM DUAL"),
        {{QStringLiteral("M"), it.fieldByName(QStringLiteral("CODIGO_MATERIAL")).value()},
         {QStringLiteral("Q"), it.fieldByName(QStringLiteral("QUANTIDADE_UND")).value()},
         {QStringLiteral("U"), it.fieldByName(QStringLiteral("UNIDADE_ENTRADA")).value()}},
        0, DataBaseName());
    it.fieldByName(QStringLiteral("QUANTIDADE"))
        .setValue(convertida.toDouble() > 0 ? convertida : it.fieldByName(QStringLiteral("QUANTIDADE_CONVERSAO")).value());
    it.fieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS")).setValue(it.fieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS")).value());
}

} // namespace zelta
