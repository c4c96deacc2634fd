// An incoming item's financial distribution: the shares' list and balance,
// the row check and the server calls that write shares.
#include "incoming/item/ItemDistribuicaoFinanceira.h"
#include "incoming/item/AlmoxarifadoRecepcao.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/Values.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace zelta::item {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The shares of an item with their descriptions: the commitment (a share
// without one is not listed), the cost object, the asset and the work
// orders; the fleet order's opening date, else the industrial order's text.
const char* const kSqlObjetosCusto =
    "SELECT /*PRG #1757*/ O.ID_OBJETO_CUSTO_ITEM_ENTRADA, O.CODIGO_MATERIAL, O.CODIGO_ALMOXARIFADO, "
    "O.SEQUENCIAL_NOTA_ENTRADA, O.CODIGO_EMPENHO, O.CODIGO_OBJETO_CUSTO, O.VALOR, O.ID_BEM, O.QUANTIDADE_COMBUSTIVEL, "
    "O.KM_ATUAL, O.NUM_OS_MANUTENCAO_INDUSTRIAL, O.NUM_OS_FROTAS, O.QUANTIDADE_OS_MANUTENCAO, "
    "E.DESCRICAO DESCRICAO_EMPENHO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, B.DESCRICAO DESCRICAO_BEM, B.CODIGO_BEM, "
    "NVL(O.NUM_OS_FROTAS, O.NUM_OS_MANUTENCAO_INDUSTRIAL) NUM_OS_SERVICO, "
    "SUBSTR(NVL(TO_CHAR(FO.DATA_ABERTURA, 'DD/MM/YYYY'), MO.DESCRICAO), 1, 255) DESC_ORDEM_SERVICO "
    "FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O "
    "JOIN ZELTA_GER.EMPENHO E ON E.CODIGO_EMPENHO = O.CODIGO_EMPENHO "
    "LEFT JOIN ZELTA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO "
    "LEFT JOIN ZELTA_FIS.BEM B ON B.ID_BEM = O.ID_BEM "
    "LEFT JOIN ZELTA_MAN.ORDEM_SERVICO MO ON MO.SEQUENCIAL_ORDEM_SERVICO = O.NUM_OS_MANUTENCAO_INDUSTRIAL "
    "LEFT JOIN ZELTA_FRO.ORDEM_SERVICO FO ON FO.NUMERO_ORDEM_SERVICO = O.NUM_OS_FROTAS "
    "WHERE O.CODIGO_MATERIAL = :%1 AND NVL(O.CODIGO_ALMOXARIFADO, -1) = NVL(:%2, -1) "
    "AND O.SEQUENCIAL_NOTA_ENTRADA = :%3 ORDER BY O.ID_OBJETO_CUSTO_ITEM_ENTRADA";

// The VALUES list of the insert repeats these names in the same order; a column added here needs
// its parameter at the same position there.
#define ZELTA_COLUNAS_OBJETO_CUSTO                                                                                     \
    "ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, "   \
    "CODIGO_OBJETO_CUSTO, VALOR, ID_BEM, QUANTIDADE_COMBUSTIVEL, KM_ATUAL, NUM_OS_MANUTENCAO_INDUSTRIAL, NUM_OS_FROTAS, " \
    "QUANTIDADE_OS_MANUTENCAO"
const char* const kSqlObjetoCustoInsert =
    "INSERT /*PRG #1757*/ INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (" ZELTA_COLUNAS_OBJETO_CUSTO ") VALUES "
    "(:ID_OBJETO_CUSTO_ITEM_ENTRADA, :CODIGO_MATERIAL, :CODIGO_ALMOXARIFADO, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPENHO, "
    ":CODIGO_OBJETO_CUSTO, :VALOR, :ID_BEM, :QUANTIDADE_COMBUSTIVEL, :KM_ATUAL, :NUM_OS_MANUTENCAO_INDUSTRIAL, "
    ":NUM_OS_FROTAS, :QUANTIDADE_OS_MANUTENCAO)";
// A share another clerk changed since it was read is not overwritten.
const char* const kSqlObjetoCustoModify =
    "UPDATE /*PRG #1757*/ ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = "
    ":ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL = :CODIGO_MATERIAL, CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO, "
    "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO = :CODIGO_EMPENHO, "
    "CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, VALOR = :VALOR, ID_BEM = :ID_BEM, "
    "QUANTIDADE_COMBUSTIVEL = :QUANTIDADE_COMBUSTIVEL, KM_ATUAL = :KM_ATUAL, "
    "NUM_OS_MANUTENCAO_INDUSTRIAL = :NUM_OS_MANUTENCAO_INDUSTRIAL, NUM_OS_FROTAS = :NUM_OS_FROTAS, "
    "QUANTIDADE_OS_MANUTENCAO = :QUANTIDADE_OS_MANUTENCAO "
    "WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA AND NVL(VALOR, -1) = NVL(:OLD_VALOR, -1) "
    "AND NVL(CODIGO_EMPENHO, -1) = NVL(:OLD_CODIGO_EMPENHO, -1) AND NVL(CODIGO_OBJETO_CUSTO, -1) = NVL(:OLD_CODIGO_OBJETO_CUSTO, -1)";
// Goes by the key alone, without the comparison of old amount, commitment and cost object that the
// update makes.
const char* const kSqlObjetoCustoDelete =
    "DELETE /*PRG #1757*/ FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
    "WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA";

// What the note and material have distributed, and what of the item's value
// remains: its total, accessory expenses and freight less its share of the
// note's discount (none when any item has its own discount).
#define ZELTA_DISTRIBUIDO                                                                                              \
    "NVL((SELECT SUM(O.VALOR) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O WHERE O.SEQUENCIAL_NOTA_ENTRADA = "           \
    "N.SEQUENCIAL_NOTA_ENTRADA AND O.CODIGO_MATERIAL = I.CODIGO_MATERIAL), 0)"
// Example: total 1000, expenses 50, freight 30, note discount 100 over products and services of
// 2000, merchandise 1000. The item's part is 50%, so 50 comes off and 1030 remains; with 400
// distributed, A_DISTRIBUIR is 630. The item's own discount comes from :VALOR_DESCONTO while its
// stored row is left out of the sum, so a value not yet saved counts. A zero or null divisor takes
// the branch without discount before the division.
const char* const kSqlTotalCusto =
    "SELECT /*PRG #1757*/ " ZELTA_DISTRIBUIDO " VALOR_DISTRIBUIDO, "
    "NVL(ROUND(I.VALOR_TOTAL + NVL(I.DESPESAS_ACESSORIAS, 0) + NVL(I.VALOR_FRETE, 0) - "
    "CASE WHEN NVL((SELECT SUM(NVL(X.VALOR_DESCONTO_ITEM, 0)) FROM ZELTA_MAT.ITEM_ENTRADA X "
    "               WHERE X.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
    "                 AND X.SEQUENCIAL_ITEM_ENTRADA <> I.SEQUENCIAL_ITEM_ENTRADA), 0) + NVL(:VALOR_DESCONTO, 0) > 0 "
    "       OR NVL(N.TOTAL_PRODUTOS + N.VALOR_SERVICO, 0) = 0 OR NVL(N.DESCONTOS, 0) = 0 THEN 0 "
    "     ELSE ROUND(N.DESCONTOS * (I.VALOR_MERCADORIA * 100 / (N.TOTAL_PRODUTOS + N.VALOR_SERVICO)) / 100, 2) END, 2) - "
    ZELTA_DISTRIBUIDO ", 0) A_DISTRIBUIR "
    "FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.NOTA_ENTRADA N "
    "WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL = :%1 "
    "AND N.SEQUENCIAL_NOTA_ENTRADA = :%2 ORDER BY I.SEQUENCIAL_ITEM_ENTRADA";

// Rounds to two places, ties going to the even digit: 0.125 becomes 0.12 and 0.135 becomes 0.14.
core::Decimal centavos(const core::Decimal& v) { return v.rounded(2, core::Rounding::HalfEven); }

// Shows the message, moves the focus to the field to correct when one is given, and aborts. It
// never returns, so the code after a refusal can rely on the tested condition being met.
[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo, QWidget* foco = nullptr) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    if (foco) foco->setFocus();
    zelta::abort();
}

// Names the database of the item's own query, so the lookups made through it go where the item was
// read.
QString base(const ItemDistribuicaoFinanceira& item) { return item.ItemRow().databaseName(); }

} // namespace

// A closed query and a field the query lacks both give a null value instead of an error, so
// callers can ask for fields that not every item query selects.
QVariant ItemDistribuicaoFinanceira::ValorItem(const char* campo) const {
    db::Query& q = ItemRow();
    const db::Field* f = q.active() ? q.findField(QString::fromLatin1(campo)) : nullptr;
    return f ? f->value() : QVariant();
}

// Zero or null asks for any industrial order reached from the note's purchase orders; another
// number asks whether that order is among them. With orders 12 and 15, 0 gives 12, 15 gives 15 and
// 99 gives null. MIN without grouping returns one row even when nothing matches, so "none" arrives
// as null.
QVariant ItemDistribuicaoFinanceira::OrdemServicoIndustrialDaNota(const QVariant& os) const {
    return db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1757*/ MIN(S.SEQUENCIAL_ORDEM_SERVICO) FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE E, "
                       "ZELTA_MAT.ORDEM_COMPRA C, ZELTA_MAT.SOLICITACAO_COMPRA S WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                       "AND C.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA AND C.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA "
                       "AND S.ANO_PROCESSO = C.ANO_PROCESSO AND S.NUMERO_PROCESSO = C.NUMERO_PROCESSO "
                       "AND S.SEQUENCIAL_ORDEM_SERVICO IS NOT NULL AND (NVL(:OS, 0) = 0 OR S.SEQUENCIAL_ORDEM_SERVICO = :OS)"),
        {{QStringLiteral("NOTA"), ValorNota("SEQUENCIAL_NOTA_ENTRADA")}, {QStringLiteral("OS"), os.isNull() ? QVariant(0) : os}},
        QVariant(), base(*this));
}

// Asks the server package about the current note and falls back to 0 through the default given to
// scalar. VerificaLinhaDistribuicao passes the number on when it builds the account query.
int ItemDistribuicaoFinanceira::NotaReferenciada() const {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ ZELTA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(:NOTA) "
                                            "REFERENCIADA FROM DUAL"),
                             {{QStringLiteral("NOTA"), ValorNota("SEQUENCIAL_NOTA_ENTRADA")}}, QVariant(0), base(*this))
        .toInt();
}

// The braces fill ItemRecepcao by position: company, number, series, supplier, material,
// warehouse. The members are all QVariant, so a swapped pair would still compile and compare the
// wrong values.
void ItemDistribuicaoFinanceira::ValidaNotaAlmoxarifado(const QString& almoxarifado, const QString& nomeAlmoxarifado) const {
    item::ValidaAlmoxarifadoRecepcao(base(*this),
                                     {ValorNota("CODIGO_EMPRESA"), ValorNota("NOTA_ENTRADA"), ValorNota("SERIE"),
                                      ValorNota("CODIGO_FORNECEDOR"), ValorItem("CODIGO_MATERIAL"), ValorItem("CODIGO_ALMOXARIFADO")},
                                     almoxarifado, nomeAlmoxarifado);
}

// The three texts are parameter names, not values: they replace %1 to %3 after the colon, so each
// window can bind the query under its own names. The update object is handed over by address and
// must therefore live as long as the query uses it.
void PreparaDistribuicaoItem(db::Query& shares, db::UpdateSQL& upd, const char* material, const char* almoxarifado,
                             const char* nota) {
    shares.sql().setText(S(kSqlObjetosCusto).arg(QString::fromLatin1(material), QString::fromLatin1(almoxarifado),
                                                 QString::fromLatin1(nota)));
    // The select joins descriptions from other tables, so changes are written through these three
    // statements, which touch OBJETO_CUSTO_ITEM_ENTRADA alone.
    upd.insertSQL().setText(S(kSqlObjetoCustoInsert));
    upd.modifySQL().setText(S(kSqlObjetoCustoModify));
    upd.deleteSQL().setText(S(kSqlObjetoCustoDelete));
    shares.setCachedUpdates(true);
    shares.setUpdateObject(&upd);
    // The same key identifies the row in the WHERE of the update and of the delete.
    shares.setKeyFields(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"));
    // Formats are set after the open, when the fields of the result can be looked up, and again on
    // each later open.
    shares.afterOpen = [](db::DataSet& q) {
        ui::setValueKinds(q, {{"VALOR", ui::ValueKind::Money},
                              {"QUANTIDADE_COMBUSTIVEL", ui::ValueKind::Quantity},
                              {"QUANTIDADE_OS_MANUTENCAO", ui::ValueKind::Quantity}});
        q.fieldByName(QStringLiteral("KM_ATUAL")).setDisplayFormat(QStringLiteral("##,###,##0"));
    };
}

// Here too the arguments name parameters: the material for %1 and the note for %2. :VALOR_DESCONTO
// keeps its fixed name and needs a value besides these two; left null, it counts as no discount.
void PreparaTotalCustoItem(db::Query& total, const char* material, const char* nota) {
    total.sql().setText(S(kSqlTotalCusto).arg(QString::fromLatin1(material), QString::fromLatin1(nota)));
    total.afterOpen = [](db::DataSet& q) {
        for (const char* c : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
            ui::setValueKind(q.fieldByName(QString::fromLatin1(c)), ui::ValueKind::Money);
    };
}

// Runs the checks in order and stops at the first that fails, with a message and an abort. It also
// changes the row: it fills ID_BEM from the typed code and may clear the cost object, so the row
// has to be open for editing. The numbered steps after the first depend on what the dialog shows
// or on the chart of accounts in use.
void VerificaLinhaDistribuicao(ItemDistribuicaoFinanceira& item, TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& dlg) {
    db::Query& o = item.Distribuicao();
    const QString banco = o.databaseName();
    const auto numero = [&](const char* c) { return o.fieldByName(QString::fromLatin1(c)).asDecimal(); };
    const auto doItem = [&](const char* c) { return db::values::toDecimal(item.ValorItem(c)); };
    // The list shows only shares with a commitment: one without it would be
    // stored, counted in the balance and never seen again.
    if (o.fieldByName("CODIGO_EMPENHO").isNull())
        recusa(QStringLiteral("Atenção! Informe a Conta Contábil (Empenho) da distribuição financeira."), ui::mtWarning, dlg.DBEdit2);
    // A share below zero would let the others pass the item's value.
    if (!o.fieldByName("VALOR").isNull() && numero("VALOR").isNegative())
        recusa(QStringLiteral("Atenção! O valor da distribuição não pode ser negativo. Valor informado: ") +
                   ui::valueText(ui::ValueKind::Money, numero("VALOR")) +
                   QStringLiteral(". Por favor verifique!"),
               ui::mtError, dlg.DBEdit3);
    // 1. The share fits what the item's other shares leave of its value with IPI and ST.
    const core::Decimal outras = db::values::toDecimal(db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1757*/ NVL(SUM(VALOR), 0) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE CODIGO_MATERIAL = :M "
                       "AND NVL(CODIGO_ALMOXARIFADO, -1) = NVL(:A, -1) AND SEQUENCIAL_NOTA_ENTRADA = :N "
                       "AND ID_OBJETO_CUSTO_ITEM_ENTRADA <> NVL(:ID, -1)"),
        {{QStringLiteral("M"), o.fieldByName("CODIGO_MATERIAL").value()},
         {QStringLiteral("A"), o.fieldByName("CODIGO_ALMOXARIFADO").value()},
         {QStringLiteral("N"), o.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()},
         {QStringLiteral("ID"), o.fieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").value()}},
        QVariant(0), banco));
    // The sum above leaves out the row being checked, so editing a share does not count its stored
    // amount twice; a new share without a key becomes -1 and leaves nothing out. Example:
    // merchandise 1000, expenses 50, IPI 100, freight 30 and ST 20 less 700 in other shares leave
    // 500. Unlike A_DISTRIBUIR, this balance takes no discount off and is kept per warehouse.
    const core::Decimal saldo = centavos(doItem("VALOR_MERCADORIA") + doItem("DESPESAS_ACESSORIAS") + doItem("VALOR_IPI") +
                                         doItem("VALOR_FRETE") - outras + doItem("VALOR_ICMS_ST"));
    // Both sides are rounded to cents before comparing, so digits beyond the second place cannot
    // refuse a share that fits: with a balance of 500, 500.00 passes and 500.01 does not.
    if (centavos(numero("VALOR")) > saldo) recusa(QStringLiteral("Valor maior que saldo a ser Distribuído!!!"), ui::mtWarning);
    // 2. An asset, not written off, and a cost object of no written-off asset.
    if (dlg.MostraBem()) {
        const QVariant codigoBem = o.fieldByName("CODIGO_BEM").value();
        // The clerk works with the asset's code while the share stores its key, so the key is
        // derived again on each check; clearing the code also clears a key left from an earlier
        // choice.
        o.fieldByName("ID_BEM").setValue(codigoBem.isNull() ? QVariant()
                                                            : BuscaValor(QStringLiteral("ZELTA_FIS.BEM"), QStringLiteral("ID_BEM"),
                                                                         QStringLiteral("CODIGO_BEM"), QString(), codigoBem));
        // Tests the key and not the code, so a code that led to no key is refused just like an
        // empty one.
        if (o.fieldByName("ID_BEM").isNull())
            recusa(QStringLiteral("É obrigatório a escolha um patrimônio.!"), ui::mtWarning, dlg.DBEdit4);
        // True when the query yields a write-off date; a null date and a missing row both count as
        // not written off.
        const auto baixado = [&](const QString& sql, const QVariant& v) {
            return !db::Query::scalar(sql, {{QStringLiteral("V"), v}}, QVariant(), banco).isNull();
        };
        if (baixado(QStringLiteral("SELECT /*PRG #1757*/ DATA_BAIXA FROM ZELTA_FIS.BEM WHERE ID_BEM = :V"), o.fieldByName("ID_BEM").value()))
            recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique."), ui::mtError);
        // The cost object is optional here, so a share without one skips the test. When several
        // assets share the object, the one with the lowest key decides: of assets 40 and 52, the
        // date of 40 is read.
        if (!o.fieldByName("CODIGO_OBJETO_CUSTO").isNull() &&
            baixado(QStringLiteral("SELECT /*PRG #1757*/ DATA_BAIXA FROM ZELTA_FIS.BEM WHERE ID_BEM = (SELECT MIN(ID_BEM) FROM "
                                   "ZELTA_FIS.BEM WHERE CODIGO_OBJETO_CUSTO = :V)"),
                    o.fieldByName("CODIGO_OBJETO_CUSTO").value()))
            recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está vinculado a um Bem que já foi baixado. "
                                  "Por favor verifique."),
                   ui::mtError);
    }
    // 3. The unified chart: the account decides the cost object, and the account must be the company's.
    if (dlg.plano_contas_unificado == 1) {
        // The account and the company are read once, so the queries of this step all work on the
        // same pair.
        const QVariant empenho = o.fieldByName("CODIGO_EMPENHO").value();
        const QVariant empresa = item.ValorNota("CODIGO_EMPRESA");
        dlg.verifica_conta_contabil(empenho);
        db::Query c(banco);
        // Accepts an account of the company itself or of a company that has it as a branch in
        // FILIAL: for company 3, a branch of 1, accounts of 1 and of 3 both qualify. If both
        // exist, the lower account code comes first and its row decides what follows.
        c.open(QStringLiteral("SELECT /*PRG #1757*/ CC.CODIGO_CONTA_CONTABIL, NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO, "
                              "(SELECT COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_CONTA_CONTABIL = "
                              "CC.CODIGO_CONTA_CONTABIL) OBJETOS FROM ZELTA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :E AND (CC.CODIGO_EMPRESA = :P "
                              "OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :P)) "
                              "ORDER BY CC.CODIGO_CONTA_CONTABIL"),
               {{QStringLiteral("E"), empenho}, {QStringLiteral("P"), empresa}});
        // The restriction applies just to accounts that have cost objects listed; an account
        // without a list accepts any. Where there is a list, the object must be on it and active,
        // and a missing object is refused as well because a null matches no row.
        if (!c.isEmpty() && c.fieldByName("OBJETOS").asInteger() > 0 &&
            db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X, "
                                             "ZELTA_GER.OBJETO_CUSTO OC WHERE X.CODIGO_CONTA_CONTABIL = :C AND X.CODIGO_OBJETO_CUSTO = :O "
                                             "AND OC.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO AND OC.ATIVO = 1"),
                              {{QStringLiteral("C"), c.fieldByName("CODIGO_CONTA_CONTABIL").value()},
                               {QStringLiteral("O"), o.fieldByName("CODIGO_OBJETO_CUSTO").value()}},
                              QVariant(0), banco)
                    .toInt() == 0)
            recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "), ui::mtError);
        // An account that is not found, or that keeps no cost centre, takes no cost object.
        if (c.isEmpty() || c.fieldByName("POSSUI_CENTRO_CUSTO").asInteger() == 0) {
            o.fieldByName("CODIGO_OBJETO_CUSTO").clear();
            // Cleared together with the code, so the row does not go on showing the description of
            // an object it no longer has.
            o.fieldByName("DESCRICAO_OBJETO_CUSTO").clear();
        }
        if (!empenho.isNull()) {
            db::Query v(banco);
            // The extra condition is appended as text, so the statement built by
            // SqlEmpenhoObjetoCusto has to end inside its WHERE clause and has to define the
            // aliases E and CC.
            v.sql().setText(SqlEmpenhoObjetoCusto(1, item.NotaReferenciada(), false) +
                            QStringLiteral(" AND E.CODIGO_GRUPO_EMPENHO = CC.CODIGO_GRUPO_EMPENHO"));
            // Each value is bound only if the statement has a parameter of that name, so the built
            // text may leave some of the four out.
            for (const auto& [nome, valor] : {std::pair{"empenho", empenho}, {"empresa", empresa},
                                              {"material", item.ValorItem("CODIGO_MATERIAL")},
                                              {"nota", item.ValorNota("SEQUENCIAL_NOTA_ENTRADA")}})
                if (db::Parameter* p = v.findParam(QString::fromLatin1(nome))) p->setValue(valor);
            v.open();
            // The rows themselves are not read; finding at least one is what accepts the account.
            if (v.isEmpty())
                recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                                      "necessário configurá-la no cadastro de Plano de Contas! "),
                       ui::mtError);
        }
    }
    // 4. A vehicle's fuel: quantity and odometer.
    if (dlg.MostraFrotas() && (numero("QUANTIDADE_COMBUSTIVEL") <= 0 || numero("KM_ATUAL") < 1))
        recusa(QStringLiteral("O Material pertence a um Grupo da Família combustível. \nOs campos Quantidade e KM Atual são obrigatórios!"),
               ui::mtWarning);
    // 5. Industrial maintenance: the order and its quantity, one of the note's orders when it has any.
    if (dlg.MostraManutencaoIndustrial() && item.ValorNota("SITUACAO").toString() != QLatin1String("F")) {
        // Zero counts as not informed, so a typed 0 is refused like an empty field. Notes whose
        // SITUACAO is F skip this whole step.
        if (numero("NUM_OS_MANUTENCAO_INDUSTRIAL") == 0)
            recusa(QStringLiteral("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do item!"),
                   ui::mtWarning);
        // Asked after the order, so the clerk first hears of a missing order and then of a missing
        // quantity.
        if (numero("QUANTIDADE_OS_MANUTENCAO") == 0)
            recusa(QStringLiteral("Atenção! A categoria exige que seja informada a quantidade executada da ordem de serviço na "
                                  "distribuição financeira do item!"),
                   ui::mtWarning);
        // The first call, with 0, asks whether the note leads to any order at all; if it does not,
        // whatever order was typed is accepted. With orders 12 and 15 on the note, 15 passes and
        // 20 is refused. The second call runs just when the first finds an order.
        if (!item.OrdemServicoIndustrialDaNota(0).isNull() &&
            item.OrdemServicoIndustrialDaNota(o.fieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").value()).isNull())
            recusa(QStringLiteral("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do item "
                                  "que esteja relacionado com as Orden(s) de Compra(s) informado(s) na Nota de Entrada!"),
                   ui::mtWarning);
    }
}

// The widgets belong to the page, but the layout is created without a parent, so the caller has to
// install it for the row to be arranged. No signals are connected here; the returned pointers let
// each window attach its own handlers.
BarraTabelaRateio CriaBarraTabelaRateio(QWidget* pagina) {
    BarraTabelaRateio b{};
    b.layout = new QHBoxLayout;
    b.tabela = new QLineEdit(pagina);
    b.tabela->setObjectName(QStringLiteral("Edit2"));
    b.tabela->setFixedWidth(80);
    b.pesquisa = new ui::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("..."), pagina,
                                     QStringLiteral("Pesquisa a tabela de rateio (F3)"));
    b.descricao = new QLabel(pagina);
    b.descricao->setObjectName(QStringLiteral("Label29"));
    b.aplica = new ui::SpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("Aplicar Tabela"), pagina,
                                   QStringLiteral("Inclui a distribuição financeira pela tabela de rateio"));
    b.layout->addWidget(new QLabel(QStringLiteral("Tabela"), pagina));
    b.layout->addWidget(b.tabela);
    b.layout->addWidget(b.pesquisa);
    // The stretch of 1 gives the description the spare width, which keeps the apply button at the
    // right end.
    b.layout->addWidget(b.descricao, 1);
    b.layout->addWidget(b.aplica);
    return b;
}

void EscolheTabelaRateio(QLineEdit& tabela, QLabel& descricao) {
    tabela.setFocus();
    // The global search window may not exist; the edit has then received the focus and nothing
    // else changes.
    if (!F_PesquisaGlobal2) return;
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #1757*/ ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM ZELTA_GER.TABELA_RATEIO"), 1, 2, 1,
        pgWordSearch);
    // A search closed without a choice keeps the number and description already there.
    if (!escolhido.isValid() || escolhido.isNull()) return;
    tabela.setText(escolhido.toString());
    // Setting the text from code does not emit editingFinished, so the description is refreshed
    // explicitly.
    DescreveTabelaRateio(tabela, descricao);
}

void DescreveTabelaRateio(const QLineEdit& tabela, QLabel& descricao) {
    const QString id = tabela.text().trimmed();
    // With no number there is nothing to look up, and the label keeps its current text.
    if (id.isEmpty()) return;
    descricao.setText(BuscaValor(QStringLiteral("ZELTA_GER.TABELA_RATEIO"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("ID_TABELA_RATEIO"), QString(), id)
                          .toString());
}

// Returns true only after the server procedure has run, so the caller can tell when the shares
// need reading again. An empty table number or a declined question gives false, and a number that
// cannot be read throws.
bool AplicaTabelaRateio(const QString& tabela, const QString& descricao, const QVariant& almoxarifado, const QVariant& material,
                        const QVariant& nota, const QString& base) {
    const QString texto = tabela.trimmed();
    if (texto.isEmpty()) return false;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + descricao +
                                    QStringLiteral("?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return false;
    bool numero = false;
    // The whole text must be an integer: "12" passes, while "12a" and "1.5" leave numero false and
    // end in the exception before anything reaches the server.
    const qlonglong id = texto.toLongLong(&numero);
    if (!numero) throw Exception(QStringLiteral("'%1' não é um número de tabela válido.").arg(texto));
    db::Query q(base);
    // The block commits on its own, and in Oracle that closes the session's whole transaction:
    // work pending on the same session becomes permanent with the shares and can no longer be
    // rolled back. Call it when that is acceptable.
    q.sql().setText(QStringLiteral(" begin   /*PRG #1757*/   \n ZELTA_GER.pkg_tabela_rateio_item.incluir_distribuicao_entrada("
                                   ":p_id_tabela_rateio, :p_codigo_almoxarifado, :p_codigo_material, :p_sequencial_nota_entrada); \n"
                                   "   commit; \n end;      "));
    q.paramByName(QStringLiteral("p_id_tabela_rateio")).setValue(id);
    q.paramByName(QStringLiteral("p_codigo_almoxarifado")).setValue(almoxarifado);
    q.paramByName(QStringLiteral("p_codigo_material")).setValue(material);
    q.paramByName(QStringLiteral("p_sequencial_nota_entrada")).setValue(nota);
    // A failure in the procedure leaves through execSql as an exception, before the block's commit
    // and before true is returned.
    q.execSql();
    return true;
}

// Only the item's key goes to the server, so the package works from what the database holds; edits
// still pending in the window are not part of the call.
void AtualizaDistribuicaoFinanceira(const QVariant& item, const QString& base) {
    db::Query q(base);
    // This block also commits, ending the session's transaction along with the recalculated
    // shares.
    q.sql().setText(QStringLiteral("BEGIN\n ZELTA_MAT.PKG_ITEM_ENTRADA.atualizar_distribuicao_financ(:SEQUENCIAL_ITEM_ENTRADA); \n"
                                   " COMMIT; \nEND;"));
    q.paramByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).setValue(item);
    q.execSql();
}

} // namespace zelta::item
