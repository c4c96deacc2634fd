// The item form's PIS, COFINS and IPI: the situations of the main and the
// complementary pages, the situation and rates of the parameter method
// "METODO_B", and whether the highlighted ICMS and the poverty fund leave the
// PIS and COFINS bases, by the company or by the product's ICMS group.
#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa.h"
#include "invoices/U_Nota_Avulsa_Detalhe.h"
#include "invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

namespace zelta {

namespace {

// The deduction flags of the ICMS group rows of the products sharing the
// line product's material, for a region and an order category.
const char* const kSqlDeducoesGrupo =
    "SELECT /*PRG# 4489*/ NVL(G.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) POSSUI_EXCECAO_BASE_PIS_COFINS, "
    "       NVL(G.DEDUZ_ICMS_BASE_PIS, 0) DEDUZ_ICMS_BASE_PIS, NVL(G.DEDUZ_ICMS_BASE_COFINS, 0) DEDUZ_ICMS_BASE_COFINS, "
    "       NVL(G.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS, NVL(G.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS "
    "  FROM ZELTA_VEN.PRODUTO PR, ZELTA_MAT.MATERIAL M, ZELTA_VEN.PRODUTO P, ZELTA_VEN.ITEM_GRUPO_ICMS G "
    " WHERE PR.CODIGO_PRODUTO = :PRODUTO AND M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL "
    "   AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS "
    "   AND G.DESTINO = :DESTINO AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA";

// The PIS/COFINS rules of method "METODO_B" that match a client, a CFOP and a
// fiscal classification, lowest rule first: 1 the classification for the
// client; 2 for the CFOP, for a final consumer or a natural person; 3 for the
// CFOP, for any other client; 4 the classification itself, with its columns for
// a final consumer or natural person. Nothing unless the method is configured.
const char* const kSqlParametrosPisCofins = R"(SELECT /*PRG# 4489*/ R.REGRA, R.CODIGO_SITUACAO, R.ALIQUOTA_PIS, R.ALIQUOTA_COFINS,
       R.ID_NATUREZA_RECEITA_PIS_COFINS, R.ID_OBSERVACAO_PIS_COFINS, R.CONSUMIDOR_FINAL, S.DESCRICAO
  FROM (SELECT 1 REGRA, C.CODIGO_SITUACAO_PIS_COFINS CODIGO_SITUACAO, NVL(C.ALIQUOTA_PIS, 0) ALIQUOTA_PIS,
               NVL(C.ALIQUOTA_COFINS, 0) ALIQUOTA_COFINS, C.ID_NATUREZA_RECEITA_PIS_COFINS, C.ID_OBSERVACAO_PIS_COFINS,
               0 CONSUMIDOR_FINAL
          FROM ZELTA_FIS.CLASSIFICACAO_FISCAL_CLIENTE C
         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND C.ID_CLASSIFICACAO_FISCAL = :ID_CLASSIFICACAO_FISCAL
        UNION ALL
        SELECT 2, F.CODIGO_SITUACAO_PIS_COFINS, NVL(F.ALIQUOTA_PIS, 0), NVL(F.ALIQUOTA_COFINS, 0),
               F.ID_NATUREZA_RECEITA_PIS_COFINS, F.ID_OBSERVACAO_PIS_COFINS, 1
          FROM ZELTA_FIS.CLASSIFICACAO_FISCAL_PC_FISICA F, (%1) T
         WHERE F.CODIGO_NATUREZA_OPERACAO = :SEQUENCIAL_NATUREZA_OPERACAO
           AND F.ID_CLASSIFICACAO_FISCAL = :ID_CLASSIFICACAO_FISCAL AND T.FISICA = 1
        UNION ALL
        SELECT 3, P.CODIGO_SITUACAO_PIS_COFINS, NVL(P.ALIQUOTA_PIS, 0), NVL(P.ALIQUOTA_COFINS, 0),
               P.ID_NATUREZA_RECEITA_PIS_COFINS, P.ID_OBSERVACAO_PIS_COFINS, 0
          FROM ZELTA_FIS.CLASSIFICACAO_FISCAL_PC P, (%1) T
         WHERE P.CODIGO_NATUREZA_OPERACAO = :SEQUENCIAL_NATUREZA_OPERACAO
           AND P.ID_CLASSIFICACAO_FISCAL = :ID_CLASSIFICACAO_FISCAL AND T.FISICA = 0
        UNION ALL
        SELECT 4, DECODE(T.FISICA, 1, CF.CODIGO_SITUACAO_PC_FISICA, CF.CODIGO_SITUACAO_PIS_COFINS),
               NVL(DECODE(T.FISICA, 1, CF.ALIQUOTA_PIS_FISICA, CF.ALIQUOTA_PIS), 0),
               NVL(DECODE(T.FISICA, 1, CF.ALIQUOTA_COFINS_FISICA, CF.ALIQUOTA_COFINS), 0),
               DECODE(T.FISICA, 1, CF.ID_NATUREZA_RECEITA_PC_FISICA, CF.ID_NATUREZA_RECEITA_PIS_COFINS),
               DECODE(T.FISICA, 1, CF.ID_OBSERVACAO_PC_FISICA, CF.ID_OBSERVACAO_PIS_COFINS), T.FISICA
          FROM ZELTA_FIS.CLASSIFICACAO_FISCAL CF, (%1) T
         WHERE CF.ID_CLASSIFICACAO_FISCAL = :ID_CLASSIFICACAO_FISCAL) R,
       ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S
 WHERE S.CODIGO_SITUACAO_PIS_COFINS(+) = R.CODIGO_SITUACAO
   AND EXISTS (SELECT 1 FROM ZELTA.CONFIG_ZELTA Z WHERE Z.METODO_PIS_COFINS = 'METODO_B')
 ORDER BY R.REGRA)";
// Whether the client is a final consumer or a natural person.
const char* const kSqlClienteFisica =
    "SELECT CASE WHEN NVL(CL.CONSUMIDOR_FINAL, 0) = 1 OR EN.TIPO_ENTIDADE = 'F' THEN 1 ELSE 0 END FISICA "
    "FROM ZELTA_FIN.CLIENTE CL, ZELTA_VEN.ENTIDADE EN "
    "WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE AND EN.ID_ENTIDADE(+) = CL.ID_ENTIDADE";

// The message of a matching rule that has no situation code.
QString SemSituacaoPisCofins(int regra, int consumidorFinal, const QString& classificacao, const QString& cliente,
                             const QString& cfop, ui::MsgDlgType& tipo) {
    tipo = regra <= 2 ? ui::mtInformation : ui::mtWarning;
    switch (regra) {
    case 1:
        return QStringLiteral("O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro "
                              "classificação fiscal: ") +
               classificacao + QStringLiteral("na Aba \"Clientes\" para o cliente: ") + cliente;
    case 2:
        return QStringLiteral("O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro "
                              "classificação fiscal: ") +
               classificacao +
               QStringLiteral("na Aba (PIS/COFINS - Consumidor Final/Pessoa Física) para variação por cfop: ") + cfop;
    case 3:
        return QStringLiteral("O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro de "
                              "classificação fiscal: ") +
               classificacao + QStringLiteral(" para variação por cfop: ") + cfop;
    default:
        if (consumidorFinal != 0)
            return QStringLiteral("O Código da situação tributária para (PIS/COFINS - Consumidor Final/Pessoa Física) "
                                  "deve ser preenchido no cadastro de classificação fiscal: ") +
                   classificacao;
        return QStringLiteral("O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro de "
                              "classificação fiscal: ") +
               classificacao;
    }
}

// Column `resultado` of the simple search's chosen row over `sql`; null when cancelled.
QVariant PesquisaSimples(const QString& sql, int resultado) {
    if (!F_PesquisaGlobal && Application) F_PesquisaGlobal = Application->createForm<TF_PesquisaGlobal>();
    if (!F_PesquisaGlobal) throw Exception(QStringLiteral("Pesquisa não disponível: a biblioteca não foi iniciada."));
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(sql);
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = false;
    return F_PesquisaGlobal->Open();
}

QVariant descricao(const char* tabela, const char* chave, const QVariant& codigo) {
    return BuscaValor(QString::fromLatin1(tabela), QStringLiteral("Descricao"), QString::fromLatin1(chave),
                      QStringLiteral("operacao = 'S' "), codigo);
}

QString SqlParametrosPisCofins() {
    return QString::fromUtf8(kSqlParametrosPisCofins).arg(QString::fromUtf8(kSqlClienteFisica));
}

} // namespace

// --- Situations ----------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::SpeedButton4Click() {
    (tsImpostos->tabVisible() ? findChild<QWidget*>(QStringLiteral("DBEdit18"))
                              : findChild<QWidget*>(QStringLiteral("DBEdit48")))
        ->setFocus();
    const QVariant codigo = PesquisaSimples(
        QStringLiteral("SELECT /*PRG #7424*/ CODIGO_SITUACAO_IPI \"Situação Tributária\", DESCRICAO \"Descrição\" "
                       "FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'S' ORDER BY 1"),
        1);
    if (!codigo.isValid() || codigo.isNull()) return;
    item().fieldByName("SITUACAO_TRIBUTARIA_IPI").setValue(codigo);
    DBEdit18Exit();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit18Exit() {
    db::DataSet& l = item();
    l.fieldByName("DESCRICAO_SITUACAO_IPI")
        .setValue(descricao("zelta_fis.situacao_tributaria_ipi", "codigo_situacao_ipi",
                            l.fieldByName("SITUACAO_TRIBUTARIA_IPI").value()));
    verificaSituacaoDaLinha();
}

void TF_Nota_Avulsa_Detalhe_Item::SpeedButton7Click() {
    DBEdit43->setFocus();
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #4489*/ CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\" FROM "
                       "ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'S' ORDER BY 1"),
        1, 2, 0, pgWordSearch, QString());
    if (!codigo.isValid() || codigo.isNull()) return;
    item().fieldByName("SITUACAO_TRIBUTARIA_PIS").setValue(codigo);
    DBEdit43Exit();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit43Exit() {
    db::DataSet& l = item();
    const QString codigo = l.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
    if (!codigo.trimmed().isEmpty()) {
        db::Query s(DataBaseName());
        s.open(QStringLiteral("SELECT /*PRG #1501*/ DESCRICAO FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE "
                              "CODIGO_SITUACAO_PIS_COFINS = :C"),
               {{QStringLiteral("C"), codigo}});
        if (s.isEmpty()) {
            ui::Dialogs::messageDlg(QStringLiteral("Situação Tributária não cadastrada!"), ui::mtError, ui::mbOK);
            DBEdit43->setFocus();
            zelta::abort();
        }
        l.fieldByName("DESCRICAO_SITUACAO_PIS").setValue(s.fieldByName("DESCRICAO").value());
        // One situation serves both taxes on this page.
        l.fieldByName("SITUACAO_TRIBUTARIA_COFINS").setAsString(codigo);
    }
    verificaSituacaoDaLinha();
    if (DBEdit44->isEnabled()) DBEdit44->setFocus();
}

namespace {

const char* const kSqlSituacoesPisCofins =
    "SELECT /*PRG# 4489*/ CODIGO_SITUACAO_PIS_COFINS \"Situação Tributária\", DESCRICAO \"Descrição\" FROM "
    "ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'S' ORDER BY 1";

} // namespace

void TF_Nota_Avulsa_Detalhe_Item::b_situacao_pisClick() {
    findChild<QWidget*>(QStringLiteral("DBEdit29"))->setFocus();
    const QVariant codigo = PesquisaSimples(QString::fromUtf8(kSqlSituacoesPisCofins), 1);
    if (!codigo.isValid() || codigo.isNull()) return;
    item().fieldByName("SITUACAO_TRIBUTARIA_PIS").setValue(codigo);
    DBEdit29Exit();
}

void TF_Nota_Avulsa_Detalhe_Item::b_situacao_cofinsClick() {
    findChild<QWidget*>(QStringLiteral("DBEdit40"))->setFocus();
    const QVariant codigo = PesquisaSimples(QString::fromUtf8(kSqlSituacoesPisCofins), 1);
    if (!codigo.isValid() || codigo.isNull()) return;
    item().fieldByName("SITUACAO_TRIBUTARIA_COFINS").setValue(codigo);
    DBEdit40Exit();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit29Exit() {
    db::DataSet& l = item();
    l.fieldByName("DESCRICAO_SITUACAO_PIS")
        .setValue(descricao("ZELTA_FIS.Situacao_Tributaria_pis_cofins", "Codigo_Situacao_pis_cofins",
                            l.fieldByName("SITUACAO_TRIBUTARIA_PIS").value()));
    verificaSituacaoDaLinha();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit40Exit() {
    db::DataSet& l = item();
    l.fieldByName("DESCRICAO_SITUACAO_COFINS")
        .setValue(descricao("ZELTA_FIS.Situacao_Tributaria_pis_cofins", "Codigo_Situacao_pis_cofins",
                            l.fieldByName("SITUACAO_TRIBUTARIA_COFINS").value()));
    verificaSituacaoDaLinha();
}

// --- Values of the complementary pages ------------------------------------------------------

namespace {

// An empty base or rate reads 0; the value is the rate on the base, not rounded.
void valorContribuicao(db::DataSet& l, const char* base, const char* aliquota, const char* valor) {
    for (const char* c : {base, aliquota})
        if (l.fieldByName(c).isNull()) l.fieldByName(c).setAsInteger(0);
    l.fieldByName(valor).setAsDecimal(l.fieldByName(aliquota).asDecimal() * l.fieldByName(base).asDecimal() /
                                      core::Decimal(100));
}

} // namespace

void TF_Nota_Avulsa_Detalhe_Item::DBEdit32Exit() {
    if (v_nota_complementar == 0 && editando()) Recalcula();
    if (editando()) valorContribuicao(item(), "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE");
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit35Exit() {
    if (v_nota_complementar == 0 && editando()) Recalcula();
    if (editando()) valorContribuicao(item(), "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE");
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdt_BaseCalculoExit() {
    if (v_nota_complementar == 0 && editando()) Recalcula();
}

// --- The parameter method -------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::parametros_pis_cofins_metodo_b() {
    if (metodo_pis_cofins != u"METODO_B" || v_nota_complementar == 1) return;
    db::DataSet& l = item();
    const QVariant classificacao = l.fieldByName("ID_CLASSIFICACAO_FISCAL").value();
    const auto limpa = [&] {
        for (const char* c : {"SITUACAO_TRIBUTARIA_PIS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
                              "DESCRICAO_SITUACAO_PIS", "ID_NATUREZA_RECEITA_PIS_COFINS", "SITUACAO_TRIBUTARIA_COFINS"})
            l.fieldByName(c).clear();
    };
    db::Query& q = Q_parametros_pis_cofins;
    q.close();
    q.sql().setText(SqlParametrosPisCofins());
    q.open({{QStringLiteral("SEQUENCIAL_NATUREZA_OPERACAO"), l.fieldByName("CODIGO_NATUREZA_OPERACAO").value()},
            {QStringLiteral("CODIGO_CLIENTE"), detalhe.nota.fieldByName("CODIGO_CLIENTE").value()},
            {QStringLiteral("ID_CLASSIFICACAO_FISCAL"), classificacao}});
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.close(); }
    } fecha{q};
    const bool semClassificacao = classificacao.isNull() || classificacao.toString().trimmed().isEmpty();
    // Every rule is by fiscal classification: a product without one is told so
    // whenever the method is in force, rule or no rule.
    if (semClassificacao && l.fieldByName("TIPO").asString() == u"P" &&
        LeConfiguracao(QStringLiteral("METODO_PIS_COFINS")).toString() == u"METODO_B") {
        ui::Dialogs::messageDlg(QStringLiteral("Classificação Fiscal não informada para o produto selecionado, deve ser "
                                               "informada no Cadastro do produto! Verifique também se o almoxarifado "
                                               "padrão está preenchido!"),
                                ui::mtInformation, ui::mbOK);
        old_produto = QStringLiteral("0");
        limpa();
        zelta::abort();
    }
    if (q.isEmpty()) return;
    const QString codigo = q.fieldByName("CODIGO_SITUACAO").asString().trimmed();
    if (!codigo.isEmpty() && !semClassificacao) {
        l.fieldByName("SITUACAO_TRIBUTARIA_PIS").setAsString(codigo);
        l.fieldByName("SITUACAO_TRIBUTARIA_COFINS").setAsString(codigo);
        l.fieldByName("ALIQUOTA_PERCENTUAL_PIS").setValue(q.fieldByName("ALIQUOTA_PIS").value());
        l.fieldByName("ALIQUOTA_PERCENTUAL_COFINS").setValue(q.fieldByName("ALIQUOTA_COFINS").value());
        l.fieldByName("ID_NATUREZA_RECEITA_PIS_COFINS").setValue(q.fieldByName("ID_NATUREZA_RECEITA_PIS_COFINS").value());
        l.fieldByName("ID_OBSERVACAO_PIS_COFINS").setValue(q.fieldByName("ID_OBSERVACAO_PIS_COFINS").value());
        DBEdit29Exit();
        DBEdit40Exit();
        return;
    }
    if (!codigo.isEmpty()) return;
    ui::MsgDlgType tipo = ui::mtWarning;
    const QString mensagem = SemSituacaoPisCofins(
        int(q.fieldByName("REGRA").asInteger()), int(q.fieldByName("CONSUMIDOR_FINAL").asInteger()),
        classificacao.toString(), detalhe.nota.fieldByName("CODIGO_CLIENTE").asString(),
        l.fieldByName("CODIGO_NATUREZA_OPERACAO").asString(), tipo);
    ui::Dialogs::messageDlg(mensagem, tipo, ui::mbOK);
    old_produto = old_cfop = QStringLiteral("0");
    limpa();
    zelta::abort();
}

void TF_Nota_Avulsa_Detalhe_Item::guardaDeducoesGrupo(const db::DataSet& g) {
    const auto flag = [&](const char* campo) { return int(g.fieldByName(campo).asInteger()); };
    v_grupo_icms_possui_excecao_base_pis_cofins = flag("POSSUI_EXCECAO_BASE_PIS_COFINS");
    v_grupo_icms_deduz_icms_base_pis = flag("DEDUZ_ICMS_BASE_PIS");
    v_grupo_icms_deduz_icms_base_cofins = flag("DEDUZ_ICMS_BASE_COFINS");
    v_grupo_icms_deduz_fecp_base_pis = flag("DEDUZ_FECP_BASE_PIS");
    v_grupo_icms_deduz_fecp_base_cofins = flag("DEDUZ_FECP_BASE_COFINS");
}

void TF_Nota_Avulsa_Detalhe_Item::CarregaDeducoesPisCofins() {
    v_empresa_deduz_icms_pis = v_empresa_deduz_icms_cofins = v_empresa_deduz_fecp_base_pis =
        v_empresa_deduz_fecp_base_cofins = 0;
    v_grupo_icms_possui_excecao_base_pis_cofins = v_grupo_icms_deduz_icms_base_pis =
        v_grupo_icms_deduz_icms_base_cofins = v_grupo_icms_deduz_fecp_base_pis =
            v_grupo_icms_deduz_fecp_base_cofins = 0;
    db::DataSet& nota = detalhe.nota;
    db::Query e(DataBaseName());
    e.open(QStringLiteral("SELECT NVL(DEDUZ_ICMS_PIS, 0) DEDUZ_ICMS_PIS, NVL(DEDUZ_ICMS_COFINS, 0) "
                          "DEDUZ_ICMS_COFINS, NVL(DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS, "
                          "NVL(DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS FROM ZELTA_FIS.EMPRESA "
                          "WHERE CODIGO_EMPRESA = :EMPRESA"),
           {{QStringLiteral("EMPRESA"), nota.fieldByName("CODIGO_EMPRESA").value()}});
    if (!e.isEmpty()) {
        v_empresa_deduz_icms_pis = int(e.fieldByName("DEDUZ_ICMS_PIS").asInteger());
        v_empresa_deduz_icms_cofins = int(e.fieldByName("DEDUZ_ICMS_COFINS").asInteger());
        v_empresa_deduz_fecp_base_pis = int(e.fieldByName("DEDUZ_FECP_BASE_PIS").asInteger());
        v_empresa_deduz_fecp_base_cofins = int(e.fieldByName("DEDUZ_FECP_BASE_COFINS").asInteger());
    }
    const QVariant uf = BuscaValor(QStringLiteral("Zelta_Fin.Cliente"), QStringLiteral("uf"),
                                   QStringLiteral("codigo_cliente"), QString(),
                                   nota.fieldByName("CODIGO_CLIENTE").value());
    db::Query regiao(DataBaseName());
    regiao.open(QStringLiteral("SELECT /*PRG# 4489*/ CODIGO_REGIAO_UF FROM ZELTA_MAT.ESTADO WHERE UF = :UF"),
                {{QStringLiteral("UF"), uf}});
    db::Query g(DataBaseName());
    g.open(QString::fromUtf8(kSqlDeducoesGrupo),
           {{QStringLiteral("PRODUTO"), item().fieldByName("CODIGO_PRODUTO").value()},
            {QStringLiteral("DESTINO"), regiao.isEmpty() ? QVariant() : regiao.fieldByName("CODIGO_REGIAO_UF").value()},
            {QStringLiteral("CATEGORIA"), nota.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    if (!g.isEmpty()) guardaDeducoesGrupo(g);
}

} // namespace zelta
